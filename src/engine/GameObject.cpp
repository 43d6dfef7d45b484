/*
 * Computes world poses for a hierarchy that stores just local position, rotation and scale, and
 * links objects, their components and the world together. World values are not cached here: reads
 * climb the parent chain, and world-space setters convert back through the parent's pose before
 * storing local values. Changes end in touch(), and the newest version along a chain tells whether
 * a pose may have changed. Re-parenting has to keep the child lists, the world's root list, the
 * physics marks and the active state in step. Components hold little logic of their own and hand
 * enabling, delayed calls and routines to the world.
 */
#include "engine/GameObject.hpp"

#include <algorithm>

#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"

namespace zandori {

// --- Transform ---------------------------------------------------------------

void Transform::worldPose(Vec3* position, Quat* rotation, Vec3* scale) const {
    if (!parent_) {
        // The walk below for a root, sum for sum (a root is most of what
        // physics carries along, every step).
        if (position) *position = Vec3{0} + Quat{1, 0, 0, 0} * (Vec3{1} * localPosition_);
        if (rotation) *rotation = glm::normalize(Quat{1, 0, 0, 0} * localRotation_);
        if (scale) *scale = Vec3{1} * localScale_;
        return;
    }
    // Walk down from the root once: each level costs one rotate and one multiply.
    const Transform* chain[64];
    int n = 0;
    const Transform* t = this;
    for (; t && n < 64; t = t->parent_) chain[n++] = t;
    Vec3 pos{0};
    Quat rot{1, 0, 0, 0};
    Vec3 sc{1};
    // The array holds the lowest 64 levels. In a chain of 70, t stops at the sixth level from the
    // top, and the recursive call supplies the pose of those six as the starting point. With 64 or
    // fewer, t is null and the walk starts from identity.
    if (t) t->worldPose(&pos, &rot, &sc);  // deeper than any scene goes: the rest first
    for (int i = n - 1; i >= 0; --i) {
        // Position comes first because it needs the rotation and scale of the levels above, before
        // this level's own are folded in. A parent at x = 10 with scale 2 and a child at local x =
        // 1 give 10 + 2 * 1 = 12.
        pos = pos + rot * (sc * chain[i]->localPosition_);
        rot = rot * chain[i]->localRotation_;
        sc = sc * chain[i]->localScale_;
    }
    if (position) *position = pos;
    if (rotation) *rotation = glm::normalize(rot);
    if (scale) *scale = sc;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec3 p;
    worldPose(&p, nullptr, nullptr);
    return p;
}

namespace {
// A world point in the space of a transform whose world pose is given; a
// flattened axis (scale 0) leaves that coordinate unscaled rather than infinite.
Vec3 intoSpace(Vec3 p, Vec3 pos, Quat rot, Vec3 s) {
    // Undoes worldPose in reverse order: offset, then rotation, then scale. World x = 12 under an
    // unrotated parent at 10 with scale 2 gives (12 - 10) / 2 = 1; with scale 0 it gives 2.
    const Vec3 local = glm::inverse(rot) * (p - pos);
    auto safe = [](float v) { return std::abs(v) < 1e-12f ? 1.f : v; };
    return {local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)};
}
}  // namespace

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    q = glm::normalize(q);
    if (parent_) {
        Vec3 pos, s;
        Quat rot;
        parent_->worldPose(&pos, &rot, &s);
        localPosition_ = intoSpace(p, pos, rot, s);
        // As rotation() reads it: a root's own rotation is not normalised again.
        const Quat parentRotation = parent_->parent_ ? rot : parent_->localRotation_;
        // World rotation is parent times local, so local is the parent's inverse times the wanted
        // one: 120 degrees about y under a parent turned 90 about y stores 30.
        localRotation_ = glm::normalize(glm::inverse(parentRotation) * q);
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    touch();
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    Quat r;
    worldPose(nullptr, &r, nullptr);
    return r;
}

void Transform::setRotation(Quat q) {
    q = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    touch();
}

// Multiplies the scales along the chain axis by axis and ignores rotations between levels, so a
// turned child of an unevenly scaled parent gets an approximation.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 s;
    worldPose(nullptr, nullptr, &s);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 pos, s;
    Quat rot;
    worldPose(&pos, &rot, &s);
    return pos + rot * (s * p);
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    Vec3 pos, s;
    Quat rot;
    worldPose(&pos, &rot, &s);
    return intoSpace(p, pos, rot, s);
}

