#pragma once
// Which slots are in Bullet's world: bodies and volumes going in (in one go
// before the next step or ray), coming out, and the lists of moving ones.
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/Bodies.hpp"
#include "engine/physics/Integration.hpp"

namespace zandori::physics {

class Membership {
public:
    Membership(Slots& slots, MovingWorld& world, btDbvtBroadphase& broadphase)
        : slots_(slots), world_(world), broadphase_(broadphase) {}

    /// Into the world if the slot is live and enabled; it goes into Bullet's
    /// with the next step or ray.
    void enter(Slot& s);
    void leave(Slot& s);
    /// A removed slot still in Bullet's world: it goes with the next step or
    /// ray, together with every other one removed by then, and its slot is
    /// recycled then.
    void depart(Slot& s);
    /// Takes the departed out of Bullet's world: one by one when they are
    /// few, as Bullet would, else all in one go (a scene being left).
    void flushDepartures();
    /// Every object out of Bullet's world in one go, as the world ends: the
    /// slots are left to be destroyed.
    void leaveAll();
    /// Hands every slot waiting to go in to Bullet.
    void admitArrivals();
    // Pairs are only offered to the filter when proxies start to overlap, so
    // any change to what the filter would say must drop and rebuild the
    // body's pairs. This also frees contact data that still points at an old
    // shape.
    void refilter(Slot& s);

    /// In Bullet's world now (not waiting to go in).
    static bool inBullet(const Slot& s) { return s.inWorld && !s.arriving; }
    static bool isMover(const Slot& s) { return s.inWorld && !s.trigger && s.motion != Motion::Static; }

    const std::vector<uint32_t>& movers() const { return movers_; }
    const std::vector<uint32_t>& kinematics() const { return kinematics_; }
    /// The kinematic bodies, and the dynamic ones gravity pulls: the only ones
    /// the walk before the collision stage needs.
    const BodyList& kinematicBodies() const { return kinematicBodies_; }
    const BodyList& weighedBodies() const { return weighedBodies_; }
    /// After the body's gravity changed: in or out of the pulled ones.
    void noteGravity(Slot& s);

private:
    // Keeps `movers` and `kinematics` in step with the slot; call after it
    // enters or leaves the world (a change of motion does both).
    void noteMotion(Slot& s);

    void removeFromBullet(Slot& s);

    Slots& slots_;
    MovingWorld& world_;
    btDbvtBroadphase& broadphase_;
    std::vector<uint32_t> movers_;      // slots in the world that the simulation moves, by index
    std::vector<uint32_t> kinematics_;  // the kinematic ones among them, by index
    BodyList kinematicBodies_;          // the same, with their bodies
    BodyList weighedBodies_;            // the dynamic ones among them that gravity pulls
    std::vector<uint32_t> arriving_;    // slots waiting to go into Bullet's world, in the order they came
    std::vector<uint32_t> departing_;   // removed slots waiting to leave it, in the order they went
};

}  // namespace zandori::physics
