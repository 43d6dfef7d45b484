#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Removes its object once it has been running for `destroyTime` seconds.
class destroyAfter : public Component {
public:
    float destroyTime = 5;

    void Update() override;

    static void reflect(Reflect<destroyAfter>& r);

private:
    float timer = 0;
};

}  // namespace zandori::game
