#include "engine/PhysicsSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/World.hpp"
#include "engine/physics/Prefetch.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori {

namespace {
constexpr int kMaxTriggersPerObject = 255;

physics::Shape shapeOf(const Collider& c) {
    physics::Shape s;
    s.center = c.center();
    if (c.shape() == Collider::Shape::Box) {
        s.kind = physics::ShapeKind::Box;
        s.halfExtents = glm::abs(static_cast<const BoxCollider&>(c).size()) * 0.5f;
    } else {
        s.kind = physics::ShapeKind::Sphere;
        s.radius = std::abs(static_cast<const SphereCollider&>(c).radius());
    }
    return s;
}

bool isPhysical(const Component& c) { return dynamic_cast<const Collider*>(&c) || dynamic_cast<const Rigidbody*>(&c); }
}  // namespace

struct PhysicsSystem::Body {
    // What the sync of a moving body reads every step comes first, on the
    // first cache lines; what a rebuild or an event needs comes after.
    physics::BodyId solid;
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;  // the object's, while it has a body or volume
    bool builtWithRb = false;
    bool builtKinematic = false;
    bool dirty = true;
    bool moving = false;   // listed in moving_: built with a rigid body
    bool doomed = false;   // its object is gone
    bool queued = false;   // listed in pending_
    bool gameMoved = false;  // a moving body's transform was set by the game since the last look
    bool held = false;       // heldVelocity or heldAngularVelocity is set
    bool gravity = true;
    float mass = 1;
    uint64_t poseVersion = ~0ull;  // of the transform when pos and rot were taken
    Vec3 vel{0}, angVel{0};
    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    // The rotation the simulation last handed to the transform, as it came
    // (the transform keeps it normalised), while the transform has it.
    Quat handedRotation{1, 0, 0, 0};
    bool handedTurn = false;
    HeapVector<std::pair<Collider*, physics::BodyId>> triggers;
    // Set by holdVelocity and holdAngularVelocity: what the body is made to do every step.
    std::optional<Vec3> heldVelocity, heldAngularVelocity;
    Ref<GameObject> obj;
    uint64_t key = 0;
    uint64_t seq = 0;  // creation order
    HeapVector<Collider*> solidColliders;
    Vec3 scale{1};
};

PhysicsSystem::PhysicsSystem(World& world) : world_(world), sim_(std::make_unique<physics::PhysicsWorld>()) {
    // The built-in layers; scenes add their own names after these.
    layers_ = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
}

PhysicsSystem::~PhysicsSystem() = default;

int PhysicsSystem::findLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!name.empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

int PhysicsSystem::layer(std::string_view name) {
    if (int l = findLayer(name); l >= 0) return l;
    if (layers_.size() >= 32) return -1;
    layers_.emplace_back(name);
    return static_cast<int>(layers_.size() - 1);
}

std::string PhysicsSystem::layerName(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layers_.size() ? layers_[static_cast<size_t>(layer)] : "";
}

void PhysicsSystem::markDirty(GameObject& obj) {
    const uint64_t key = obj.handleSerial();
    auto& b = bodies_[key];
    if (!b) {
        b = bodyPool_.makeOwned();
        b->obj = Ref<GameObject>(obj);
        b->key = key;
        b->seq = nextSeq_++;
    }
    b->dirty = true;
    queue(*b);
}

void PhysicsSystem::queue(Body& b) {
    if (b.queued) return;
    b.queued = true;
    pending_.push_back(&b);
}

void PhysicsSystem::setMoving(Body& b, bool moving) {
    if (b.moving == moving) return;
    b.moving = moving;
    auto at = std::lower_bound(moving_.begin(), moving_.end(), b.seq,
                               [](const Body* x, uint64_t seq) { return x->seq < seq; });
    if (moving)
        moving_.insert(at, &b);
    else if (at != moving_.end() && *at == &b)
        moving_.erase(at);
}

void PhysicsSystem::onComponentAdded(Component& c) {
    if (isPhysical(c)) markDirty(c.gameObject());
}

