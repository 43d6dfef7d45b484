/*
 * Feeds key, mouse and finger events into the world's input and turns presses on widgets into
 * clicks and slider moves. A mouse or finger event first updates the raw touch or pointer state,
 * then starts, moves or ends that finger's press against the layout passed in. A press remembers
 * its widget between events, while the widget's rectangle is looked up anew. Mouse and fingers
 * share one pointer with a single owner, and the set of held keys decides both what is a repeat
 * and where the driving axes stand.
 */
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
    // tolower is undefined for most negative values, which a plain char can hold in non-ASCII
    // text, hence the unsigned step.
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
    // With a rectangle starting at 100 and 200 wide, x = 150 gives 0.25. A finger beyond either
    // end gives a value below 0 or above 1, which is passed on unclamped.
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
    // The key must be in held_ before setDirectionAxes reads the set; a repeat leaves here and so
    // clicks no button twice.
    if (!held_.emplace(key).second) return;
    world.input().pressKey(key);
    setDirectionAxes(world, held_);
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
    // A release without a matching press is dropped, such as one that arrives after releaseAll has
    // already let the key go.
    if (held_.erase(std::string(key)) == 0) return;
    world.input().releaseKey(key);
    setDirectionAxes(world, held_);
}

void InputBridge::releaseAll(World& world) {
    for (const std::string& k : held_) world.input().releaseKey(k);
    // True for any held key, a direction or not. The set is cleared before the axes are worked
    // out, so both become 0; with nothing held the axes keep their values.
    const bool hadDirections = !held_.empty();
    held_.clear();
    if (hadDirections) setDirectionAxes(world, held_);
}

namespace {
// setDirectionAxes spells out the same eight keys, so a change here needs one there.
constexpr std::string_view kDirectionKeys[] = {"UpArrow", "W", "DownArrow", "S", "RightArrow", "D", "LeftArrow", "A"};
}  // namespace

bool isDirectionKey(std::string_view key) {
    return std::find(std::begin(kDirectionKeys), std::end(kDirectionKeys), key) != std::end(kDirectionKeys);
}

void setDirectionAxes(World& world, const std::unordered_set<std::string>& held) {
    const auto either = [&](std::string_view a, std::string_view b) {
        return held.contains(std::string(a)) || held.contains(std::string(b));
    };
    // Two keys for one way count once: W with the up arrow is still 1, and adding S makes it 0.
    const float vertical = (either("UpArrow", "W") ? 1.f : 0.f) - (either("DownArrow", "S") ? 1.f : 0.f);
    const float horizontal = (either("RightArrow", "D") ? 1.f : 0.f) - (either("LeftArrow", "A") ? 1.f : 0.f);
    world.input().setAxis("Vertical", vertical);
    world.input().setAxis("Horizontal", horizontal);
}

void InputBridge::takePointer(World& world, int finger, Vec2 p) {
    world.input().setPointer(p);
    // The first holder keeps the pointer until its own release, so a second finger does not press
    // kPointerKey again.
    if (pointerOwner_) return;
    pointerOwner_ = finger;
    world.input().pressKey(kPointerKey);
}

void InputBridge::freePointer(World& world, int finger, Vec2 p) {
    if (pointerOwner_ != finger) return;
    world.input().setPointer(p);
    world.input().releaseKey(kPointerKey);
    pointerOwner_.reset();
}

void InputBridge::startPress(World& world, const WidgetLayout& layout, int finger, Vec2 p) {
    // At most one press per finger is kept, which lets movePress and endPress stop at the first
    // match.
    std::erase_if(presses_, [&](const Press& x) { return x.finger == finger; });
    const WidgetBox* hit = layout.pick(p);
    if (!hit) return;
    Press press{finger, {}, p, hit->kind == WidgetBox::Kind::Slider};
    // The later steps ask this Ref for the widget again and leave it alone when they get null, so
    // a press can outlast its widget.
    press.widget.reset(hit->widget);
    presses_.push_back(press);
    if (press.dragging) dragSlider(world, *static_cast<Slider*>(hit->widget), hit->rect, p);
}

void InputBridge::movePress(World& world, const WidgetLayout& layout, int finger, Vec2 p) {
    for (Press& press : presses_) {
        if (press.finger != finger) continue;
        press.at = p;
        if (!press.dragging) return;
        if (auto* s = static_cast<Slider*>(press.widget.get()))
            if (const Vec4* r = rectOf(layout, s)) dragSlider(world, *s, *r, p);
        return;
    }
}

void InputBridge::endPress(World& world, const WidgetLayout& layout, int finger, Vec2 p) {
    const auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& x) { return x.finger == finger; });
    if (it == presses_.end()) return;
    // Copied and taken off the list first, so no way out below leaves the press behind, and a
    // click's game code runs with it already ended.
    const Press press = *it;
    presses_.erase(it);
    Component* was = press.widget.get();
    if (!was) return;
    if (press.dragging) {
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

void InputBridge::pointerMove(World& world, const WidgetLayout& layout, Vec2 p) {
    // The mouse moves the pointer unless a finger holds it.
    if (!pointerOwner_ || *pointerOwner_ == kMouseFinger) world.input().setPointer(p);
    movePress(world, layout, kMouseFinger, p);
}

void InputBridge::pointerDown(World& world, const WidgetLayout& layout, Vec2 p) {
    takePointer(world, kMouseFinger, p);
    startPress(world, layout, kMouseFinger, p);
}

void InputBridge::pointerUp(World& world, const WidgetLayout& layout, Vec2 p) {
    if (!pointerOwner_ || *pointerOwner_ == kMouseFinger) world.input().setPointer(p);
    freePointer(world, kMouseFinger, p);
    endPress(world, layout, kMouseFinger, p);
}

void InputBridge::fingerDown(World& world, const WidgetLayout& layout, int finger, Vec2 p) {
    world.input().setTouch(finger, p);
    // takePointer moves the pointer before it looks at the owner, so this test keeps a second
    // finger from making it jump.
    if (!pointerOwner_) takePointer(world, finger, p);
    startPress(world, layout, finger, p);
}

void InputBridge::fingerMove(World& world, const WidgetLayout& layout, int finger, Vec2 p) {
    world.input().setTouch(finger, p);
    if (pointerOwner_ == finger) world.input().setPointer(p);
    movePress(world, layout, finger, p);
}

void InputBridge::fingerUp(World& world, const WidgetLayout& layout, int finger, Vec2 p) {
    world.input().setTouch(finger, p);
    world.input().releaseTouch(finger);
    // The releases go to the input before endPress, which may run a button's game code.
    freePointer(world, finger, p);
    endPress(world, layout, finger, p);
}

std::vector<const Component*> InputBridge::pressedWidgets(const WidgetLayout& layout) const {
    std::vector<const Component*> out;
    for (const Press& press : presses_) {
        const Component* c = press.widget.get();
        if (!c) continue;
        const Vec4* r = rectOf(layout, c);
        // A slider stays pressed wherever the finger goes; other widgets need the last position
        // inside their present rectangle. Two fingers on one widget list it twice.
        if (press.dragging || (r && contains(*r, press.at))) out.push_back(c);
    }
    return out;
}

}  // namespace zandori::view
