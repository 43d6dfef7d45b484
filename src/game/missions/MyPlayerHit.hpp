#pragma once
#include "engine/Component.hpp"

namespace zandori::game {

/// Removes its own object when the player's car touches it.
class MyPlayerHit : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace zandori::game
