// Cars on a track: N default cars (1000 kg, four ray-cast wheels) driving in
// circles at full lock on a gently rolling ground mesh of 20 000 triangles. One iteration
// is one frame of exactly one fixed physics step (0.02 s): the cars' own step
// (input, aids, wheel controls), the simulation with its suspension rays, and
// the engine's syncing of bodies and objects.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Physics.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/GameTypes.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace {

using namespace zandori;

constexpr int kCells = 100;
constexpr float kCell = 4;  // metres: a 400 m square
constexpr float kStep = 0.02f;

float groundHeight(float x, float z) { return 0.3f * std::sin(x / 40.f) * std::cos(z / 35.f); }

std::shared_ptr<physics::TriangleMesh> track() {
    auto mesh = std::make_shared<physics::TriangleMesh>();
    const float half = kCells * kCell / 2;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            const float x = -half + kCell * static_cast<float>(i), z = -half + kCell * static_cast<float>(j);
            mesh->vertices.push_back({x, groundHeight(x, z), z});
        }
    auto at = [](int i, int j) { return static_cast<uint32_t>(j * (kCells + 1) + i); };
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i)
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1),
                                                       at(i + 1, j)});
    return mesh;
}

Vec3 startOf(int i) { return {-150.f + 40.f * static_cast<float>(i % 8), 0, -150.f + 60.f * static_cast<float>(i / 8)}; }

void place(GameObject& car, int i) {
    const Vec3 p = startOf(i);
    car.transform().setPosition({p.x, groundHeight(p.x, p.z) + 0.75f, p.z});
    car.transform().setRotation(Quat{1, 0, 0, 0});
    auto* rb = car.GetComponent<Rigidbody>();
    rb->velocity = Vec3{0};
    rb->angularVelocity = Vec3{0};
    car.world().physics().onTeleported(car);
}

void BM_VehicleStep(benchmark::State& state) {
    game::registerGameTypes();
    World world;
    physics::BodyDesc ground;
    physics::Shape shape;
    shape.kind = physics::ShapeKind::Mesh;
    shape.mesh = track();
    ground.shapes = {shape};
    world.physics().simulation().addBody(ground, {});

    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> cars;
    for (int i = 0; i < n; ++i) {
        GameObject& car = world.createObject("Car" + std::to_string(i));
        car.AddComponent<Rigidbody>().mass = 1000;
        car.AddComponent<BoxCollider>().setSize(Vec3{2, 1, 4});
        car.AddComponent<vehicle::VehicleController>();
        place(car, i);
        cars.push_back(&car);
    }
    // Full lock and a little throttle: every car circles within a few tens of
    // metres of its start for the whole stretch, whatever its wheels (more
    // throttle takes a car whose lock narrows with speed off the mesh's edge,
    // where it falls and its rays find nothing).
    world.input().setAxis("Vertical", 0.3f);
    world.input().setAxis("Horizontal", 1.0f);
    for (int i = 0; i < 100; ++i) world.frame(kStep);  // off the line and turning

    int64_t frames = 0;
    for (auto _ : state) {
        world.frame(kStep);
        // Back to the start now and then, so every stretch drives the same.
        if (++frames % 1500 == 0) {
            state.PauseTiming();
            for (int i = 0; i < n; ++i) place(*cars[static_cast<size_t>(i)], i);
            for (int i = 0; i < 100; ++i) world.frame(kStep);
            state.ResumeTiming();
        }
    }
    float fastest = 0;
    for (GameObject* c : cars) fastest = std::max(fastest, c->GetComponent<vehicle::VehicleController>()->speed);
    state.counters["km/h"] = fastest;
}
BENCHMARK(BM_VehicleStep)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
