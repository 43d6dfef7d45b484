#pragma once
#include <vector>

#include "engine/World.hpp"

namespace zandori::game {

/// A volume where it does not rain on the camera (a tunnel, a bridge): while
/// the player's car is inside, the rain objects are switched off.
class RainCameraTrigger : public Component {
public:
    std::vector<Ref<GameObject>> objects;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void reflect(Reflect<RainCameraTrigger>& r);

private:
    void setRain(bool on);
};

}  // namespace zandori::game
