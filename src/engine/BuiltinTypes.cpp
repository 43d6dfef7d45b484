#include "engine/BuiltinTypes.hpp"

#include "engine/Physics.hpp"

namespace zandori {

void registerBuiltinTypes() {
    static const bool done = [] {
        registerPhysicsTypes();
        return true;
    }();
    (void)done;
}

}  // namespace zandori
