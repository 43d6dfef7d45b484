#pragma once
// Keyboard, mouse and touch, already named in the engine's words, handed to
// the world: keys and axes to its input, presses on widgets to the same click
// a scenario script's `click` makes, drags to sliders.
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace zandori {
class Button;
class Component;
class World;
}  // namespace zandori

namespace zandori::view {

class WidgetLayout;

/// The key the world hears while the pointer (mouse button or a finger) is down.
inline constexpr std::string_view kPointerKey = "Mouse0";

class InputBridge {
public:
    /// A key went down (engine names: "W", "UpArrow", "Space", "Escape", ...).
    /// Repeats of a held key are not presses.
    void keyDown(World& world, std::string_view key);
    void keyUp(World& world, std::string_view key);
    /// The pointer, in game-screen pixels from the bottom-left corner.
    void pointerMove(World& world, const WidgetLayout& layout, Vec2 p);
    void pointerDown(World& world, const WidgetLayout& layout, Vec2 p);
    void pointerUp(World& world, const WidgetLayout& layout, Vec2 p);
    /// The window lost the keyboard: every held key is let go.
    void releaseAll(World& world);

    /// The widget the pointer went down on while it is still held (drawn pressed).
    Component* pressed() const { return pressed_.get(); }

private:
    void updateAxes(World& world);
    Ref<Component> pressed_;
    bool dragging_ = false;
    bool pointerHeld_ = false;
    std::unordered_set<std::string> held_;
};

/// The first shown, usable button whose editor-wired calls name `word` in
/// their operation or component (any letter case), or null.
Button* buttonWiredTo(World& world, std::string_view word);

}  // namespace zandori::view
