#pragma once
#include "engine/World.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

/// Makes a text count one step at a time through random whole numbers between
/// its bounds, coming to rest for good the first time it reaches the maximum.
class NumberController : public Component {
public:
    Ref<Text> textComponent;
    float updateInterval = 0.01f;  // rest at each target; also the time of one sweep of the range
    int32_t minValue = 0;
    int32_t maxValue = 100;
    int32_t currentValue = 0;
    bool stopUpdating = false;

    void Start() override;
    TimedRoutine UpdateValueRoutine();

    static void reflect(Reflect<NumberController>& r);

private:
    void show();
};

}  // namespace zandori::game
