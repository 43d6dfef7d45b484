/*
 * Compares the two texts each frame and, while they differ, rewrites the value from the score and
 * restarts the timer.
 */
#include "game/behaviours/CopyIt.hpp"

namespace zandori::game {

void CopyIt::Start() { timeSinceLastChange = 0; }

void CopyIt::Update() {
    Text& value = *valueText;
    const Text& score = *scoreText;
    if (score.text != value.text) {
        // A score of "7" is shown as "7+".
        value.text = score.text + "+";
        timeSinceLastChange = 0;
        return;
    }
    // Time counts only in frames where the texts match.
    timeSinceLastChange += Time::deltaTime();
    if (delayBeforeReset <= timeSinceLastChange) {
        value.text = "1+";
        timeSinceLastChange = 0;
    }
}

void CopyIt::reflect(Reflect<CopyIt>& r) {
    r.field("valueText", &CopyIt::valueText)
        .field("scoreText", &CopyIt::scoreText)
        .field("delayBeforeReset", &CopyIt::delayBeforeReset);
}

}  // namespace zandori::game
