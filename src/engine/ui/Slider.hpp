#pragma once
#include "engine/Events.hpp"
#include "engine/ui/Selectable.hpp"

namespace zandori {

/// A bar with a handle between minValue and maxValue. Volume controls, the
/// loading bar and the stat bars are sliders.
class Slider : public Selectable {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    ValueEvent<float> onValueChanged;

    /// Clamps to the range (and rounds with wholeNumbers); listeners hear of it
    /// only when the value actually changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Where the value sits in the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    /// A value from the scene file may lie outside the range: bring it in
    /// quietly when the widget first wakes.
    void Awake() override;

    static void reflect(Reflect<Slider>& r);

private:
    float clamped(float v) const;
};

}  // namespace zandori
