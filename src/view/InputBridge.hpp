#pragma once
// Keyboard, mouse and touch, already named in the engine's words, handed to
// the world: keys and axes to its input, presses on widgets to the same click
// a scenario script's `click` makes, drags to sliders.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"

namespace zandori {
class Button;
class Component;
class World;
}  // namespace zandori

namespace zandori::view {

class WidgetLayout;

/// The key the world hears while the pointer (mouse button or the first finger) is down.
inline constexpr std::string_view kPointerKey = "Mouse0";

class InputBridge {
public:
    /// A key went down (engine names: "W", "UpArrow", "Space", "Escape", ...).
    /// Repeats of a held key are not presses.
    void keyDown(World& world, std::string_view key);
    void keyUp(World& world, std::string_view key);
    /// The mouse, in game-screen pixels from the bottom-left corner.
    void pointerMove(World& world, const WidgetLayout& layout, Vec2 p);
    void pointerDown(World& world, const WidgetLayout& layout, Vec2 p);
    void pointerUp(World& world, const WidgetLayout& layout, Vec2 p);
    /// A finger (a small id, the same while it touches), in game-screen
    /// pixels. Every finger is a touch of the world's input and presses the
    /// widget it lands on; the first one down while the pointer is free also
    /// moves the pointer, as the mouse does.
    void fingerDown(World& world, const WidgetLayout& layout, int finger, Vec2 p);
    void fingerMove(World& world, const WidgetLayout& layout, int finger, Vec2 p);
    void fingerUp(World& world, const WidgetLayout& layout, int finger, Vec2 p);
    /// The window lost the keyboard: every held key is let go.
    void releaseAll(World& world);

    /// The widgets held down right now (drawn pressed): a button or toggle
    /// while the finger or mouse on it is still over it, a slider while dragged.
    std::vector<const Component*> pressedWidgets(const WidgetLayout& layout) const;

private:
    // One press of the mouse (finger -1) or a finger on a widget.
    struct Press {
        int finger;
        Ref<Component> widget;
        Vec2 at{0};
        bool dragging = false;
    };
    void startPress(World& world, const WidgetLayout& layout, int finger, Vec2 p);
    void movePress(World& world, const WidgetLayout& layout, int finger, Vec2 p);
    void endPress(World& world, const WidgetLayout& layout, int finger, Vec2 p);
    void takePointer(World& world, int finger, Vec2 p);
    void freePointer(World& world, int finger, Vec2 p);
    std::vector<Press> presses_;
    std::optional<int> pointerOwner_;  // the mouse (-1) or the finger holding the pointer
    std::unordered_set<std::string> held_;
};

/// The driving axes as the direction keys held in `held` make them: W or the
/// up arrow against S or the down arrow give `Vertical`, D or the right arrow
/// against A or the left arrow give `Horizontal` (both ways held: 0). The
/// window's keyboard and a script's `key` lines drive a car the same way.
void setDirectionAxes(World& world, const std::unordered_set<std::string>& held);
/// Whether `key` is one of those direction keys.
bool isDirectionKey(std::string_view key);

/// The first shown, usable button whose editor-wired calls name `word` in
/// their operation or component (any letter case), or null.
Button* buttonWiredTo(World& world, std::string_view word);

}  // namespace zandori::view
