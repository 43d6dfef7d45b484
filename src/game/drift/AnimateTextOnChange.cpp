/*
 * Polls a Text once a frame and compares its string with the one kept at the end of the previous
 * Update. Awake caches the components, the resting color and the first string. On a difference
 * Update starts the animation and may tint the text; without one it fades the color back to the
 * resting one.
 */
#include "game/drift/AnimateTextOnChange.hpp"

#include <charconv>
#include <cctype>

namespace zandori::game {

void AnimateTextOnChange::Awake() {
    text = gameObject().GetComponent<Text>();
    anim = gameObject().GetComponent<Animation>();
    defColor = text->color;
    oldText = text->text;
}

void AnimateTextOnChange::Update() {
    Text& t = *text;
    // The HUD fills in its numbers while the scene settles: no flash for those.
    if (Time::time() < 1.0f) {
        defColor = t.color;
        oldText = t.text;
        return;
    }
    Animation* a = anim.get();
    if (t.text != oldText) {
        if (a && !a->isPlaying()) a->Play();
        if (changeColorToRedOnLowerValue) {
            // Text that is not a plain number counts as 0. "90" after "120" turns red, "120" after
            // "90" leaves the color as it is.
            if (StringToFloat(t.text, 0) < StringToFloat(oldText, 0)) t.color = Color{1, 0, 0, 1};
        } else if (changeColorOnChange) {
            t.color = color;
        }
    } else if (!(a && a->isPlaying()) && !permanent) {
        // Covers a share of the remaining distance each frame: 0.2 of it at 0.02 s.
        t.color = math::lerp(t.color, defColor, Time::deltaTime() * 10.0f);
    }
    oldText = t.text;
}

float AnimateTextOnChange::StringToFloat(const std::string& stringValue, float defaultValue) {
    auto begin = stringValue.data();
    auto end = begin + stringValue.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars takes no leading plus sign, so it is skipped here.
    if (begin < end && *begin == '+') ++begin;
    float value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // A leftover such as "12 pts" stops the parse before the end and yields the default.
    if (ec != std::errc{} || ptr != end || begin == end) return defaultValue;
    return value;
}

void AnimateTextOnChange::reflect(Reflect<AnimateTextOnChange>& r) {
    r.field("text", &AnimateTextOnChange::text)
        .field("anim", &AnimateTextOnChange::anim)
        .field("changeColorOnChange", &AnimateTextOnChange::changeColorOnChange)
        .field("changeColorToRedOnLowerValue", &AnimateTextOnChange::changeColorToRedOnLowerValue)
        .field("permanent", &AnimateTextOnChange::permanent)
        .field("color", &AnimateTextOnChange::color)
        .field("defColor", &AnimateTextOnChange::defColor)
        .field("oldText", &AnimateTextOnChange::oldText);
}

}  // namespace zandori::game
