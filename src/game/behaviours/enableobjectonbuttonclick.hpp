#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Button operations that flip or hide one object.
class enableobjectonbuttonclick : public Component {
public:
    Ref<GameObject> objectToToggle;

    /// Flips the object's own active flag (its parents are left as they are).
    void ToggleObject();
    void DisableObject();

    static void reflect(Reflect<enableobjectonbuttonclick>& r);
};

}  // namespace zandori::game
