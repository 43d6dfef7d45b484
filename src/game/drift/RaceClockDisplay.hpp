#pragma once
#include <cstdint>

#include "engine/World.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

class GameplayManager;

/// The race clock on the HUD: the race's time left in whole seconds, counted
/// up to the next second so the last one reads 1 and the finish 0.
class RaceClockDisplay : public Component {
public:
    Ref<GameplayManager> manager;  // left out: the race's own GameplayManager
    Ref<Text> timeText;

    /// Whole seconds shown for a timer value; 0 once it has run out (or is not a number).
    static int32_t secondsLeft(float timer);

    void LateUpdate() override;
    static void reflect(Reflect<RaceClockDisplay>& r);

private:
    ShownValue shown_;
};

}  // namespace zandori::game
