#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Shows an object once, `enableInterval` seconds in, and hides it for good
/// `disableAfter` seconds later.
class AutoDisableObject : public Component {
public:
    Ref<GameObject> objectToToggle;
    float enableInterval = 3;
    float disableAfter = 2;

    void Start() override;
    void Update() override;

    static void reflect(Reflect<AutoDisableObject>& r);

private:
    float enableTimer = 0;
    float disableTimer = 0;
    bool isEnabled = false;
    bool hasOccurred = false;
};

}  // namespace zandori::game