void PhysicsSystem::onComponentChanged(Component& c) {
    if (!isPhysical(c)) return;
    if (auto it = bodies_.find(c.gameObject().handleSerial()); it != bodies_.end()) {
        it->second->dirty = true;
        queue(*it->second);
    }
}

void PhysicsSystem::onComponentRemoved(Component& c) {
    if (!isPhysical(c)) return;
    auto it = bodies_.find(c.gameObject().handleSerial());
    if (it == bodies_.end()) return;
    Body& b = *it->second;
    // Take the bodies out now: nothing may keep pointing at a component being deleted.
    if (b.solid) sim_->remove(b.solid);
    for (auto& [col, id] : b.triggers) sim_->remove(id);
    b.solid = {};
    b.triggers.clear();
    b.solidColliders.clear();
    b.rb = nullptr;
    b.transform = nullptr;
    b.dirty = true;
    // The body of a destroyed object goes with the next step, once its last
    // events are out; a component removed from a living one is still listed
    // on it, and its rebuild skips it.
    if (c.gameObject().destroyed()) {
        doom(b);
    } else {
        queue(b);
    }
}

void PhysicsSystem::doom(Body& b) {
    if (b.doomed) return;
    b.doomed = true;
    doomed_.push_back(&b);
}

void PhysicsSystem::onActiveChanged(GameObject& obj) {
    if (auto it = bodies_.find(obj.handleSerial()); it != bodies_.end()) {
        it->second->dirty = true;
        queue(*it->second);
    }
}

void PhysicsSystem::onMoved(GameObject& obj) {
    // Only the part of the hierarchy that holds bodies is walked. A body the
    // simulation moves is looked at again only once the game has moved it; the
    // one being carried along now is moved by the simulation itself.
    walk_.assign(1, &obj.transform());
    while (!walk_.empty()) {
        Transform* t = walk_.back();
        walk_.pop_back();
        if (t != carrying_)
            if (auto it = bodies_.find(t->gameObject().handleSerial()); it != bodies_.end()) {
                if (it->second->moving)
                    it->second->gameMoved = true;
                else
                    queue(*it->second);
            }
        for (Transform* child : t->children())
            if (child->watchedForPhysics()) walk_.push_back(child);
    }
}

void PhysicsSystem::onTeleported(GameObject& obj) {
    if (auto it = bodies_.find(obj.handleSerial()); it != bodies_.end()) {
        it->second->gameMoved = true;
        syncIn(*it->second);
    }
}

