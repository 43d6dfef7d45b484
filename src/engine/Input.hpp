#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.hpp"

namespace zandori {

/// One thing the platform told the game, as a recording keeps it.
struct InputEvent {
    enum class Kind : uint8_t { KeyDown, KeyUp, Axis, Pointer, Click, Tilt, Touch };
    Kind kind;
    std::string_view name;  // the key, the axis, or the clicked button's path
    Vec2 value{0};          // the axis value in x, the pointer, or the finger's place
    Vec3 tilt{0};           // the device tilt
    int finger = 0;         // a touch's finger
    bool lifted = false;    // a touch: the finger left the screen (else it went down or moved)
};

/// The key held while the mouse button (or the finger that moves the pointer) is down.
inline constexpr std::string_view kPointerButton = "Mouse0";

/// Where one finger is in its touch, as a frame sees it.
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

/// One finger on the screen: its id (the same from the frame it goes down to
/// the frame it lifts), where it is, in screen pixels from the bottom-left
/// corner, and its phase.
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    TouchPhase phase = TouchPhase::Began;
    bool pressing() const { return phase != TouchPhase::Ended; }
};

/// The finger id the mouse pointer has among the presses (`Input::presses`).
inline constexpr int kMouseFinger = -1;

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

    /// Every finger on the screen this frame, in the order they went down. A
    /// finger that lifted is listed once more, as Ended, in the frame after.
    std::span<const Touch> touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Everything pressing the screen this frame: each finger that is down,
    /// or, while no finger is, the mouse pointer with its button held (as
    /// finger kMouseFinger, Began in the frame the button went down). On a
    /// phone the pointer follows the first finger, so it is never counted twice.
    std::vector<Touch> presses() const;
    /// Whether the finger is on the screen as the platform last said (the
    /// frames see it from the next one on).
    bool isTouching(int finger) const;

    // Driven by the platform (tests, scripts, a window).
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    void setAxis(std::string_view axis, float value);
    void setPointer(Vec2 p);
    void setAcceleration(Vec3 tilt);
    /// A finger went down at `p`, or moved there while down.
    void setTouch(int finger, Vec2 p);
    /// The finger left the screen; a finger that is not down is ignored.
    void releaseTouch(int finger);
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
    // Fingers as the platform last told them, and what the frame made of them.
    struct Finger {
        int id;
        Vec2 position;
        bool down = true;    // on the screen
        bool began = true;   // went down since the last frame
        bool moved = false;  // moved since the last frame
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Observer observer_;
};

}  // namespace zandori