// Self turns the delta by the world rotation but does not scale it, so a step of 1 is one world
// unit even under a scaled parent.
void Transform::Translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 euler, Space space) {
    const Quat r = math::fromEuler(euler);
    // Multiplying on the right turns about the object's own axes and needs no parent. The other
    // branch multiplies on the left of the world rotation, which setRotation then converts to
    // local.
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * r), touch();
    else
        setRotation(r * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * math::angleAxis(degrees, axis)), touch();
    else
        setRotation(math::angleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat q = math::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 d = target - position();
    // A target at the object's own position gives no direction to look in, so the rotation stays
    // as it was.
    if (glm::length(d) < 1e-6f) return;
    setRotation(math::lookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf walks up from the new parent, so this stops a transform from being hung under its
    // own descendant, which would make the upward loops endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    World& world = owner_->world();
    // depth() counts the new parent itself and height() counts this transform, so a parent on
    // level 3 taking a subtree of 2 levels makes 5. Reaching the limit exactly is allowed.
    if (parent && parent->depth() + height() > World::kDeepestHierarchy) {
        world.log().error("Cannot put " + owner_->path() + " under " + parent->gameObject().path() + ": it would nest " +
                          std::to_string(parent->depth() + height()) + " levels deep, and a hierarchy has at most " +
                          std::to_string(World::kDeepestHierarchy));
        return;
    }
    // Read before parent_ changes, since both walk the chain through it.
    const Vec3 pos = position();
    const Quat rot = rotation();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        world.removeRoot(*owner_);
    parent_ = parent;
    if (watched_ && parent_) {
        // watchForPhysics stops at the first marked transform, so with its own mark still set it
        // would return at once and leave the new ancestors unmarked.
        watched_ = false;  // marks the new chain above, then itself again
        watchForPhysics();
    }
    touch();
    if (parent_)
        parent_->children_.push_back(this);
    else
        world.addRoot(*owner_);
    // Has to follow the new link, because it converts into the new parent's space. Scale is not
    // compensated: local scale 1 moved under a parent of scale 2 becomes 2 in the world.
    if (worldPositionStays) setPositionAndRotation(pos, rot);
    // A root has no parent to switch it off, so it counts as having an active one.
    if (!owner_->constructing_)
        world.propagateActive(*owner_, !parent_ || parent_->gameObject().activeInHierarchy());
}

Transform& Transform::GetChild(size_t index) const {
    if (index >= children_.size())
        throw SceneDataError(owner_->path() + " has no child " + std::to_string(index) + " (it has " +
                             std::to_string(children_.size()) + ")");
    return *children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // A failed match does not end the search: for "a/b" with two children named "a", the second is
    // tried when the first has no "b". Inactive children are found too.
    for (Transform* c : children_) {
        if (c->owner_->destroyed() || c->owner_->name() != first) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// One counter shared by all transforms, which makes versions from different levels of a chain
// comparable.
uint64_t Transform::stamp_ = 0;

void Transform::watchForPhysics() {
    // Relies on the ancestors of a marked transform being marked as well, so the climb can end at
    // the first mark. SetParent restores this after a move.
    for (Transform* t = this; t && !t->watched_; t = t->parent_) t->watched_ = true;
}

void Transform::moved() { owner_->world().physics().onMoved(*owner_); }

uint64_t Transform::hierarchyVersion() const {
    // Every change takes a stamp newer than any before, so the newest stamp on
    // the chain grows with any change on it, re-parenting included.
    uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts the transform itself: a root has depth 1, as a leaf has height 1.
int Transform::depth() const {
    int n = 0;
    for (const Transform* t = this; t; t = t->parent_) ++n;
    return n;
}

// Recursion is bounded: no hierarchy grows deeper than World::kDeepestHierarchy.
int Transform::height() const {
    int below = 0;
    for (const Transform* c : children_) below = std::max(below, c->height());
    return below + 1;
}

// True for the transform itself as well as for its descendants.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// --- GameObject --------------------------------------------------------------

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) { world_->setObjectActive(*this, on); }

void GameObject::setTag(std::string t) { world_->setObjectTag(*this, std::move(t)); }

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> c, const ComponentType* type, uint8_t phases) {
    c->object_ = this;
    c->type_ = type;
    c->phases_ = phases;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Told last, when the component already knows its object, type and phases and is owned by the
    // list.
    world_->onAttached(ref);
}

Component& GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) throw ContentError("the component type " + type.name + " cannot be created");
    auto c = type.create();
    // Taken before the move: ownership passes to the list, but the component stays at the same
    // address.
    Component& ref = *c;
    attach(std::move(c), &type, type.phases);
    return ref;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
    // Destroyed components can still be in the list, so they are passed over; among several
    // matches the one attached first wins.
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_ && c->type_->isA(type)) return c.get();
    return nullptr;
}

// --- Component ---------------------------------------------------------------

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

std::string Component::typeName() const { return type_ ? type_->name : typeNameOf(typeid(*this)); }

void Component::setEnabled(bool on) { world().setComponentEnabled(*this, on); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::Invoke(std::string_view method, float delay) { world().invoke(*this, method, delay, 0, false); }
void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
    world().invoke(*this, method, delay, interval, true);
}
void Component::CancelInvoke(std::string_view method) {
    // The overload without a name passes an empty one to the same world call, so an empty name is
    // dropped here rather than taken as that request.
    if (!method.empty()) world().cancelInvoke(*this, method);
}
void Component::CancelInvoke() { world().cancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view method) const { return world().isInvoking(*this, method); }

RoutineId Component::StartCoroutine(TimedRoutine routine) { return world().startRoutine(*this, std::move(routine)); }
RoutineId Component::StartCoroutine(std::string_view method) { return world().startRoutine(*this, method); }
// Passes the id alone, so unlike the overload by name it does not tell the world which component
// asked.
void Component::StopCoroutine(RoutineId id) { world().stopRoutine(id); }
void Component::StopCoroutine(std::string_view method) {
    if (!method.empty()) world().stopRoutines(*this, method);
}
void Component::StopAllCoroutines() { world().stopRoutines(*this); }

}  // namespace zandori