PhysicsSystem::Body* PhysicsSystem::bodyOf(uint64_t user) {
    auto it = bodies_.find(user >> 8);
    return it == bodies_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::rebuild(Body& b) {
    build(b);
    setMoving(b, b.builtWithRb && b.solid);
    // Every body follows its transform when the game moves it: the
    // transform, and every one above it, says when it changes.
    if (b.transform && (b.solid || !b.triggers.empty())) b.transform->watchForPhysics();
}

void PhysicsSystem::build(Body& b) {
    b.dirty = false;
    if (b.solid) sim_->remove(b.solid);
    for (auto& [col, id] : b.triggers) sim_->remove(id);
    b.solid = {};
    b.triggers.clear();
    b.solidColliders.clear();
    b.rb = nullptr;
    b.transform = nullptr;
    GameObject* obj = b.obj.get();
    if (!obj) return;
    std::vector<Collider*> colliders;
    for (const auto& c : obj->components()) {
        if (c->destroyed()) continue;
        if (auto* col = dynamic_cast<Collider*>(c.get())) colliders.push_back(col);
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !b.rb) b.rb = rb;
    }
    if (!obj->activeInHierarchy()) return;
    Transform& t = obj->transform();
    const physics::Pose pose{t.position(), t.rotation()};
    b.transform = &t;
    b.pos = pose.position;
    b.rot = pose.rotation;
    b.poseVersion = t.hierarchyVersion();
    b.gameMoved = false;
    b.handedTurn = false;
    b.scale = t.lossyScale();
    physics::BodyDesc desc;
    desc.scale = b.scale;
    desc.layer = obj->layer();
    desc.user = b.key << 8;
    for (Collider* col : colliders) {
        if (!col->isActiveAndEnabled()) continue;
        if (col->isTrigger()) {
            if (b.triggers.size() >= kMaxTriggersPerObject) continue;
            physics::TriggerDesc td{shapeOf(*col), b.scale, obj->layer(), (b.key << 8) | (b.triggers.size() + 1)};
            b.triggers.emplace_back(col, sim_->addTrigger(td, pose));
        } else {
            desc.shapes.push_back(shapeOf(*col));
            b.solidColliders.push_back(col);
        }
    }
    b.builtWithRb = b.rb && b.rb->isActiveAndEnabled();
    if (b.builtWithRb) {
        desc.motion = b.rb->isKinematic ? physics::Motion::Kinematic : physics::Motion::Dynamic;
        desc.mass = b.rb->mass;
        desc.useGravity = b.rb->useGravity;
        b.builtKinematic = b.rb->isKinematic;
    } else if (desc.shapes.empty()) {
        return;
    }
    b.solid = sim_->addBody(desc, pose);
    if (b.builtWithRb) {
        sim_->setVelocity(b.solid, b.rb->velocity);
        sim_->setAngularVelocity(b.solid, b.rb->angularVelocity);
        b.vel = b.rb->velocity;
        b.angVel = b.rb->angularVelocity;
        b.gravity = b.rb->useGravity;
        b.mass = b.rb->mass;
        applyHold(b);
    }
}

// Before a step: anything the game changed since the last step reaches the
// simulation. A moving body whose object stands as it was built (nothing
// about it changed, which would have marked it dirty) is read through what
// its record holds, without a look-up: its rigid body's plain fields every
// step, its transform only once the game has moved it.
void PhysicsSystem::syncIn(Body& b) {
    const bool standing = b.moving && !b.dirty && b.transform && b.rb;
    if (b.doomed) return;
    if (!standing) {
        if (!b.obj.get()) {
            doom(b);
            return;
        }
        if (b.dirty) {
            rebuild(b);
            return;
        }
    }
    // Adding, removing, enabling or changing a collider or rigid body marks
    // its body dirty as it happens; only a moving body's isKinematic is a
    // plain field the game may write, so a moving body looks at it.
    if (b.moving && b.rb && b.rb->isKinematic != b.builtKinematic) {
        b.dirty = true;
        rebuild(b);
        return;
    }
    if ((!b.moving || b.gameMoved) && b.transform) {
        b.gameMoved = false;
        // Only a transform that changed since the last look can have moved.
        const uint64_t version = b.transform->hierarchyVersion();
        if (version != b.poseVersion) {
            b.poseVersion = version;
            b.handedTurn = false;  // the game moved it: its turn is the game's now
            Vec3 p;
            Quat q;
            b.transform->worldPose(&p, &q, nullptr);
            if (p != b.pos || q != b.rot) {
                const physics::Pose pose{p, q};
                if (b.solid) sim_->setPose(b.solid, pose);
                for (auto& [col, id] : b.triggers) sim_->setPose(id, pose);
                b.pos = p;
                b.rot = q;
            }
        }
    }
    if (b.rb && b.builtWithRb && b.solid) {
        if (b.rb->velocity != b.vel) sim_->setVelocity(b.solid, b.vel = b.rb->velocity);
        if (b.rb->angularVelocity != b.angVel) sim_->setAngularVelocity(b.solid, b.angVel = b.rb->angularVelocity);
        if (b.rb->useGravity != b.gravity) sim_->setUseGravity(b.solid, b.gravity = b.rb->useGravity);
        if (b.rb->mass != b.mass) sim_->setMass(b.solid, b.mass = b.rb->mass);
        applyHold(b);
    }
}

