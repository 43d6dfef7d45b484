#pragma once
// What a window event means to the game, worked out without a window: SDL's
// keys under the engine's names, the mouse and fingers in game-screen pixels
// (from the bottom-left corner, where SDL counts from the top), each finger
// under a small id of the game's. Only SDL's headers are needed, so the
// mapping is tested headless; the window hands what comes out to the input.
#include <SDL_events.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Math.hpp"

namespace zandori::view {

struct WindowInput {
    enum class Kind {
        None,
        Close,        // the player closed the window
        FocusLost,    // the keyboard went elsewhere: let go of every key
        ContextLost,  // the graphics device was reset
        KeyDown,
        KeyUp,
        PointerMove,  // the mouse
        PointerDown,  // its left button
        PointerUp,
        FingerDown,
        FingerMove,
        FingerUp,
    };
    Kind kind = Kind::None;
    std::string key;  // KeyDown, KeyUp: the engine's name ("W", "UpArrow", "F1")
    int finger = -1;  // Finger*: the game's id for the finger
    Vec2 at{0};       // Pointer*, Finger*: game-screen pixels from the bottom-left corner

    /// Comes from the player's keys, mouse or fingers (not the window itself).
    bool fromPlayer() const { return kind >= Kind::KeyDown; }
};

/// The fingers on the screen: the device's ids, each with the game's id, the
/// lowest one free when the finger landed, kept until it lifts.
class FingerIds {
public:
    /// The new finger's id; -1 when that finger is down already.
    int land(SDL_TouchID touch, SDL_FingerID finger);
    /// The finger's id, or -1 when it is not down.
    int find(SDL_TouchID touch, SDL_FingerID finger) const;
    /// The finger's id, now free again; -1 when it was not down.
    int lift(SDL_TouchID touch, SDL_FingerID finger);
    size_t size() const { return down_.size(); }

private:
    std::vector<std::pair<std::pair<SDL_TouchID, SDL_FingerID>, int>> down_;
};

/// The window's size in points (what mouse events count in) and the game
/// screen's in pixels (what the game lays out on; a high-density screen or a
/// fixed screen such as the scripts' 1920x1080 makes them differ).
struct ScreenSizes {
    Vec2 window{1};
    Vec2 game{1};
};

/// One event in the game's words; Kind::None for what the game does not hear
/// (a key without an engine name, a repeat, a mouse event SDL made from a
/// touch, a button other than the left one, a finger told twice).
WindowInput mapEvent(const SDL_Event& e, const ScreenSizes& screen, FingerIds& fingers);

}  // namespace zandori::view
