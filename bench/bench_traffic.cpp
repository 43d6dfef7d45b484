// A street scene as the free-driving mode has it: 50 traffic cars with
// spinning wheels and trigger volumes driving their lanes, 10 waypoint cars
// lapping a loop with hairpins, and the player's car driving up the oncoming
// lane, knocking traffic back as it goes. One iteration is 60 seconds of game
// time, headless.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "BenchScene.hpp"
#include "engine/World.hpp"
#include "game/GameTypes.hpp"
#include "game/traffic/WaypointFollower.hpp"

namespace {

using namespace zandori;

constexpr int kTraffic = 50;
constexpr int kFollowers = 10;
constexpr int kWaypoints = 10;

std::string vec(float x, float y, float z) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

std::string trafficCar(int i) {
    // Five lanes, ten cars each, alternately towards +z and -z.
    const int lane = i % 5;
    const bool up = lane % 2 == 0;
    const float x = -20.f + 8.f * static_cast<float>(lane);
    const float z = 40.f * static_cast<float>(i / 5) + (up ? 0.f : 20.f);
    const std::string name = "Car" + std::to_string(i);
    std::string wheels, refs;
    const char* wn[] = {"FL", "FR", "RL", "RR"};
    for (int w = 0; w < 4; ++w) {
        wheels += std::string(w ? "," : "") + R"({"name": ")" + wn[w] + R"(", "position": )" +
                  vec(w % 2 ? 0.9f : -0.9f, -0.35f, w < 2 ? 1.35f : -1.35f) + R"(, "children": [{"name": "Tyre",
             "rotation": [0, 0, 90], "components": [{"type": "Renderer", "mesh": "Cylinder", "meshSize": [0.7, 0.3, 0.7]}]}]})";
        refs += std::string(w ? "," : "") + "\"Traffic/" + name + "/" + wn[w] + "\"";
    }
    return R"({"name": ")" + name + R"(", "position": )" + vec(x, 0.7f, z) + R"(, "rotation": [0, )" +
           (up ? "0" : "180") + R"(, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 1.2, 4.4], "center": [0, 0.1, 0]},
        {"type": "SimpleTrafficCar", "speed": )" + std::to_string(8 + lane) + R"(, "wheels": [)" + refs + R"(]}],
      "children": [{"name": "Body", "components": [{"type": "Renderer", "meshSize": [1.9, 0.7, 4.2]}]}, )" +
           wheels + "]}";
}

std::string followers() {
    // A loop of ten waypoints with a hairpin at each end; each car starts on its own waypoint.
    const float pts[kWaypoints][2] = {{40, 40}, {40, 145}, {40, 250}, {48.3f, 256.8f}, {58.9f, 254.8f},
                                      {64, 245.3f}, {64, 140.3f}, {64, 35.3f}, {55.7f, 28.5f}, {45.1f, 30.5f}};
    std::string s = R"({"name": "Loop", "children": [)";
    for (int i = 0; i < kWaypoints; ++i)
        s += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "position": )" +
             vec(pts[i][0], 0.7f, pts[i][1]) + "}";
    s += "]}";
    for (int c = 0; c < kFollowers; ++c) {
        std::string refs;
        for (int k = 0; k < kWaypoints; ++k)
            refs += std::string(k ? "," : "") + "\"Loop/P" + std::to_string((c + k) % kWaypoints) + "\"";
        s += R"(, {"name": "Pace)" + std::to_string(c) + R"(", "position": )" + vec(pts[c][0], 0.7f, pts[c][1]) +
             R"(, "components": [{"type": "Renderer", "mesh": "Car", "meshSize": [2, 1.4, 4.2]},
             {"type": "WaypointFollower", "waypoints": [)" + refs + R"(], "moveSpeed": 10, "driftIntensity": 0.5,
              "waitTimeAtWaypoint": 0.5}]})";
    }
    return s;
}

std::string trafficScene() {
    std::string s = R"({"scene": "BenchTraffic", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10], "components": [{"type": "Camera"}]},
  {"name": "Ground", "position": [0, -0.5, 500], "components": [{"type": "BoxCollider", "size": [4000, 1, 4000]}]},
  {"name": "Traffic", "children": [)";
    for (int i = 0; i < kTraffic; ++i) s += (i ? ",\n" : "") + trafficCar(i);
    s += "]},\n" + followers() + R"(,
  {"name": "Player", "tag": "Player", "position": [-12, 0.5, -30], "components": [
    {"type": "Rigidbody", "mass": 1200, "useGravity": false, "velocity": [0, 0, 15]},
    {"type": "BoxCollider", "size": [2, 1, 4]}]}
]})";
    return s;
}

void BM_TrafficScene(benchmark::State& state) {
    game::registerGameTypes();
    const bench::TempScene scene("BenchTraffic", trafficScene());
    double knockedBack = 0, arrivals = 0, errors = 0;
    bench::playScene(
        state, scene, 60, [](World& world) { world.loadSceneNow("BenchTraffic"); },
        [&](World& world) {
            // What the minute did: traffic sent back by the player's car (a car
            // that only drove is where its speed put it), and waypoints reached.
            knockedBack = arrivals = 0;
            for (int i = 0; i < kTraffic; ++i) {
                const int lane = i % 5;
                const bool up = lane % 2 == 0;
                const float start = 40.f * static_cast<float>(i / 5) + (up ? 0.f : 20.f);
                const float drove = (up ? 1.f : -1.f) * static_cast<float>(8 + lane) * 60.f;
                const Vec3 p = world.findPath("Traffic/Car" + std::to_string(i))->transform().position();
                knockedBack += std::abs(p.z - (start + drove)) > 100;
            }
            for (int c = 0; c < kFollowers; ++c) {
                auto* f = world.findPath("Pace" + std::to_string(c))->GetComponent<game::WaypointFollower>();
                arrivals += f->currentWaypointIndex;
            }
            errors = static_cast<double>(bench::errorLines(world));
        });
    state.counters["knockedBack"] = knockedBack;
    state.counters["waypointIndexSum"] = arrivals;
    state.counters["errors"] = errors;
}
BENCHMARK(BM_TrafficScene)->Name("BM_TrafficScene/60s")->Unit(benchmark::kMillisecond);

}  // namespace
