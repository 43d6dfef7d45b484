#include "engine/Input.hpp"

#include <algorithm>

namespace zandori {

float Input::GetAxisRaw(std::string_view axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.f : it->second;
}

void Input::pressKey(std::string_view key) {
    // Pressed again after a release in the same gap between frames: the key
    // is down when the frame comes, so that release is over.
    if (auto it = pendingUp_.find(key); it != pendingUp_.end()) pendingUp_.erase(it);
    pendingDown_.insert(std::string(key));
    if (observer_) observer_({InputEvent::Kind::KeyDown, key});
}

void Input::releaseKey(std::string_view key) {
    pendingUp_.insert(std::string(key));
    if (observer_) observer_({InputEvent::Kind::KeyUp, key});
}

void Input::setAxis(std::string_view axis, float value) {
    axes_[std::string(axis)] = value;
    if (observer_) observer_({InputEvent::Kind::Axis, axis, Vec2{value, 0}});
}

void Input::setPointer(Vec2 p) {
    pointer_ = p;
    if (observer_) observer_({InputEvent::Kind::Pointer, {}, p});
}

void Input::setAcceleration(Vec3 tilt) {
    tilt_ = tilt;
    if (observer_) observer_({InputEvent::Kind::Tilt, {}, Vec2{0}, tilt});
}

void Input::setTouch(int finger, Vec2 p) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
    if (it == fingers_.end()) {
        fingers_.push_back({finger, p});
    } else {
        // Down again after a lift in the same gap between frames: the lift is
        // over, the touch goes on from where the finger is now.
        it->moved = it->moved || !it->down || it->position != p;
        it->down = true;
        it->position = p;
    }
    if (observer_) observer_({InputEvent::Kind::Touch, {}, p, Vec3{0}, finger, false});
}

void Input::releaseTouch(int finger) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
    if (it == fingers_.end() || !it->down) return;
    it->down = false;
    if (observer_) observer_({InputEvent::Kind::Touch, {}, it->position, Vec3{0}, finger, true});
}

bool Input::isTouching(int finger) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger && f.down; });
}

std::vector<Touch> Input::presses() const {
    std::vector<Touch> out;
    for (const Touch& t : touches_)
        if (t.pressing()) out.push_back(t);
    if (out.empty() && GetKey(kPointerButton))
        out.push_back({kMouseFinger, pointer_, GetKeyDown(kPointerButton) ? TouchPhase::Began : TouchPhase::Stationary});
    return out;
}

void Input::notifyClick(std::string_view path) {
    if (observer_) observer_({InputEvent::Kind::Click, path});
}

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    for (const auto& k : pendingDown_) {
        if (held_.insert(k).second) down_.insert(k);
    }
    for (const auto& k : pendingUp_) {
        if (held_.erase(k)) up_.insert(k);
    }
    pendingDown_.clear();
    pendingUp_.clear();

    // A finger that went down and lifted within one gap still touches for a
    // frame (Began), and ends in the next, so no tap goes unseen.
    touches_.clear();
    size_t kept = 0;
    for (Finger& f : fingers_) {
        const TouchPhase phase = f.began ? TouchPhase::Began
                                 : !f.down ? TouchPhase::Ended
                                 : f.moved ? TouchPhase::Moved
                                           : TouchPhase::Stationary;
        touches_.push_back({f.id, f.position, phase});
        f.began = f.moved = false;
        if (phase != TouchPhase::Ended) fingers_[kept++] = f;  // an ended touch is listed once more, then goes
    }
    fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(kept), fingers_.end());
}

}  // namespace zandori
