#pragma once
#include "engine/Physics.hpp"
#include "engine/World.hpp"

namespace zandori::game {

/// A trigger volume around or below a drift track: the player's car that falls
/// into it earns a one-time achievement and is put back at the race's spawn
/// point, at rest.
class CheckOutOfBounds : public Component {
public:
    bool reposition = true;

    void OnTriggerEnter(Collider& other) override;

    static void reflect(Reflect<CheckOutOfBounds>& r);
};

}  // namespace zandori::game
