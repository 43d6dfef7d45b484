#pragma once
// Ray-cast vehicles: a dynamic body carried on wheels whose suspension rays
// find the ground, pushed before the bodies move in each step. The wheels
// themselves (springs, tyres, spin) are WheelModel's.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/Bodies.hpp"
#include "engine/physics/Broadphase.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/WheelModel.hpp"

namespace zandori::physics {

// The wheels' rays: they skip triggers and the chassis, and see only what
// the chassis' layer collides with.
struct WheelRaycaster final : GroundProbe {
    WheelRaycaster(const Slots& s, btCollisionWorld& w, const PairRules& r, uint32_t c)
        : slots(s), world(w), rules(r), chassis(c) {}
    const Slots& slots;
    btCollisionWorld& world;
    const PairRules& rules;
    uint32_t chassis;

    GroundHit cast(const glm::vec3& from, const glm::vec3& to) const override;
};

struct VehicleSlot {
    uint32_t generation = 1;
    bool live = false;
    BodyId chassis;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<WheelSet> wheels;
};

/// Every vehicle of the world, by the same value-handle rules as the bodies.
class Vehicles {
public:
    Vehicles(Slots& slots, btCollisionWorld& world, const PairRules& rules)
        : slots_(slots), world_(world), rules_(rules) {}

    VehicleSlot* find(VehicleId id) {
        if (!id || id.index >= all_.size()) return nullptr;
        VehicleSlot& v = all_[id.index];
        return (v.live && v.generation == id.generation) ? &v : nullptr;
    }
    const VehicleSlot* find(VehicleId id) const { return const_cast<Vehicles*>(this)->find(id); }
    VehicleSlot& at(uint32_t index) { return all_[index]; }

    VehicleId add(BodyId chassis, const std::vector<WheelDesc>& wheels);
    void drop(VehicleSlot& v);
    void dropAll();

    // The wheels push before the bodies move, so a car at rest reads at rest:
    // its springs cancel gravity within the step instead of one step late.
    void update(btScalar dt);

    static void setControl(VehicleSlot& v, size_t wheel, const WheelControl& control);
    WheelState wheelState(const VehicleSlot& v, size_t wheel) const;
    static void reset(VehicleSlot& v);

private:
    Slots& slots_;
    btCollisionWorld& world_;
    const PairRules& rules_;
    std::vector<VehicleSlot> all_;
    std::vector<uint32_t> free_;
};

}  // namespace zandori::physics
