/*
 * Turns the manifolds left by a step into enter and leave events for trigger volumes and begin and
 * end events for solid pairs. Each collect sorts the manifolds into two lists by pair key, updates
 * the remembered approach velocities, then merges both lists against the pairs known from the step
 * before. Slot generations are part of the key, so a reused slot makes a new pair while the old
 * one ends. Events pile up until clear, which leaves the remembered pairs alone.
 */
#include "engine/physics/Events.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/physics/Convert.hpp"
#include "engine/physics/Prefetch.hpp"

namespace zandori::physics {
namespace {

PairRec record(const PairKey& key, const Slots& slots) { return {key, slots[key.a].user, slots[key.b].user}; }

// Zero for a slot since freed or given to another object, so a pair that ends with one side
// removed still gets a velocity from the other.
glm::vec3 velocityAtStepStart(uint32_t index, uint32_t generation, const Slots& slots) {
    const Slot& s = slots[index];
    return (s.live && s.generation == generation) ? slots.startVelocity[index] : glm::vec3(0.0f);
}

// Closest distance over a run of manifolds of one pair; +inf with no points.
float closest(const ManifoldRef* first, const ManifoldRef* last) {
    float best = std::numeric_limits<float>::infinity();
    for (const ManifoldRef* r = first; r != last; ++r)
        for (int p = 0; p < r->manifold->getNumContacts(); ++p)
            best = std::min(best, r->manifold->getContactPoint(p).getDistance());
    return best;
}

// Walks this step's pairs (runs of refs with equal keys) against last
// step's list, both sorted by key. `stays(run, wasThere)` says whether the
// pair counts now; onEnter/onLeave get the pair in key order.
template <class Stays, class OnEnter, class OnLeave>
void diff(const std::vector<ManifoldRef>& refs, const std::vector<PairRec>& before, std::vector<PairRec>& after,
          const Slots& slots, Stays stays, OnEnter onEnter, OnLeave onLeave) {
    // With 1-2 and 1-5 known and manifolds for 1-5, 1-5 and 3-4, the pair 1-2 leaves, 1-5 is
    // judged once over both its manifolds, and 3-4 enters if stays accepts it.
    after.clear();
    size_t i = 0, r = 0;
    while (i < before.size() || r < refs.size()) {
        size_t runEnd = r;
        while (runEnd < refs.size() && refs[runEnd].key == refs[r].key) ++runEnd;
        const ManifoldRef* first = refs.data() + r;
        const ManifoldRef* last = refs.data() + runEnd;
        // No manifold remains for this known pair. It is reported now and the current run waits
        // for the next pass, which keeps the reports in key order.
        if (r == refs.size() || (i < before.size() && before[i].key < refs[r].key)) {
            onLeave(before[i]);
            ++i;
            continue;
        }
        const bool wasThere = i < before.size() && before[i].key == refs[r].key;
        if (stays(first, last, wasThere)) {
            // A continuing pair keeps the record made when it began, so its leave event carries
            // the user values of that time even if the slot has changed since.
            after.push_back(wasThere ? before[i] : record(refs[r].key, slots));
            if (!wasThere) onEnter(after.back(), first, last);
        } else if (wasThere) {
            onLeave(before[i]);
        }
        if (wasThere) ++i;
        r = runEnd;
    }
}

}  // namespace

EventTracker::EventTracker() {
    triggerEvents.reserve(64);
    collisionEvents.reserve(64);
    collisionExits.reserve(64);
    for (auto* v : {&overlaps_, &nextOverlaps_, &touching_, &nextTouching_}) v->reserve(128);
    overlapRefs_.reserve(128);
    contactRefs_.reserve(256);
}

void EventTracker::clear() {
    triggerEvents.clear();
    collisionEvents.clear();
    collisionExits.clear();
}

void EventTracker::collect(btDispatcher& dispatcher, const Slots& slots) {
    // The order matters: the later calls walk the sorted lists made here, and diffContacts reads
    // approach velocities that trackApproach must already have updated for this step.
    gatherManifolds(dispatcher, slots);
    trackApproach(slots);
    diffOverlaps(slots);
    diffContacts(slots);
}

void EventTracker::gatherManifolds(btDispatcher& dispatcher, const Slots& slots) {
    overlapRefs_.clear();
    contactRefs_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        // The manifold eight on, the bodies of the one four on and the
        // places of those of the one two on, each asked for before it is read.
        if (i + 8 < count) {
            const char* ahead = reinterpret_cast<const char*>(dispatcher.getManifoldByIndexInternal(i + 8));
            prefetch(ahead);
            prefetch(ahead + sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE);  // its bodies and count
        }
        if (i + 4 < count) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 4);
            prefetchLines(reinterpret_cast<const char*>(ahead->getBody0()) + 256, 1);
            prefetchLines(reinterpret_cast<const char*>(ahead->getBody1()) + 256, 1);
        }
        if (i + 2 < count) {
            const btPersistentManifold* ahead = dispatcher.getManifoldByIndexInternal(i + 2);
            prefetch(&slots[static_cast<uint32_t>(ahead->getBody0()->getUserIndex())]);
            prefetch(&slots[static_cast<uint32_t>(ahead->getBody1()->getUserIndex())]);
        }
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Slot& s0 = slots.of(m->getBody0());
        const Slot& s1 = slots.of(m->getBody1());
        // Exactly one side is a trigger. Two triggers match neither branch, so volumes never
        // report each other.
        if (s0.trigger != s1.trigger) {
            // A volume's pair with no point does not overlap, as if it had
            // no manifold at all; most of the broadphase's pairs are such.
            // (A solid pair's counts from its manifold's start, for its
            // approach speed.)
            if (m->getNumContacts() == 0) continue;
            const Slot& trig = s0.trigger ? s0 : s1;
            const Slot& other = s0.trigger ? s1 : s0;
            overlapRefs_.push_back(
                {{slots.indexOf(trig), slots.indexOf(other), trig.generation, other.generation}, i, m});
        } else if (!s0.trigger) {
            // The manifold may hold the bodies either way round; putting the lower index first
            // gives a pair one key in every step and manifold.
            const bool firstLow = slots.indexOf(s0) < slots.indexOf(s1);
            const Slot& a = firstLow ? s0 : s1;
            const Slot& b = firstLow ? s1 : s0;
            contactRefs_.push_back({{slots.indexOf(a), slots.indexOf(b), a.generation, b.generation}, i, m});
        }
    }
    // std::sort is not stable, so the dispatcher position breaks ties between manifolds of one
    // pair and fixes the order of its contacts.
    auto byKey = [](const ManifoldRef& x, const ManifoldRef& y) {
        return std::tie(x.key, x.order) < std::tie(y.key, y.order);
    };
    std::sort(overlapRefs_.begin(), overlapRefs_.end(), byKey);
    std::sort(contactRefs_.begin(), contactRefs_.end(), byKey);
}

