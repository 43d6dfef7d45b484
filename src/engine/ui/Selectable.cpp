/*
 * Works out a widget's current tint and exposes its settings to reflection, the color block being
 * a record of its own.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>

namespace zandori {

// Looks at the interactable flag alone, so a disabled component that is still interactable gets
// the normal tint.
Color Selectable::stateColor() const {
    const Color& c = interactable ? colors.normalColor : colors.disabledColor;
    const float m = colors.colorMultiplier;
    // Alpha is multiplied too, and each channel is capped at 1: with a multiplier of 2, an alpha
    // of 0.502 becomes 1, not 1.004.
    return {std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m), std::min(1.f, c.a * m)};
}

void ColorBlock::reflect(RecordReflect<ColorBlock>& r) {
    r.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier)
        .field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::reflect(Reflect<Selectable>& r) {
    r.field("interactable", &Selectable::interactable).field("colors", &Selectable::colors);
}

}  // namespace zandori
