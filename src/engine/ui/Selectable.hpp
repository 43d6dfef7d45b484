#pragma once
#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace zandori {

/// The tints a widget shows in each of its states.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
    static void reflect(RecordReflect<ColorBlock>& r);
};

/// What buttons, sliders and toggles share: whether the player may use them,
/// and their state tints.
class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;

    /// The player can use it right now: interactable, and the widget is shown
    /// and enabled.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    /// The tint of the state the widget is in (normal or disabled), with the
    /// multiplier applied.
    Color stateColor() const;

    static void reflect(Reflect<Selectable>& r);
};

}  // namespace zandori
