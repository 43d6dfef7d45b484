/*
 * Turns one SDL event into at most one WindowInput, by a switch on its type that hands keys, mouse
 * and fingers to small builders. Whatever is filtered out comes back default-made, so its kind is
 * None. The only state that lasts between calls is the caller's FingerIds table, which must see
 * each finger's landing before its moves and its lift.
 */
#include "view/window/EventMapping.hpp"

#include <algorithm>

#include "view/window/KeyNames.hpp"

namespace zandori::view {

int FingerIds::land(SDL_TouchID touch, SDL_FingerID finger) {
    if (find(touch, finger) >= 0) return -1;
    // Counts up from 0 past the ids in use: with 0 and 2 down, the next finger gets 1.
    int id = 0;
    while (std::any_of(down_.begin(), down_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    down_.push_back({{touch, finger}, id});
    return id;
}

int FingerIds::find(SDL_TouchID touch, SDL_FingerID finger) const {
    for (const auto& [key, id] : down_)
        if (key.first == touch && key.second == finger) return id;
    return -1;
}

int FingerIds::lift(SDL_TouchID touch, SDL_FingerID finger) {
    const auto it = std::find_if(down_.begin(), down_.end(),
                                 [&](const auto& f) { return f.first.first == touch && f.first.second == finger; });
    if (it == down_.end()) return -1;
    const int id = it->second;
    // Later entries shift down, but each holds its own id, so the fingers still down keep theirs.
    down_.erase(it);
    return id;
}

namespace {

using Kind = WindowInput::Kind;

WindowInput only(Kind kind) {
    WindowInput in;
    in.kind = kind;
    return in;
}

WindowInput placed(Kind kind, int finger, Vec2 at) {
    WindowInput in = only(kind);
    in.finger = finger;
    in.at = at;
    return in;
}

// Window points, counted from the top-left, to game-screen pixels from the bottom-left.
Vec2 fromWindow(const ScreenSizes& s, float x, float y) {
    // At least 1, so a window reported with zero size does not divide by zero.
    const float w = std::max(1.f, s.window.x), h = std::max(1.f, s.window.y);
    // In a 960x540 window with a 1920x1080 game screen, (240, 135) becomes (480, 810).
    return {x / w * s.game.x, (1 - y / h) * s.game.y};
}

WindowInput key(const SDL_KeyboardEvent& k, Kind kind) {
    // A held key counts once; otherwise holding F1 would keep flipping the overlay.
    if (kind == Kind::KeyDown && k.repeat) return {};
    std::string name = engineKeyName(k.keysym.sym);
    if (name.empty()) return {};
    WindowInput in = only(kind);
    in.key = std::move(name);
    return in;
}

WindowInput finger(const SDL_TouchFingerEvent& f, const ScreenSizes& s, FingerIds& fingers, Uint32 type) {
    // Fingers come as fractions of the window, from the top-left.
    const Vec2 at{f.x * s.game.x, (1 - f.y) * s.game.y};
    int id = -1;
    Kind kind = Kind::None;
    if (type == SDL_FINGERDOWN) {
        id = fingers.land(f.touchId, f.fingerId);
        kind = Kind::FingerDown;
    } else if (type == SDL_FINGERMOTION) {
        id = fingers.find(f.touchId, f.fingerId);
        kind = Kind::FingerMove;
    } else {
        id = fingers.lift(f.touchId, f.fingerId);
        kind = Kind::FingerUp;
    }
    // Covers a second landing as well as a move or lift of a finger that is not in the table.
    if (id < 0) return {};
    return placed(kind, id, at);
}

}  // namespace

WindowInput mapEvent(const SDL_Event& e, const ScreenSizes& screen, FingerIds& fingers) {
    switch (e.type) {
        case SDL_QUIT: return only(Kind::Close);
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return only(Kind::Close);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return only(Kind::FocusLost);
            return {};
        case SDL_RENDER_DEVICE_RESET: return only(Kind::ContextLost);
        case SDL_KEYDOWN: return key(e.key, Kind::KeyDown);
        case SDL_KEYUP: return key(e.key, Kind::KeyUp);
        case SDL_MOUSEMOTION:
            // The same touch also arrives as a finger event, so letting this through would count
            // it twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
            return placed(Kind::PointerMove, -1,
                          fromWindow(screen, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
            return placed(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, -1,
                          fromWindow(screen, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return finger(e.tfinger, screen, fingers, e.type);
        default: return {};
    }
}

}  // namespace zandori::view
