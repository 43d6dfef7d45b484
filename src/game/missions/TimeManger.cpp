/*
 * Moves a pickup between available and taken, with the box collider's enabled flag as the state.
 * OnTriggerEnter switches the collider off, pays the coins and extends the scene's
 * TimerController; Retain, queued by name, brings everything back. Both need the renderer that
 * Start fetched.
 */
#include "game/missions/TimeManger.hpp"

#include "engine/Physics.hpp"
#include "engine/World.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/scene/Renderer.hpp"
#include "game/data/HiddenData.hpp"
#include "game/data/Balance.hpp"
#include "game/missions/TimerController.hpp"

namespace zandori::game {

namespace {
constexpr float kComesBackAfter = 10;
constexpr int32_t kPickupCoins = 20;

// Turns a missing collider into a scene-data error, so callers can use the reference without a
// null test.
BoxCollider& ownBox(const GameObject& obj) {
    if (auto* box = obj.GetComponent<BoxCollider>()) return *box;
    throw SceneDataError("a time pickup needs a box collider on its own object");
}
}  // namespace

void TimeManger::Start() { meshRenderer = gameObject().GetComponent<Renderer>(); }

void TimeManger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    BoxCollider& box = ownBox(gameObject());
    // Several colliders of one car can cross in the same physics step: a pickup
    // whose volume is already off has been taken.
    if (!box.enabled()) return;
    Invoke("Retain", kComesBackAfter);
    // Switched off before the payout, so a second collider of the same car stops at the check
    // above.
    box.setEnabled(false);
    particleSound->Play();
    HiddenData& data = HiddenData::Instance();
    data.Coins(addToBalance(data.Coins(), kPickupCoins));
    meshRenderer->setEnabled(false);
    objectToDisable->SetActive(false);
    world().log().debug("TimerIncreased");
    TimerController::instance->IncreaseTime();
}

void TimeManger::Retain() {
    ownBox(gameObject()).setEnabled(true);
    meshRenderer->setEnabled(true);
    particleSound->Stop();
    objectToDisable->SetActive(true);
}

void TimeManger::reflect(Reflect<TimeManger>& r) {
    r.field("objectToDisable", &TimeManger::objectToDisable)
        .field("particleSound", &TimeManger::particleSound)
        .method("Retain", &TimeManger::Retain);
}

}  // namespace zandori::game
