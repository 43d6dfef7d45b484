#pragma once
#include "engine/Component.hpp"

namespace zandori {
class GameObject;
class Rigidbody;
}  // namespace zandori

namespace zandori::game {

/// Shows an object while its own rigid body moves faster than a threshold.
class SpeedFunction : public Component {
public:
    float speedThreshold = 5;
    Ref<GameObject> objectToEnable;  // optional

    void Start() override;
    void Update() override;
    static void reflect(Reflect<SpeedFunction>& r);

private:
    Ref<Rigidbody> rigidbody;
};

}  // namespace zandori::game
