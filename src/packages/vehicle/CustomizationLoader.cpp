/*
 * Turns a car's saved upgrades, paint and wheel style into changes on a live VehicleController.
 * Apply builds the keys from the car object's name and leaves a property alone when its key is
 * absent. Upgrades are computed from baseTuning(), not from the current values, so applying twice
 * gives the same result as applying once. colorText and parseColor are the two directions of the
 * paint's text form.
 */
#include "packages/vehicle/CustomizationLoader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::vehicle {

std::string CustomizationLoader::levelKey(std::string_view car, Upgrade u) {
    // In the order of the Upgrade enum, whose value is the index here.
    static constexpr const char* names[] = {"_SpeedLevel", "_HandlingLevel", "_BrakeLevel"};
    return std::string(car) + names[static_cast<int>(u)];
}

int CustomizationLoader::level(std::string_view car, Upgrade u) {
    return std::clamp(World::current().prefs().GetInt(levelKey(car, u), 0), 0, kMaxUpgradeLevel);
}

std::string CustomizationLoader::colorText(const Color& c) {
    std::string out;
    for (float v : {c.r, c.g, c.b, c.a}) {
        char buf[32];
        // to_chars ignores the locale and writes the shortest text that reads back as the same
        // float, so parseColor recovers the colour exactly.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        if (!out.empty()) out += ' ';
        out.append(buf, ec == std::errc() ? end : buf);
    }
    return out;
}

std::optional<Color> CustomizationLoader::parseColor(std::string_view text) {
    float v[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (float& x : v) {
        while (p < end && *p == ' ') ++p;
        auto [next, ec] = std::from_chars(p, end, x);
        // from_chars also accepts "nan" and "inf", so the number is checked as well as the error
        // code.
        if (ec != std::errc() || !std::isfinite(x) || x < 0 || x > 1) return std::nullopt;
        p = next;
    }
    while (p < end && *p == ' ') ++p;
    // Text left over after the fourth number refuses the whole colour.
    if (p != end) return std::nullopt;
    return Color{v[0], v[1], v[2], v[3]};
}

void CustomizationLoader::Apply(VehicleController& car) {
    World& world = World::current();
    PreferencesStore& prefs = world.prefs();
    const std::string& name = car.gameObject().name();
    const VehicleController::Tuning& base = car.baseTuning();
    // A base of 200 at level 3 gives 200 * 1.15 = 230.
    if (prefs.HasKey(levelKey(name, Upgrade::Speed)))
        car.maxspeed = base.maxspeed * (1 + 0.05f * static_cast<float>(level(name, Upgrade::Speed)));
    if (prefs.HasKey(levelKey(name, Upgrade::Handling)))
        car.tractionHelperStrength =
            std::min(1.f, base.tractionHelperStrength + 0.05f * static_cast<float>(level(name, Upgrade::Handling)));
    if (prefs.HasKey(levelKey(name, Upgrade::Brake)))
        car.brakeTorque = base.brakeTorque * (1 + 0.1f * static_cast<float>(level(name, Upgrade::Brake)));

    if (prefs.HasKey(paintKey(name))) {
        const std::string text = prefs.GetString(paintKey(name));
        if (auto color = parseColor(text)) {
            if (car.paintMaterial) car.paintMaterial->color = *color;
        } else {
            world.log().error("The saved paint of " + name + " (\"" + text + "\") is not a colour; the car keeps its paint");
        }
    }
    if (prefs.HasKey(wheelStyleKey(name))) {
        const int style = prefs.GetInt(wheelStyleKey(name), 0);
        for (size_t i = 0; i < car.wheelCount(); ++i) {
            Transform* visual = car.wheel(i).visual.get();
            // A style this wheel has no child for leaves its children as they are, instead of
            // hiding them all.
            if (!visual || style < 0 || static_cast<size_t>(style) >= visual->childCount()) continue;
            for (size_t c = 0; c < visual->childCount(); ++c)
                visual->GetChild(c).gameObject().SetActive(c == static_cast<size_t>(style));
        }
    }
}

}  // namespace zandori::vehicle
