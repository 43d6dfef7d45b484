#pragma once
#include <vector>

#include "engine/World.hpp"

namespace zandori::game {

/// A traffic car that drives straight ahead without physics of its own and
/// jumps back along its road when anything touches its trigger volume.
class SimpleTrafficCar : public Component {
public:
    /// The end of the road: a car driving along +x stops here.
    static constexpr float kRoadEndX = 1000;
    static constexpr float kMinJumpBack = 150;
    static constexpr float kMaxJumpBack = 250;

    float speed = 1;  // units per second
    std::vector<Ref<Transform>> wheels;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void reflect(Reflect<SimpleTrafficCar>& r);
};

}  // namespace zandori::game
