/*
 * Turns trigger contact and the body's speed into a running score. The trigger events only set a
 * flag; Update weighs it against the speed and starts or stops the IncreaseScore routine, which
 * adds the points and moves the text. `isIncreasingScore` ties the two together: it keeps Update
 * from starting a second routine and is the routine's loop condition.
 */
#include "game/missions/EdgeScore.hpp"

#include <string>

#include "engine/Physics.hpp"
#include "engine/Saturating.hpp"
#include "engine/World.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

void EdgeScore::Start() { rb = gameObject().GetComponent<Rigidbody>(); }

void EdgeScore::OnTriggerEnter(Collider&) { isColliding = true; }
void EdgeScore::OnTriggerExit(Collider&) { isColliding = false; }

void EdgeScore::Update() {
    const Vec3 v = rb->velocity;
    const float speed = math::length(v);
    isSpeedAboveThreshold = speed > speedThreshold;
    // A positive dot product means the velocity leans to the object's own right; straight ahead
    // gives 0 and counts as left.
    isMovingRight = isColliding && speed > speedThreshold && glm::dot(transform().right(), math::normalized(v)) > 0;
    if (isColliding && isSpeedAboveThreshold) {
        if (!isIncreasingScore) {
            isIncreasingScore = true;
            scoring_ = StartCoroutine(IncreaseScore());
        }
    } else if (isIncreasingScore) {
        StopCoroutine(scoring_);
        isIncreasingScore = false;
    }
}

void EdgeScore::OnDisable() {
    // Deactivation ends the scoring routine; let the next frame start a fresh one.
    isIncreasingScore = false;
}

TimedRoutine EdgeScore::IncreaseScore() {
    while (isIncreasingScore) {
        score = saturatingAdd(score, 1);
        Text& text = *scoreText;
        text.text = std::to_string(score);
        text.transform().setPosition(isMovingRight ? rightTextTransform->position() : leftTextTransform->position());
        // The point comes before the wait: an `increaseSpeed` of 4 gives one point, then a 0.25 s
        // pause.
        co_await Seconds{1.0 / increaseSpeed};
    }
}

void EdgeScore::reflect(Reflect<EdgeScore>& r) {
    r.field("scoreText", &EdgeScore::scoreText)
        .field("increaseSpeed", &EdgeScore::increaseSpeed)
        .field("speedThreshold", &EdgeScore::speedThreshold)
        .field("rightTextTransform", &EdgeScore::rightTextTransform)
        .field("leftTextTransform", &EdgeScore::leftTextTransform)
        .method("IncreaseScore", &EdgeScore::IncreaseScore);
}

}  // namespace zandori::game
