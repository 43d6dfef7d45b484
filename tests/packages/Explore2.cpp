/*
 * Drops a car from slightly above the ground and prints its height, vertical speed and roll rate
 * while it comes to rest, once with default settings and once with drag, rolling resistance and
 * steering help set to zero.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include <cstdio>

namespace zandori {
namespace {
using vehicle::VehicleController;
class Explore2 : public game::testing::GameTest {};
TEST_F(Explore2, Rest) {
  // The second text begins with a comma because it is pasted inside the VehicleController's JSON
  // object, right after its type.
  for (const char* extra : {"", ",\"dragCoefficient\":0,\"rollingResistance\":0,\"steerHelperLinearVelStrength\":0,\"steerHelperAngularVelStrength\":0"}) {
    std::string scene = std::string(R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [2000, 1, 2000]}]},
  {"name": "Car", "position": [0, 0.75, 0], "components": [
     {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]},
     {"type": "VehicleController")") + extra + "}]}]}";
    content.scene("T", scene); useContent(); world.loadSceneNow("T");
    auto& t = object("Car").transform();
    auto& rb=component<Rigidbody>("Car");
    for (int k=0;k<150;++k){ world.frame(); if (k%3==0) printf("%d y=%.4f vy=%.3f wz=%.3f\n", k, t.position().y, rb.velocity.y, rb.angularVelocity.z);}
  }
}
}
}
