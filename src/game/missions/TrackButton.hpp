#pragma once
#include "engine/GameObject.hpp"

namespace zandori::game {

/// A button that switches an object on only when another object is switched on.
class TrackButton : public Component {
public:
    Ref<GameObject> objectToEnable;
    Ref<GameObject> prerequisiteObject;

    /// Looks at the prerequisite's own switch, whatever its parents are.
    void EnableObject();

    static void reflect(Reflect<TrackButton>& r);
};

}  // namespace zandori::game