void EventTracker::diffOverlaps(const Slots& slots) {
    diff(
        overlapRefs_, overlaps_, nextOverlaps_, slots,
        [](const ManifoldRef* f, const ManifoldRef* l, bool was) {
            // At 0.003 apart a pair does not begin overlapping, but one already overlapping
            // continues until the gap exceeds 0.005.
            return closest(f, l) <= (was ? kOverlapStay : kOverlapEnter);
        },
        [this](const PairRec& p, const ManifoldRef*, const ManifoldRef*) {
            triggerEvents.push_back(
                {TriggerEvent::Enter, {p.key.a, p.key.genA}, {p.key.b, p.key.genB}, p.userA, p.userB});
        },
        [this](const PairRec& p) {
            triggerEvents.push_back(
                {TriggerEvent::Leave, {p.key.a, p.key.genA}, {p.key.b, p.key.genB}, p.userA, p.userB});
        });
    overlaps_.swap(nextOverlaps_);
}

// Keeps the faster of the old and new velocity for each pair. Pairs without points take part, so
// the speed is noted before contact. A pair with no manifold this step is dropped and starts
// afresh if it returns.
void EventTracker::trackApproach(const Slots& slots) {
    nextApproach_.clear();
    size_t j = 0;
    for (size_t r = 0; r < contactRefs_.size();) {
        const PairKey key = contactRefs_[r].key;
        while (r < contactRefs_.size() && contactRefs_[r].key == key) ++r;
        while (j < approach_.size() && approach_[j].key < key) ++j;
        const glm::vec3 now =
            velocityAtStepStart(key.a, key.genA, slots) - velocityAtStepStart(key.b, key.genB, slots);
        const bool known = j < approach_.size() && approach_[j].key == key;
        // Squared lengths give the same comparison without a root. Speeds of 2, 5 and 1 over three
        // steps leave the velocity of 5 stored.
        const bool faster = !known || glm::dot(now, now) > glm::dot(approach_[j].relative, approach_[j].relative);
        nextApproach_.push_back({key, faster ? now : approach_[j].relative});
    }
    approach_.swap(nextApproach_);
}

