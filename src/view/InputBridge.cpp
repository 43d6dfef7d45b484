#include "view/InputBridge.hpp"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::view {

namespace {

bool containsWord(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                                [&](char a, char b) { return lower(a) == lower(b); });
    return it != text.end();
}

bool wiredTo(const Button& b, std::string_view word) {
    for (const PersistentCall& call : b.onClick.calls) {
        if (call.method && containsWord(call.method->name, word)) return true;
        if (call.component && containsWord(call.component->name, word)) return true;
    }
    return false;
}

// A press runs game code between frames, as a script's click does; what goes
// wrong in it is the game's error, logged, never the window's end.
template <class Fn>
void guarded(World& world, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        world.log().error(std::string(what) + " failed: " + e.what());
    }
}

void dragSlider(World& world, Slider& s, const Vec4& rect, Vec2 p) {
    if (!s.IsInteractable() || rect.z == 0) return;
    const float t = (p.x - rect.x) / rect.z;
    guarded(world, "Dragging a slider", [&] { s.setNormalizedValue(t); });
}

const Vec4* rectOf(const WidgetLayout& layout, const Component* c) {
    for (const WidgetBox& b : layout.boxes())
        if (b.widget == c) return &b.rect;
    return nullptr;
}

}  // namespace

Button* buttonWiredTo(World& world, std::string_view word) {
    for (Button* b : world.FindObjectsOfType<Button>())
        if (b->IsInteractable() && wiredTo(*b, word)) return b;
    return nullptr;
}

void InputBridge::keyDown(World& world, std::string_view key) {
    if (!held_.emplace(key).second) return;
    world.input().pressKey(key);
    updateAxes(world);
    // The keys a player reaches for: each presses the button the scene wired
    // for it, so the game cannot tell a key from a tap on that button.
    const char* word = nullptr;
    if (key == "Escape") {
        // Escape again closes the pause panel it opened.
        word = buttonWiredTo(world, "resume") ? "resume" : "pause";
    } else if (key == "R") {
        word = "respawn";
    } else if (key == "F") {
        word = "flip";
    }
    if (!word) return;
    if (Button* b = buttonWiredTo(world, word)) guarded(world, "A key's button", [&] { b->Click(); });
}

void InputBridge::keyUp(World& world, std::string_view key) {
    if (held_.erase(std::string(key)) == 0) return;
    world.input().releaseKey(key);
    updateAxes(world);
}

void InputBridge::releaseAll(World& world) {
    for (const std::string& k : held_) world.input().releaseKey(k);
    const bool hadDirections = !held_.empty();
    held_.clear();
    if (hadDirections) updateAxes(world);
}

void InputBridge::updateAxes(World& world) {
    const auto held = [&](std::string_view a, std::string_view b) {
        return held_.contains(std::string(a)) || held_.contains(std::string(b));
    };
    const float vertical = (held("UpArrow", "W") ? 1.f : 0.f) - (held("DownArrow", "S") ? 1.f : 0.f);
    const float horizontal = (held("RightArrow", "D") ? 1.f : 0.f) - (held("LeftArrow", "A") ? 1.f : 0.f);
    world.input().setAxis("Vertical", vertical);
    world.input().setAxis("Horizontal", horizontal);
}

void InputBridge::pointerMove(World& world, const WidgetLayout& layout, Vec2 p) {
    world.input().setPointer(p);
    if (!dragging_) return;
    if (auto* s = static_cast<Slider*>(pressed_.get()))
        if (const Vec4* r = rectOf(layout, s)) dragSlider(world, *s, *r, p);
}

void InputBridge::pointerDown(World& world, const WidgetLayout& layout, Vec2 p) {
    world.input().setPointer(p);
    if (!pointerHeld_) world.input().pressKey(kPointerKey);
    pointerHeld_ = true;
    const WidgetBox* hit = layout.pick(p);
    pressed_.reset(hit ? hit->widget : nullptr);
    dragging_ = false;
    if (hit && hit->kind == WidgetBox::Kind::Slider) {
        dragging_ = true;
        dragSlider(world, *static_cast<Slider*>(hit->widget), hit->rect, p);
    }
}

void InputBridge::pointerUp(World& world, const WidgetLayout& layout, Vec2 p) {
    world.input().setPointer(p);
    if (pointerHeld_) world.input().releaseKey(kPointerKey);
    pointerHeld_ = false;
    Component* was = pressed_.get();
    pressed_.reset(nullptr);
    if (!was) return;
    if (dragging_) {
        dragging_ = false;
        if (const Vec4* r = rectOf(layout, was)) dragSlider(world, *static_cast<Slider*>(was), *r, p);
        return;
    }
    // A press counts where it is let go on the widget it started on, so a
    // finger can slide off a button to take the press back.
    const WidgetBox* hit = layout.pick(p);
    if (!hit || hit->widget != was) return;
    if (hit->kind == WidgetBox::Kind::Button)
        guarded(world, "A button press", [&] { static_cast<Button*>(was)->Click(); });
    else if (hit->kind == WidgetBox::Kind::Toggle)
        guarded(world, "A toggle press", [&] { static_cast<Toggle*>(was)->Click(); });
}

}  // namespace zandori::view
