/*
 * Decides a race at the finish trigger by the tag of whatever enters. `carPassedThrough` holds the
 * outcome: the first opponent sets it, and from then on the player's arrival earns nothing. A
 * winning arrival pays the bonus at once, while the mission manager hears of it through a delayed
 * call.
 */
#include "game/missions/MISSION_ACCOMPOLIS.hpp"

#include "engine/Physics.hpp"
#include "engine/Time.hpp"
#include "game/data/HiddenData.hpp"
#include "game/data/Balance.hpp"
#include "game/missions/ZandoriGameStudio_GameManger.hpp"

namespace zandori::game {

namespace {
constexpr float kSlowMotionScale = 0.6f;
constexpr float kSuccessDelay = 1;
constexpr int32_t kFinishBonusCoins = 200;
}  // namespace

void MISSION_ACCOMPOLIS::OnTriggerEnter(Collider& other) {
    const GameObject& who = other.gameObject();
    // A second opponent fails this test because of the flag, is not tagged "Player" either, and so
    // ends in the final branch.
    if (who.CompareTag("Car") && !carPassedThrough) {
        carPassedThrough = true;
        if (auto* o = objectToEnable.get()) o->SetActive(true);
    } else if (who.CompareTag("Player")) {
        // Once an opponent is through, the player's arrival wins nothing.
        if (!carPassedThrough) {
            StartCoroutine(SlowDownGameSpeed());
            Invoke("MissionAccomplished", kSuccessDelay);
            HiddenData& data = HiddenData::Instance();
            data.Coins(addToBalance(data.Coins(), kFinishBonusCoins));
        }
    } else {
        return;  // scenery, or a later opponent: the targets stay as they are
    }
    // Reached by the first opponent and by the player, even one who arrives too late to win. Both
    // targets are optional.
    if (auto* o = targetObject.get()) o->SetActive(false);
    if (auto* o = targetObject2.get()) o->SetActive(false);
}

void MISSION_ACCOMPOLIS::MissionAccomplished() { ZandoriGameStudio_GameManger::instance->MissionAccomplishd(); }

TimedRoutine MISSION_ACCOMPOLIS::SlowDownGameSpeed() {
    Time::setTimeScale(kSlowMotionScale);
    // Counted in game time, so at scale 0.6 it lasts about 1.67 real seconds (1 / 0.6).
    co_await Seconds{1};
    Time::setTimeScale(1);
}

void MISSION_ACCOMPOLIS::reflect(Reflect<MISSION_ACCOMPOLIS>& r) {
    r.field("targetObject", &MISSION_ACCOMPOLIS::targetObject)
        .field("targetObject2", &MISSION_ACCOMPOLIS::targetObject2)
        .field("objectToEnable", &MISSION_ACCOMPOLIS::objectToEnable)
        .method("MissionAccomplished", &MISSION_ACCOMPOLIS::MissionAccomplished)
        .method("SlowDownGameSpeed", &MISSION_ACCOMPOLIS::SlowDownGameSpeed);
}

}  // namespace zandori::game
