#pragma once
#include <cstdint>

#include "engine/GameObject.hpp"

namespace zandori::game {

/// The level buttons of the third mode on the level-selection screen: a
/// level is started through that screen's loading overlay and its race-track scene.
class Mode3 : public Component {
public:
    void PlayLevel(int32_t Mission);
    void R();  // loads the selection screen's MODE_4

    static void reflect(Reflect<Mode3>& r);
};

}  // namespace zandori::game