// After a step: moving bodies carry their objects along. The transform is
// set by the simulation here, which its watch need not report.
void PhysicsSystem::syncOut(Body& b) {
    if (!b.solid || !b.builtWithRb || !b.transform) return;
    const physics::PhysicsWorld::State state = sim_->state(b.solid);
    Transform& t = *b.transform;
    carrying_ = &t;
    // A root whose turn is the one handed to it last time, untouched since,
    // needs only its new place: its rotation and world turn would come out
    // of the same sums as before (two square roots a body a step saved).
    const bool sameTurn = b.handedTurn && !t.parent() && !b.gameMoved &&
                          std::memcmp(&b.handedRotation, &state.pose.rotation, sizeof(Quat)) == 0;
    if (sameTurn) {
        t.setPosition(state.pose.position);
        t.worldPose(&b.pos, nullptr, nullptr);
    } else {
        t.setPositionAndRotation(state.pose.position, state.pose.rotation);
        t.worldPose(&b.pos, &b.rot, nullptr);
        b.handedRotation = state.pose.rotation;
        b.handedTurn = true;
    }
    carrying_ = nullptr;
    b.poseVersion = t.hierarchyVersion();
    for (auto& [col, id] : b.triggers) sim_->setPose(id, {b.pos, b.rot});
    b.vel = b.rb->velocity = state.velocity;
    b.angVel = b.rb->angularVelocity = state.angularVelocity;
}

// The walks over every moving body ask for a record sixteen on, and for what
// it points at (the rigid body's fields, the transform, the simulation's
// record) eight on, so that in a large scene they wait on memory less.
void PhysicsSystem::prefetchAhead(const std::vector<Body*>& bodies, size_t i) const {
    if (i + 16 < bodies.size()) physics::prefetchLines(bodies[i + 16], 4);
    if (i + 8 < bodies.size()) {
        const Body* ahead = bodies[i + 8];
        physics::prefetchLines(ahead->rb, 2);
        physics::prefetchLines(ahead->transform, 2);
        sim_->prefetchState(ahead->solid);
    }
}

void PhysicsSystem::syncAll() {
    // The moving bodies and the ones told of, each once, in creation order
    // (a copy: a rebuild may change the list of moving bodies).
    if (pending_.empty()) {
        candidates_.assign(moving_.begin(), moving_.end());
    } else {
        const auto earlier = [](const Body* a, const Body* b) { return a->seq < b->seq; };
        std::sort(pending_.begin(), pending_.end(), earlier);
        candidates_.clear();
        std::merge(moving_.begin(), moving_.end(), pending_.begin(), pending_.end(), std::back_inserter(candidates_),
                   earlier);
        for (Body* b : pending_) b->queued = false;
        pending_.clear();
    }
    const Body* last = nullptr;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        prefetchAhead(candidates_, i);
        Body* b = candidates_[i];
        if (b == last) continue;
        last = b;
        syncIn(*b);
    }
}

void PhysicsSystem::step(float dt) {
    syncAll();
    sim_->step(dt);
    notePairLimit();
    // Indexing: carrying an object along may tell of bodies below it, never
    // adds a moving one.
    for (size_t i = 0; i < moving_.size(); ++i) {
        prefetchAhead(moving_, i);
        syncOut(*moving_[i]);
    }
    deliver();
    sweep();
}

// A heap of overlapping bodies reaching the pair limit is said once, when it
// begins; it has ended once half the pairs have parted.
void PhysicsSystem::notePairLimit() {
    if (sim_->refusedPairs() > 0) {
        if (!refusingPairs_)
            world_.log().error("physics: " + std::to_string(sim_->pairLimit()) +
                               " pairs of overlapping bodies, the most the world keeps: new pairs are refused "
                               "(their bodies pass through each other) until some part");
        refusingPairs_ = true;
    } else if (sim_->pairCount() < sim_->pairLimit() / 2) {
        refusingPairs_ = false;
    }
}

