#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/Math.hpp"

namespace zandori {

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

    // Driven by the platform (tests, scripts, a window).
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    void setAxis(std::string_view axis, float value) { axes_[std::string(axis)] = value; }
    void setPointer(Vec2 p) { pointer_ = p; }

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
};

}  // namespace zandori
