#pragma once
#include <cstdint>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori {
class Text;
class Rigidbody;
}  // namespace zandori

namespace zandori::game {

/// Scores while the car is inside a trigger volume faster than a threshold;
/// the score text sits on the side the car is moving to.
class EdgeScore : public Component {
public:
    Ref<Text> scoreText;
    float increaseSpeed = 1;   // points per second while scoring
    float speedThreshold = 5;  // units per second that must be exceeded
    Ref<Transform> rightTextTransform;
    Ref<Transform> leftTextTransform;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    TimedRoutine IncreaseScore();

    int32_t points() const { return score; }
    bool scoring() const { return isIncreasingScore; }
    bool movingRight() const { return isMovingRight; }
    static void reflect(Reflect<EdgeScore>& r);

private:
    int32_t score = 0;
    bool isColliding = false;
    bool isSpeedAboveThreshold = false;
    bool isMovingRight = false;
    Ref<Rigidbody> rb;
    bool isIncreasingScore = false;
    RoutineId scoring_;
};

}  // namespace zandori::game
