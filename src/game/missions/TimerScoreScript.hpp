#pragma once
#include <cstdint>

#include "engine/Component.hpp"

namespace zandori {
class Text;
}

namespace zandori::game {

/// A score that grows by one point per interval of game time.
class TimerScoreScript : public Component {
public:
    int32_t score = 0;
    float incrementInterval = 1;  // seconds per point
    Ref<Text> scoreText;          // optional

    void Update() override;
    void IncrementScore();
    static void reflect(Reflect<TimerScoreScript>& r);

private:
    void UpdateScoreText();
    float timer = 0;
};

}  // namespace zandori::game