// Bodies of destroyed objects go once their last events are out.
void PhysicsSystem::sweep() {
    if (doomed_.empty()) return;
    for (Body* b : doomed_) {
        if (b->solid) sim_->remove(b->solid);
        for (auto& [col, id] : b->triggers) sim_->remove(id);
        b->solid = {};
        b->triggers.clear();
    }
    std::erase_if(moving_, [](const Body* b) { return b->doomed; });
    std::erase_if(pending_, [](const Body* b) { return b->doomed; });
    if (doomed_.size() == bodies_.size()) {
        bodies_.clear();  // a scene left whole: no look-up a body
    } else {
        for (Body* b : doomed_) bodies_.erase(b->key);
    }
    doomed_.clear();
}

namespace {
template <class Fn>
void eachActiveComponent(World& world, GameObject& obj, const char* what, Fn&& fn) {
    // Hooks may add or remove components: walk a snapshot of handles.
    std::vector<Ref<Component>> targets;
    for (const auto& c : obj.components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            fn(*c);
        } catch (const std::exception& e) {
            world.reportError(*c, what, e);
        }
    }
}
}  // namespace

// The low byte of a user value says which of the body's colliders: 0 its solid
// shape, N its N-th trigger.
Collider* PhysicsSystem::colliderOf(const Body& b, uint64_t user) {
    const uint64_t t = user & 0xff;
    if (t == 0) return b.solidColliders.empty() ? nullptr : b.solidColliders.front();
    return t <= b.triggers.size() ? b.triggers[t - 1].first : nullptr;
}

void PhysicsSystem::deliver() {
    // Copy: hooks may move, build or remove bodies.
    const auto triggers = sim_->triggerEvents();
    for (const auto& e : triggers) {
        Body* tb = bodyOf(e.triggerUser);
        Body* ob = bodyOf(e.otherUser);
        if (!tb || !ob) continue;
        // As on the platform the game was made for: a trigger speaks only when a
        // rigid body takes part, so level geometry resting in a volume is silent.
        if (!tb->builtWithRb && !ob->builtWithRb) continue;
        Ref<Collider> tc(colliderOf(*tb, e.triggerUser));
        Ref<Collider> oc(colliderOf(*ob, e.otherUser));
        const bool enter = e.kind == physics::TriggerEvent::Enter;
        const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
        GameObject* tobj = tb->obj.get();
        GameObject* oobj = ob->obj.get();
        if (tobj && oc.get())
            eachActiveComponent(world_, *tobj, what, [&](Component& c) {
                if (Collider* other = oc.get()) enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
            });
        if (oobj && tc.get())
            eachActiveComponent(world_, *oobj, what, [&](Component& c) {
                if (Collider* other = tc.get()) enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
            });
    }
    auto sendCollisions = [&](const std::vector<physics::CollisionEvent>& events, bool enter) {
        const char* what = enter ? "OnCollisionEnter" : "OnCollisionExit";
        for (const auto& e : events) {
            Body* a = bodyOf(e.userA);
            Body* b = bodyOf(e.userB);
            if (!a || !b) continue;
            GameObject* ao = a->obj.get();
            GameObject* bo = b->obj.get();
            if (!ao || !bo) continue;
            Collision forA{bo, colliderOf(*b, e.userB), b->builtWithRb ? b->rb : nullptr, e.relativeVelocity, {}};
            Collision forB{ao, colliderOf(*a, e.userA), a->builtWithRb ? a->rb : nullptr, -e.relativeVelocity, {}};
            for (const auto& p : e.contacts) {
                forA.contacts.push_back({p.point, p.normal, p.separation});
                forB.contacts.push_back({p.point, -p.normal, p.separation});
            }
            eachActiveComponent(world_, *ao, what, [&](Component& c) {
                enter ? c.OnCollisionEnter(forA) : c.OnCollisionExit(forA);
            });
            if (GameObject* bo2 = b->obj.get())
                eachActiveComponent(world_, *bo2, what, [&](Component& c) {
                    enter ? c.OnCollisionEnter(forB) : c.OnCollisionExit(forB);
                });
        }
    };
    sendCollisions(sim_->collisionEvents(), true);
    sendCollisions(sim_->collisionExitEvents(), false);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 bool hitTriggers) {
    syncAll();  // a ray sees the scene as it is now, not as of the last step
    auto hit = sim_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
    if (!hit) return std::nullopt;
    Body* b = bodyOf(hit->user);
    RaycastHit out{hit->point, hit->normal, hit->distance, nullptr, nullptr};
    if (b) {
        out.gameObject = b->obj.get();
        out.collider = colliderOf(*b, hit->user);
    }
    return out;
}

