#pragma once
#include <string>

#include "engine/World.hpp"

namespace zandori::game {

/// A camera that watches the player's car in slow motion while it is active,
/// and gives the time scale back when it is switched off.
class CameraLookAtPlayer : public Component {
public:
    std::string playerTag = "Player";
    float slowMoAmount = 0.5f;
    Ref<GameObject> player;        // found before the first frame
    float originalTimeScale = 0;   // the time scale found before the first frame

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void reflect(Reflect<CameraLookAtPlayer>& r);

private:
    // Only a camera that found its player ever slowed time, so only that one
    // gives it back (one switched off before its first frame never saw it).
    bool watching_ = false;
};

}  // namespace zandori::game