// The binary search relies on approach_ being filled in key order. The fallback serves a pair
// whose manifold is gone, which trackApproach has just dropped: its exit gets the velocities at
// this step's start.
glm::vec3 EventTracker::approachVelocity(const PairKey& key, const Slots& slots) const {
    auto it = std::lower_bound(approach_.begin(), approach_.end(), key,
                               [](const Approach& x, const PairKey& k) { return x.key < k; });
    if (it != approach_.end() && it->key == key) return it->relative;
    return velocityAtStepStart(key.a, key.genA, slots) - velocityAtStepStart(key.b, key.genB, slots);
}

CollisionEvent EventTracker::makeEvent(const PairRec& p, const Slots& slots) const {
    CollisionEvent e;
    e.a = {p.key.a, p.key.genA};
    e.b = {p.key.b, p.key.genB};
    e.userA = p.userA;
    e.userB = p.userB;
    e.relativeVelocity = approachVelocity(p.key, slots);
    return e;
}

void EventTracker::diffContacts(const Slots& slots) {
    diff(
        contactRefs_, touching_, nextTouching_, slots,
        [](const ManifoldRef* f, const ManifoldRef* l, bool was) {
            const float d = closest(f, l);
            // A gap of 0.02 is too wide to begin touching, but any remaining point keeps a pair
            // that already touches.
            return was ? std::isfinite(d) : d <= kTouchEnter;
        },
        [this, &slots](const PairRec& p, const ManifoldRef* first, const ManifoldRef* last) {
            CollisionEvent e = makeEvent(p, slots);
            // Normals are reported pointing from b to a. If the manifold holds slots 7 and 3 in
            // that order, a is 3, its second body, so the sign is -1 and the normal is turned
            // round.
            for (const ManifoldRef* r = first; r != last; ++r) {
                const btPersistentManifold* m = r->manifold;
                // Bullet's normal points from the manifold's second body to its first.
                const float sign = slots.indexOf(slots.of(m->getBody0())) == p.key.a ? 1.0f : -1.0f;
                for (int i = 0; i < m->getNumContacts(); ++i) {
                    const btManifoldPoint& pt = m->getContactPoint(i);
                    e.contacts.push_back({toGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                          toGlm(pt.m_normalWorldOnB) * sign, pt.getDistance()});
                }
            }
            collisionEvents.push_back(std::move(e));
        },
        [this, &slots](const PairRec& p) { collisionExits.push_back(makeEvent(p, slots)); });
    touching_.swap(nextTouching_);
}

}  // namespace zandori::physics
