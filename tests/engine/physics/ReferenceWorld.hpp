#pragma once
// A plain Bullet world made as a copy of a PhysicsWorld's, to be stepped
// beside it: Bullet's own dispatcher, islands, solver, integration and sleep
// rule, and (when asked) its own broadphase, with only the settings the engine
// gives every world and body: moving bodies never sleep, kinematic bodies
// move by the velocity they are given, still boxes are not refreshed, a moving
// body's box is refreshed after the step, and the engine's pair rules filter
// the pairs. What the layer does its own way must come out as this world does
// it (docs/physics.md, "Tests").
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Scenes.hpp"
#include "engine/physics/Broadphase.hpp"
#include "engine/physics/Convert.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori::physics::scenes {

class ReferenceWorld final : public Controls {
public:
    enum class Tree { Ours, Bullets };

    /// Copies every body of `ours` as it goes into Bullet's world (call
    /// before its first step): the same shapes, settings, order and ids.
    ReferenceWorld(PhysicsWorld& ours, const Scene& scene, Tree tree) : ours_(ours), scene_(scene) {
        ours.raycast({0, 1e5f, 0}, {0, 1, 0}, 1);  // a ray hands every waiting body to Bullet
        btDiscreteDynamicsWorld& theirs = bulletWorldOf(ours);
        pairs_.setOverlapFilterCallback(theirs.getPairCache()->getOverlapFilterCallback());
        if (tree == Tree::Ours) {
            broadphase_ = std::make_unique<MovingBroadphase>(&pairs_);
            static_cast<btDbvtBroadphase&>(*broadphase_).m_fupdates = 0;  // as the engine sets it
        } else {
            broadphase_ = std::make_unique<btDbvtBroadphase>(&pairs_);
        }
        world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, broadphase_.get(), &solver_, &config_);
        world_->setGravity(theirs.getGravity());
        world_->setForceUpdateAllAabbs(false);
        // The engine's boxes cover where a body is; Bullet's by default also
        // where it heads this step. That is part of the broadphase compared.
        world_->getDispatchInfo().m_useContinuous = tree == Tree::Bullets;
        world_->setInternalTickCallback(&ReferenceWorld::beforeTick, this, true);
        entries_.resize(scene.bodies.size());
        for (int i = 0; i < theirs.getNumCollisionObjects(); ++i) {
            const btCollisionObject& o = *theirs.getCollisionObjectArray()[i];
            admit(entries_[placeOf(o)], o);
        }
        gidOf(*broadphase_) = gidOf(*theirs.getBroadphase());
    }

    ~ReferenceWorld() {
        for (Entry& e : entries_)
            if (e.inWorld) world_->removeCollisionObject(e.object.get());
    }

    /// One step, as the engine's world steps: the bodies enabled since the
    /// last go in first, as `ours` (stepped just before) let them in.
    void step(float dt) {
        for (size_t i : arriving_) admit(entries_[i], theirs(i));
        arriving_.clear();
        gidOf(*broadphase_) = gidOf(*bulletWorldOf(ours_).getBroadphase());
        world_->stepSimulation(dt, 0, dt);
        for (Entry& e : entries_) {
            if (!e.inWorld || e.motion != Motion::Kinematic) continue;
            if (e.kinematicVelocity == glm::vec3(0.0f) && e.kinematicSpin == glm::vec3(0.0f)) continue;
            btTransform next;
            btTransformUtil::integrateTransform(e.object->getWorldTransform(), toBt(e.kinematicVelocity),
                                                toBt(e.kinematicSpin), dt, next);
            e.object->setWorldTransform(next);
            e.object->setInterpolationWorldTransform(next);
        }
        // The engine refreshes a dynamic body's box as it integrates it, in the
        // world's order, and a kinematic body's once it has moved it.
        const btAlignedObjectArray<btRigidBody*>& bodies = world_->getNonStaticRigidBodies();
        for (int i = 0; i < bodies.size(); ++i)
            if (!bodies[i]->isKinematicObject()) world_->updateSingleAabb(bodies[i]);
        for (size_t i : moversBySlot())
            if (entries_[i].inWorld && entries_[i].motion == Motion::Kinematic)
                world_->updateSingleAabb(entries_[i].object.get());
    }

    void setVelocity(size_t body, glm::vec3 v) override {
        Entry& e = entries_[body];
        if (e.motion == Motion::Dynamic) btRigidBody::upcast(e.object.get())->setLinearVelocity(toBt(v));
        if (e.motion == Motion::Kinematic) e.kinematicVelocity = v;
    }
    void setPose(size_t body, const Pose& pose) override {
        Entry& e = entries_[body];
        const btTransform t = toBt(pose);
        if (btRigidBody* rb = btRigidBody::upcast(e.object.get())) {
            rb->setCenterOfMassTransform(t);
            rb->setInterpolationWorldTransform(t);
        } else {
            e.object->setWorldTransform(t);
        }
        if (e.inWorld) world_->updateSingleAabb(e.object.get());
    }
    void setEnabled(size_t body, bool enabled) override {
        Entry& e = entries_[body];
        if (!enabled && e.inWorld) {
            world_->removeCollisionObject(e.object.get());
            e.inWorld = false;
        } else if (enabled && !e.inWorld) {
            arriving_.push_back(body);
        }
    }
    void setWheelControl(size_t, size_t, const WheelControl&) override {}

    PhysicsWorld::State state(size_t body) const {
        const Entry& e = entries_[body];
        if (!e.object) return ours_.state(scene_.bodies[body]);  // never in yet: nothing to hold it against
        const btTransform& t = e.object->getWorldTransform();
        btQuaternion q;
        t.getBasis().getRotation(q);
        PhysicsWorld::State s{{toGlm(t.getOrigin()), {q.w(), q.x(), q.y(), q.z()}}, glm::vec3(0.0f), glm::vec3(0.0f)};
        if (e.motion == Motion::Dynamic) {
            const auto* rb = btRigidBody::upcast(e.object.get());
            s.velocity = toGlm(rb->getLinearVelocity());
            s.angularVelocity = toGlm(rb->getAngularVelocity());
        } else if (e.motion == Motion::Kinematic) {
            s.velocity = e.kinematicVelocity;
            s.angularVelocity = e.kinematicSpin;
        }
        return s;
    }

    btDiscreteDynamicsWorld& world() { return *world_; }
    size_t placeOf(const btCollisionObject& o) const {
        for (size_t i = 0; i < scene_.bodies.size(); ++i)
            if (scene_.bodies[i].index == static_cast<uint32_t>(o.getUserIndex())) return i;
        return scene_.bodies.size();
    }

