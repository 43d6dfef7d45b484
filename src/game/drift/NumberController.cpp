/*
 * Runs a text as a counter: Start shows the current value and starts one coroutine, which draws a
 * random target, walks to it in steps of one, rests, and draws again until the maximum has been
 * reached.
 */
#include "game/drift/NumberController.hpp"

#include <cstdlib>
#include <limits>
#include <string>

namespace zandori::game {

void NumberController::Start() {
    show();
    StartCoroutine(UpdateValueRoutine());
}

void NumberController::show() { textComponent->text = std::to_string(currentValue); }

TimedRoutine NumberController::UpdateValueRoutine() {
    for (;;) {
        // Both bounds included.
        const int upper = maxValue == std::numeric_limits<int32_t>::max() ? maxValue : maxValue + 1;
        const int32_t target = world().random().Range(minValue, upper);
        // A range of one number would make the step time infinite: it takes one
        // step's time as for a range of 1.
        const double span = std::max<double>(1.0, std::abs(double(maxValue) - double(minValue)));
        while (currentValue != target) {
            currentValue += currentValue < target ? 1 : -1;
            show();
            // With the defaults, 0.01 / 100 asks for 0.0001 seconds per step, so a walk across the
            // whole range asks for 0.01 seconds.
            co_await Seconds{updateInterval / span};
        }
        // The flag is tested only after the rest, so the counter still waits once more at the
        // maximum; setting it from outside likewise lets the current walk finish first.
        if (currentValue == maxValue) stopUpdating = true;
        co_await Seconds{updateInterval};
        if (stopUpdating) co_return;
    }
}

void NumberController::reflect(Reflect<NumberController>& r) {
    r.field("textComponent", &NumberController::textComponent)
        .field("updateInterval", &NumberController::updateInterval)
        .field("minValue", &NumberController::minValue)
        .field("maxValue", &NumberController::maxValue)
        .field("currentValue", &NumberController::currentValue)
        .field("stopUpdating", &NumberController::stopUpdating)
        .method("UpdateValueRoutine", &NumberController::UpdateValueRoutine);
}

}  // namespace zandori::game