void PhysicsSystem::setVelocity(Rigidbody& rb, Vec3 v) {
    rb.velocity = v;
    auto it = bodies_.find(rb.gameObject().handleSerial());
    if (it != bodies_.end() && it->second->solid && it->second->builtWithRb) {
        sim_->setVelocity(it->second->solid, v);
        it->second->vel = v;
    }
}

// A held velocity is given to the body before every step, and the simulation
// does the rest: the body stays solid, so walls stop it and it reports what it
// meets, while nothing of its own moves it (no gravity, no wheels, no turn from
// a contact; PhysicsWorld::setDriven). After the step it has the velocity the
// step left it, which in free space is the one held.
void PhysicsSystem::applyHold(Body& b) {
    if (!b.held || !b.solid || !b.builtWithRb) return;
    if (b.heldVelocity) {
        sim_->setDriven(b.solid, true);
        sim_->setVelocity(b.solid, b.vel = b.rb->velocity = *b.heldVelocity);
    }
    const Vec3 spin = b.heldAngularVelocity.value_or(Vec3{0});
    sim_->setAngularVelocity(b.solid, b.angVel = b.rb->angularVelocity = spin);
}

void PhysicsSystem::holdVelocity(Rigidbody& rb, std::optional<Vec3> velocity) { hold(rb, &velocity, nullptr); }

void PhysicsSystem::holdAngularVelocity(Rigidbody& rb, std::optional<Vec3> angular) { hold(rb, nullptr, &angular); }

void PhysicsSystem::hold(Rigidbody& rb, const std::optional<Vec3>* velocity, const std::optional<Vec3>* angular) {
    auto finite = [](const std::optional<Vec3>* v) {
        return !v || !*v || (std::isfinite((*v)->x) && std::isfinite((*v)->y) && std::isfinite((*v)->z));
    };
    if (!finite(velocity) || !finite(angular)) return;
    auto it = bodies_.find(rb.gameObject().handleSerial());
    if (it == bodies_.end()) return;
    Body& b = *it->second;
    if (velocity) b.heldVelocity = *velocity;
    if (angular) b.heldAngularVelocity = *angular;
    b.held = b.heldVelocity || b.heldAngularVelocity;
    if (b.heldVelocity) rb.velocity = *b.heldVelocity;
    if (b.heldVelocity || b.heldAngularVelocity) rb.angularVelocity = b.heldAngularVelocity.value_or(Vec3{0});
    // Let go: simulated again from the velocity it has, with its own gravity and wheels.
    if (!b.heldVelocity && b.solid) sim_->setDriven(b.solid, false);
    applyHold(b);
}

bool PhysicsSystem::motionHeld(const Rigidbody& rb) const {
    auto it = bodies_.find(rb.gameObject().handleSerial());
    return it != bodies_.end() && (it->second->heldVelocity || it->second->heldAngularVelocity);
}

physics::BodyId PhysicsSystem::bodyIdOf(const Rigidbody& rb) {
    auto it = bodies_.find(rb.gameObject().handleSerial());
    if (it == bodies_.end()) return {};
    Body& b = *it->second;
    syncIn(b);
    return b.rb == &rb && b.builtWithRb ? b.solid : physics::BodyId{};
}

void PhysicsSystem::setLayerCollision(int a, int b, bool collide) { sim_->setLayerCollision(a, b, collide); }
Vec3 PhysicsSystem::gravity() const { return sim_->gravity(); }
void PhysicsSystem::setGravity(Vec3 g) { sim_->setGravity(g); }

}  // namespace zandori
