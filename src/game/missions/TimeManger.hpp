#pragma once
#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori {
class Renderer;
class AudioSource;
}  // namespace zandori

namespace zandori::game {

/// A time pickup: pays 20 coins and extends the scene's countdown, then hides
/// itself and comes back after 10 seconds of game time.
class TimeManger : public Component {
public:
    Ref<GameObject> objectToDisable;  // hidden while the pickup is taken
    Ref<AudioSource> particleSound;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    /// Makes the pickup available again.
    void Retain();
    static void reflect(Reflect<TimeManger>& r);

private:
    Ref<Renderer> meshRenderer;
};

}  // namespace zandori::game
