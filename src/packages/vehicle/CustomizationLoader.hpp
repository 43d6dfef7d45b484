#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.hpp"

namespace zandori::vehicle {

class VehicleController;

/// A car's saved modifications, stored per car under its name:
///   NAME_SpeedLevel, NAME_HandlingLevel, NAME_BrakeLevel   int, 0..kMaxUpgradeLevel
///   NAME_PaintColor                                       string "r g b a"
///   NAME_WheelStyle                                       int, index of the style
/// Each level raises the car's own value: top speed by 5 %, the traction aid
/// by 0.05 (up to 1), brake torque by 10 %.
class CustomizationLoader {
public:
    static constexpr int kMaxUpgradeLevel = 5;
    enum class Upgrade { Speed, Handling, Brake };
    static constexpr Upgrade kUpgrades[] = {Upgrade::Speed, Upgrade::Handling, Upgrade::Brake};

    /// Applies what is saved for the car; what is not saved stays as the car is.
    static void Apply(VehicleController& car);

    static std::string levelKey(std::string_view car, Upgrade u);
    static std::string paintKey(std::string_view car) { return std::string(car) + "_PaintColor"; }
    static std::string wheelStyleKey(std::string_view car) { return std::string(car) + "_WheelStyle"; }

    /// The stored level, 0 when none is stored (clamped to 0..kMaxUpgradeLevel).
    static int level(std::string_view car, Upgrade u);
    static std::string colorText(const Color& c);
    static std::optional<Color> parseColor(std::string_view text);
};

}  // namespace zandori::vehicle
