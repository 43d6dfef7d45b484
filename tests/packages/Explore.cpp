/*
 * Drives one car through a scripted session and prints its figures for reading; the test body
 * makes no checks of its own. The phases run in order on the same car, and each begins with the
 * speed and heading left by the one before: settling, full throttle, braking, steering, then a
 * turn with Space held.
 */
#include "game/GameTestSupport.hpp"
#include "engine/Physics.hpp"
#include "packages/vehicle/VehicleController.hpp"
#include <cstdio>

namespace zandori {
namespace {
using vehicle::VehicleController;
// The car's box is 1 high and centred at 0.6, so it starts 0.1 above the ground's top at 0.
const char* kTrack = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [2000, 1, 2000]}]},
  {"name": "Car", "position": [0, 0.6, 0], "components": [
     {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]},
     {"type": "VehicleController"}]}
]})";
class Explore : public game::testing::GameTest {};
TEST_F(Explore, Drive) {
    loadScene("T", kTrack);
    auto& car = component<VehicleController>("Car");
    auto& t = object("Car").transform();
    // Ten samples a quarter of a second apart cover the first 2.5 seconds, while the car drops and
    // settles.
    for (int k=0;k<10;++k){ world.advance(0.25); auto e=t.eulerAngles(); auto& rb=component<Rigidbody>("Car"); printf("  t=%.2f y=%.4f e=(%.2f %.2f %.2f) v=(%.3f %.3f %.3f) w=(%.3f %.3f %.3f)\n", 0.25*(k+1), t.position().y, e.x,e.y,e.z, rb.velocity.x,rb.velocity.y,rb.velocity.z, rb.angularVelocity.x,rb.angularVelocity.y,rb.angularVelocity.z);}
    printf("settled y=%.3f speed=%.2f\n", t.position().y, car.speed);
    for (size_t i=0;i<car.wheelCount();++i){auto p=car.wheelPose(i); printf(" wheel %zu %.2f %.2f %.2f g=%d\n",i,p.position.x,p.position.y,p.position.z,p.grounded);}
    world.input().setAxis("Vertical", 1);
    for (int s=1;s<=8;++s){ world.advance(1); printf("t=%d speed=%.1f z=%.1f y=%.2f\n", s, car.speed, t.position().z, t.position().y);}
    world.input().setAxis("Vertical", 0);
    // brake from current
    world.input().setAxis("Vertical", -1);
    float z0=t.position().z;
    // Ends once the speed is down to 0.5, or after 600 frames, so a car that does not stop cannot
    // hang this phase.
    for (int i=0;i<600 && car.speed>0.5f; ++i) world.frame();
    printf("stopped after %.1f m speed=%.2f\n", t.position().z-z0, car.speed);
    world.input().setAxis("Vertical", 0);
    world.advance(1);
    // steer at ~30
    world.input().setAxis("Vertical", 1);
    while (car.speed < 30) world.frame();
    world.input().setAxis("Vertical", 0.3f);
    world.input().setAxis("Horizontal", 1);
    float y0 = t.eulerAngles().y;
    world.advance(1);
    printf("steer: yaw %.1f -> %.1f speed %.1f\n", y0, t.eulerAngles().y, car.speed);
    world.input().setAxis("Horizontal", 0);
    world.input().setAxis("Vertical", 1);
    while (car.speed < 60) world.frame();
    world.input().setAxis("Vertical", 0);
    world.input().setAxis("Horizontal", 1);
    world.input().pressKey("Space");
    bool drift=false;
    // Drift is gathered on all 120 frames but printed on every tenth, so a short drift between two
    // printed lines still shows in the final figure. Space is not released, so it stays down
    // throughout.
    for (int i=0;i<120;++i){ world.frame(); drift = drift || car.isDrifting; if(i%10==0) printf(" hb i=%d speed %.1f slip %.1f drift %d yaw %.1f\n", i, car.speed, VehicleController::SlipAngle(component<Rigidbody>("Car").velocity, t.forward()), car.isDrifting, t.eulerAngles().y);}
    printf("drift seen %d\n", drift);
}
}
}
