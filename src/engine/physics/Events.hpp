#pragma once
// Events: which volumes and bodies started or stopped overlapping or
// touching in a step, from the manifolds Bullet left, in a stable order.
#include <compare>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletVersion.hpp"
#include "engine/physics/Bodies.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace zandori::physics {

// A pair of slots at given generations. For triggers `a` is the trigger; for
// solid pairs `a` is the lower index. The lexicographic order is the order in
// which events are reported; for a reused slot the older generation comes first.
struct PairKey {
    uint32_t a = 0, b = 0, genA = 0, genB = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct PairRec {
    PairKey key;
    uint64_t userA = 0, userB = 0;
};

struct ManifoldRef {
    PairKey key;
    int order = 0;  // position in the dispatcher's list, for a stable merge
    const btPersistentManifold* manifold = nullptr;
};

/// The pairs that overlap or touch, step after step, and what changed.
class EventTracker {
public:
    EventTracker();

    void clear();
    /// Reads the manifolds the step left and lists what began and ended.
    void collect(btDispatcher& dispatcher, const Slots& slots);

    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<CollisionEvent> collisionExits;

private:
    void gatherManifolds(btDispatcher& dispatcher, const Slots& slots);
    void trackApproach(const Slots& slots);
    void diffOverlaps(const Slots& slots);
    void diffContacts(const Slots& slots);
    glm::vec3 approachVelocity(const PairKey& key, const Slots& slots) const;
    CollisionEvent makeEvent(const PairRec& p, const Slots& slots) const;

    std::vector<PairRec> overlaps_, nextOverlaps_;
    std::vector<PairRec> touching_, nextTouching_;
    // The fastest relative velocity of each pair since its manifold appeared:
    // Bullet starts slowing a pair while it is still a little apart, so by the
    // step it touches, the impact speed would be gone.
    struct Approach {
        PairKey key;
        glm::vec3 relative;
    };
    std::vector<Approach> approach_, nextApproach_;
    std::vector<ManifoldRef> overlapRefs_, contactRefs_;
};

}  // namespace zandori::physics
