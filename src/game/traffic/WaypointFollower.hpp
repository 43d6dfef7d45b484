#pragma once
#include <vector>

#include "engine/World.hpp"

namespace zandori::game {

/// A car that drives a loop of waypoints without physics: it steers towards
/// the next waypoint, yaws through sharp corners instead of steering, and
/// waits a moment at every waypoint.
class WaypointFollower : public Component {
public:
    /// A turn sharper than this between the leg just driven and the way ahead
    /// is driven as a drift.
    static constexpr float kDriftAngle = 30;
    static constexpr float kDriftYawRate = 50;  // degrees per second at intensity 1
    static constexpr float kSteerRate = 5;

    std::vector<Ref<Transform>> waypoints;
    float moveSpeed = 5;
    float driftIntensity = 1.5f;
    float waypointThreshold = 1;
    float waitTimeAtWaypoint = 1;
    int32_t currentWaypointIndex = 0;
    bool isDrifting = false;
    bool isMovingTowardsWaypoint = false;

    void Start() override;
    void Update() override;

    static void reflect(Reflect<WaypointFollower>& r);

private:
    void MoveTowardsWaypoint();
    bool cornerAhead(Vec3 dir) const;
    TimedRoutine WaitAtWaypoint();
};

}  // namespace zandori::game
