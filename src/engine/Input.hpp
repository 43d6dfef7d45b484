#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Math.hpp"

namespace zandori {

/// One thing the platform told the game, as a recording keeps it.
struct InputEvent {
    enum class Kind : uint8_t { KeyDown, KeyUp, Axis, Pointer, Click, Tilt };
    Kind kind;
    std::string_view name;  // the key, the axis, or the clicked button's path
    Vec2 value{0};          // the axis value in x, or the pointer
    Vec3 tilt{0};           // the device tilt
};

/// Keys by name ("Escape", "Space", "W", "Mouse0"), raw axes by name
/// ("Mouse X", "Mouse Y") and the pointer. Presses arrive between frames and
/// read as "down" for exactly one frame.
class Input {
public:
    bool GetKeyDown(std::string_view key) const { return down_.contains(key); }
    bool GetKey(std::string_view key) const { return held_.contains(key); }
    bool GetKeyUp(std::string_view key) const { return up_.contains(key); }
    float GetAxisRaw(std::string_view axis) const;
    Vec2 mousePosition() const { return pointer_; }
    /// The device's tilt: the direction of gravity in the phone's own frame
    /// (x to the right of the screen, y up the screen, z out of it), in g.
    /// A phone lying flat, face up, reads (0, 0, -1).
    Vec3 acceleration() const { return tilt_; }

    // Driven by the platform (tests, scripts, a window).
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    void setAxis(std::string_view axis, float value);
    void setPointer(Vec2 p);
    void setAcceleration(Vec3 tilt);
    /// A button pressed from outside the frame (a click or touch, a script,
    /// a bot): only told to the observer, the press itself is the button's.
    void notifyClick(std::string_view path);

    /// Hears every call above as it happens, in order (a recording).
    using Observer = std::function<void(const InputEvent&)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    /// Called by the world at the start of each frame.
    void beginFrame();

private:
    // Looked up by string_view without building a string: polled every frame.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Names = std::unordered_set<std::string, NameHash, std::equal_to<>>;
    Names held_, down_, up_, pendingDown_, pendingUp_;
    std::unordered_map<std::string, float, NameHash, std::equal_to<>> axes_;
    Vec2 pointer_{0};
    Vec3 tilt_{0, 0, -1};
    Observer observer_;
};

}  // namespace zandori
