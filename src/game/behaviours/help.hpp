#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// The driving help box in the corner of the screen; H hides and shows it.
class help : public Component {
public:
    static constexpr const char* kText =
        "Press 'C' to switch cameras \nPress 'H' to hide help\nfor driving switch button 'controlled' \n on the car script ";

    void Update() override;
    void OnGUI() override;

    static void reflect(Reflect<help>& r);

private:
    bool hide = false;
};

}  // namespace zandori::game
