#include "game/GameTypes.hpp"

#include "engine/BuiltinTypes.hpp"

namespace zandori::game {

// Each subsystem registers its own types.
void registerDataTypes();

void registerGameTypes() {
    static const bool done = [] {
        registerBuiltinTypes();
        registerDataTypes();
        return true;
    }();
    (void)done;
}

}  // namespace zandori::game
