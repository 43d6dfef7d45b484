/*
 * Keeps a slider's value tied to its range. SetValue(), SetValueWithoutNotify() and Awake() pass
 * their value through clamped(), but only SetValue() calls the listeners; setNormalizedValue()
 * goes through it and so notifies too.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace zandori {

float Slider::clamped(float v) const {
    // A range given upside down still bounds the value.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, and as NaN equals nothing, SetValue() would then notify on
    // every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = clamped(v);
    if (next == value) return;
    value = next;
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) { value = clamped(v); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    // This also works for a range given upside down: from 10 to 0, a value of 8 gives -2 / -10 =
    // 0.2.
    return math::clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * math::clamp01(t)); }

void Slider::Awake() { value = clamped(value); }

void Slider::reflect(Reflect<Slider>& r) {
    r.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::SetValue)
        .method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace zandori
