/*
 * Moves the car a step per frame towards the current waypoint, turning it separately from the
 * movement. Coming within the threshold starts a timed wait, which then selects the next waypoint.
 * Two flags link the parts: one gates the steps from Update, the other holds a drift until the
 * wait ends.
 */
#include "game/traffic/WaypointFollower.hpp"

#include <cmath>

namespace zandori::game {

// Takes one step whatever isMovingTowardsWaypoint says; later steps need the flag.
void WaypointFollower::Start() { MoveTowardsWaypoint(); }

void WaypointFollower::Update() {
    if (isMovingTowardsWaypoint && currentWaypointIndex >= 0 &&
        static_cast<size_t>(currentWaypointIndex) < waypoints.size())
        MoveTowardsWaypoint();
}

bool WaypointFollower::cornerAhead(Vec3 dir) const {
    // The leg that ended at the previous waypoint against the way to the
    // current one: along a straight road the two agree, at a corner they part.
    // (The leg being driven would read as a U-turn on every straight.)
    const long long n = static_cast<long long>(waypoints.size());
    const long long i = currentWaypointIndex;
    const Vec3 previous = at(waypoints, (i - 1 + n) % n)->position();
    // The added 2 * n keeps the dividend from going negative, as % would keep the sign: with n = 4
    // and i = 1, 7 % 4 picks waypoint 3.
    const Vec3 beforeThat = at(waypoints, (i - 2 + 2 * n) % n)->position();
    Vec3 from = previous - beforeThat;
    from.y = 0;
    from = math::normalized(from);
    const Vec3 to = math::normalized(dir);
    // Coinciding points give no direction to compare, so they count as no corner.
    if (from == Vec3{0} || to == Vec3{0}) return false;
    const float signedAngle = std::atan2(glm::dot(glm::cross(from, to), math::up), glm::dot(from, to));
    return std::abs(glm::degrees(signedAngle)) > kDriftAngle;
}

void WaypointFollower::MoveTowardsWaypoint() {
    const Vec3 goal = at(waypoints, currentWaypointIndex)->position();
    Transform& t = transform();
    Vec3 pos;
    Quat rot;
    t.worldPose(&pos, &rot, nullptr);
    Vec3 dir = goal - pos;
    dir.y = 0;
    // Once set, the drift lasts for the whole leg; a leg to waypoint 0 never starts one.
    if (!isDrifting && currentWaypointIndex >= 1) isDrifting = cornerAhead(dir);

    const float dt = Time::deltaTime();
    if (isDrifting)
        t.Rotate(math::up, kDriftYawRate * dt * driftIntensity, Space::Self);
    else if (dir != Vec3{0})  // straight above or below the waypoint there is no heading to take
        t.setRotation(math::slerp(rot, math::lookRotation(dir), dt * kSteerRate));
    // The move follows dir, not the car's heading, so a drifting car still reaches its waypoint.
    pos += math::normalized(dir) * moveSpeed * dt;
    t.setPosition(pos);

    // Height counts here: with threshold 1, a waypoint 0.6 higher is reached once the level
    // distance drops below 0.8.
    if (math::distance(pos, goal) < waypointThreshold) StartCoroutine(WaitAtWaypoint());
}

TimedRoutine WaypointFollower::WaitAtWaypoint() {
    // Keeps Update from stepping, and so from starting a second wait, during the pause.
    isMovingTowardsWaypoint = false;
    co_await Seconds{waitTimeAtWaypoint};
    const int32_t n = static_cast<int32_t>(waypoints.size());
    currentWaypointIndex = n > 0 ? (currentWaypointIndex + 1) % n : 0;
    isDrifting = false;
    isMovingTowardsWaypoint = true;
}

void WaypointFollower::reflect(Reflect<WaypointFollower>& r) {
    r.field("waypoints", &WaypointFollower::waypoints)
        .field("moveSpeed", &WaypointFollower::moveSpeed)
        .field("driftIntensity", &WaypointFollower::driftIntensity)
        .field("waypointThreshold", &WaypointFollower::waypointThreshold)
        .field("waitTimeAtWaypoint", &WaypointFollower::waitTimeAtWaypoint)
        .field("currentWaypointIndex", &WaypointFollower::currentWaypointIndex)
        .field("isDrifting", &WaypointFollower::isDrifting)
        .field("isMovingTowardsWaypoint", &WaypointFollower::isMovingTowardsWaypoint);
}

}  // namespace zandori::game
