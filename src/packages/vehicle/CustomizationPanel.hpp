#pragma once
#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Slots.hpp"

namespace zandori {
class Text;
class Slider;
}  // namespace zandori

namespace zandori::vehicle {

class VehicleController;

/// The garage panel that shows the player's car and its upgrade levels. Every
/// widget is optional.
class CustomizationPanel : public Component {
public:
    Ref<VehicleController> car;  // the car shown, set by Reload
    Ref<Text> carName;
    Ref<Text> speedLevel, handlingLevel, brakeLevel;  // "2/5"
    Ref<Slider> speedBar, handlingBar, brakeBar;      // level / top level

    /// Shows the active player vehicle (nothing when there is none).
    void Reload();

    /// The first active CustomizationPanel, cached.
    static CustomizationPanel* Instance();
    static InstanceSlot<CustomizationPanel> instance;

    static void reflect(Reflect<CustomizationPanel>& r);
};

}  // namespace zandori::vehicle
