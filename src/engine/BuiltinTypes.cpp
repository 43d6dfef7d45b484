/*
 * Registers physics, UI and scene types through a static initializer, which completes once however
 * often it is called.
 */
#include "engine/BuiltinTypes.hpp"

#include "engine/Physics.hpp"
#include "engine/scene/SceneTypes.hpp"
#include "engine/ui/UiTypes.hpp"

namespace zandori {

void registerBuiltinTypes() {
    static const bool done = [] {
        registerPhysicsTypes();
        registerUiTypes();
        registerSceneTypes();
        return true;
    }();
    (void)done;
}

}  // namespace zandori
