#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// One button operation that shows one object and hides another; either may
/// be left empty.
class SceneObjectController : public Component {
public:
    Ref<GameObject> objectToEnable;
    Ref<GameObject> objectToDisable;

    void EnableAndDisableObjects();

    static void reflect(Reflect<SceneObjectController>& r);
};

}  // namespace zandori::game
