#include "engine/Input.hpp"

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
}

}  // namespace zandori
