/*
 * Adds up frame time and turns a full interval into one point, saturating rather than wrapping at
 * the integer limit. Update and IncrementScore share the score and its text, but IncrementScore
 * leaves the running interval alone.
 */
#include "game/missions/TimerScoreScript.hpp"

#include <string>

#include "engine/Saturating.hpp"
#include "engine/Time.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

void TimerScoreScript::Update() {
    timer += Time::deltaTime();
    if (timer >= incrementInterval) {
        score = saturatingAdd(score, 1);
        UpdateScoreText();
        timer = 0;  // the excess is dropped: at most one point a frame
    }
}

void TimerScoreScript::IncrementScore() {
    score = saturatingAdd(score, 1);
    UpdateScoreText();
}

void TimerScoreScript::UpdateScoreText() {
    // Without a label the score still counts; only the display is skipped.
    if (auto* t = scoreText.get()) t->text = std::to_string(score);
}

void TimerScoreScript::reflect(Reflect<TimerScoreScript>& r) {
    r.field("score", &TimerScoreScript::score)
        .field("incrementInterval", &TimerScoreScript::incrementInterval)
        .field("scoreText", &TimerScoreScript::scoreText)
        .method("IncrementScore", &TimerScoreScript::IncrementScore);
}

}  // namespace zandori::game