private:
    struct Entry {
        std::unique_ptr<btCollisionObject> object;
        Motion motion = Motion::Static;
        glm::vec3 kinematicVelocity{0.0f}, kinematicSpin{0.0f};
        bool inWorld = false;
    };

    const btCollisionObject& theirs(size_t body) const {
        const btCollisionObjectArray& all = bulletWorldOf(ours_).getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            if (static_cast<uint32_t>(all[i]->getUserIndex()) == scene_.bodies[body].index) return *all[i];
        throw std::logic_error("the body is not in the engine's Bullet world");
    }

    static int& gidOf(btBroadphaseInterface& b) { return static_cast<btDbvtBroadphase&>(b).m_gid; }

    // The same shape, place, settings and contact rules; a rigid body set up
    // in the order the engine sets up its own.
    std::unique_ptr<btCollisionObject> copyOf(const btCollisionObject& o) const {
        btCollisionShape* shape = const_cast<btCollisionShape*>(o.getCollisionShape());
        std::unique_ptr<btCollisionObject> copy;
        if (const btRigidBody* rb = btRigidBody::upcast(&o)) {
            const BodyId id = scene_.bodies[placeOf(o)];
            const bool dynamic = ours_.motion(id) == Motion::Dynamic;
            btVector3 inertia(0, 0, 0);
            if (dynamic) shape->calculateLocalInertia(ours_.mass(id), inertia);
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
            info.m_friction = rb->getFriction();
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(rb->getWorldTransform());
            body->setInterpolationWorldTransform(rb->getInterpolationWorldTransform());
            body->setMassProps(dynamic ? ours_.mass(id) : 0, inertia);
            body->setCollisionFlags(rb->getCollisionFlags());
            body->updateInertiaTensor();
            body->setFlags(rb->getFlags());
            body->setGravity(rb->getGravity());
            body->setLinearVelocity(rb->getLinearVelocity());
            body->setAngularVelocity(rb->getAngularVelocity());
            body->setCcdMotionThreshold(rb->getCcdMotionThreshold());
            body->setCcdSweptSphereRadius(rb->getCcdSweptSphereRadius());
            copy = std::move(body);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(shape);
            copy->setCollisionFlags(o.getCollisionFlags());
            copy->setWorldTransform(o.getWorldTransform());
        }
        copy->forceActivationState(o.getActivationState());
        copy->setUserIndex(o.getUserIndex());
        copy->setUserIndex3(o.getUserIndex3());
        return copy;
    }

    // In with the broadphase id `ours` gave it, its box refreshed at once if
    // it moves; a body that was not in when the copy was made is copied now.
    void admit(Entry& e, const btCollisionObject& theirs) {
        if (!e.object) {
            const BodyId id = scene_.bodies[placeOf(theirs)];
            e.object = copyOf(theirs);
            e.motion = ours_.isTrigger(id) ? Motion::Static : ours_.motion(id);
            e.kinematicVelocity = ours_.velocity(id);
            e.kinematicSpin = ours_.angularVelocity(id);
        }
        gidOf(*broadphase_) = theirs.getBroadphaseHandle()->m_uniqueId - 1;
        const int group = theirs.getBroadphaseHandle()->m_collisionFilterGroup;
        const int mask = theirs.getBroadphaseHandle()->m_collisionFilterMask;
        if (btRigidBody* rb = btRigidBody::upcast(e.object.get()))
            world_->addRigidBody(rb, group, mask);
        else
            world_->addCollisionObject(e.object.get(), group, mask);
        if (e.motion != Motion::Static) world_->updateSingleAabb(e.object.get());
        e.inWorld = true;
    }

    std::vector<size_t> moversBySlot() const {
        std::vector<size_t> movers;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].motion != Motion::Static) movers.push_back(i);
        std::sort(movers.begin(), movers.end(),
                  [this](size_t a, size_t b) { return scene_.bodies[a].index < scene_.bodies[b].index; });
        return movers;
    }

    static void beforeTick(btDynamicsWorld* w, btScalar) {
        auto* self = static_cast<ReferenceWorld*>(w->getWorldUserInfo());
        for (Entry& e : self->entries_) {
            if (!e.inWorld || e.motion != Motion::Kinematic) continue;
            auto* rb = btRigidBody::upcast(e.object.get());
            rb->setLinearVelocity(toBt(e.kinematicVelocity));
            rb->setAngularVelocity(toBt(e.kinematicSpin));
        }
    }

    PhysicsWorld& ours_;
    const Scene& scene_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btHashedOverlappingPairCache pairs_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<Entry> entries_;
    std::vector<size_t> arriving_;
};

}  // namespace zandori::physics::scenes
