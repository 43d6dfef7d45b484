#include "engine/physics/Membership.hpp"

#include <algorithm>
#include <utility>

#include "engine/physics/Prefetch.hpp"

namespace zandori::physics {
namespace {

// From this many bodies leaving at once, they leave in one go.
constexpr size_t kBulkFrom = 16;

// Puts the entry for slot `i` into the list sorted by slot index, or takes it
// out, as `listed` says (a list of indices, or of indices with their bodies).
uint32_t slotOf(uint32_t i) { return i; }
uint32_t slotOf(const std::pair<uint32_t, MovingBody*>& e) { return e.first; }

template <class Entry>
void keepListed(std::vector<Entry>& sorted, uint32_t i, const Entry& entry, bool listed) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), i,
                               [](const Entry& e, uint32_t k) { return slotOf(e) < k; });
    const bool was = at != sorted.end() && slotOf(*at) == i;
    if (listed && !was)
        sorted.insert(at, entry);
    else if (!listed && was)
        sorted.erase(at);
}
void keepListed(std::vector<uint32_t>& sorted, uint32_t i, bool listed) { keepListed(sorted, i, i, listed); }
void keepListed(BodyList& sorted, uint32_t i, MovingBody* body, bool listed) {
    keepListed(sorted, i, BodyList::value_type{i, body}, listed);
}

bool weighed(const Slot& s) {
    return Membership::isMover(s) && s.motion == Motion::Dynamic && !s.body()->getGravity().isZero();
}

}  // namespace

void Membership::enter(Slot& s) {
    if (s.inWorld || !s.enabled || !s.live) return;
    s.inWorld = true;
    // Bodies wait for the next step or ray, so a scene's worth goes in at once.
    s.arriving = true;
    arriving_.push_back(slots_.indexOf(s));
}

void Membership::leave(Slot& s) {
    if (!s.inWorld) return;
    s.inWorld = false;
    if (s.arriving) {
        s.arriving = false;  // its entry in `arriving` is skipped
        return;
    }
    removeFromBullet(s);
    noteMotion(s);
}

void Membership::removeFromBullet(Slot& s) {
    if (btRigidBody* rb = s.body())
        world_.removeRigidBody(rb);
    else
        world_.removeCollisionObject(s.object.get());
}

void Membership::depart(Slot& s) {
    s.inWorld = false;
    s.departing = true;
    departing_.push_back(slots_.indexOf(s));
}

void Membership::flushDepartures() {
    if (departing_.empty()) return;
    if (departing_.size() < kBulkFrom) {
        for (uint32_t i : departing_) removeFromBullet(slots_[i]);
    } else if (departing_.size() == static_cast<size_t>(world_.getNumCollisionObjects())) {
        world_.removeEvery();  // a scene left whole
    } else {
        world_.removeInBulk([this](const btCollisionObject& o) { return slots_.of(&o).departing; });
    }
    // Out of the lists of moving bodies in one pass each, not a search each.
    auto departed = [this](uint32_t i) { return slots_[i].departing; };
    std::erase_if(movers_, departed);
    std::erase_if(kinematics_, departed);
    std::erase_if(kinematicBodies_, [&](const auto& e) { return departed(e.first); });
    std::erase_if(weighedBodies_, [&](const auto& e) { return departed(e.first); });
    for (size_t k = 0; k < departing_.size(); ++k) {
        // The slot eight on, and the body of the one four on (its slot asked
        // for four slots ago), whose destructor reads its first and last lines.
        if (k + 8 < departing_.size()) prefetchLines(&slots_[departing_[k + 8]], 2);
        if (k + 4 < departing_.size()) {
            const Slot& ahead = slots_[departing_[k + 4]];
            prefetchLines(ahead.object.get(), ahead.trigger ? sizeof(btCollisionObject) / 64 + 1 : sizeof(MovingBody) / 64 + 1);
        }
        Slot& s = slots_[departing_[k]];
        s.departing = false;
        slots_.recycle(s);
    }
    departing_.clear();
}

void Membership::leaveAll() {
    world_.removeEvery();
    for (Slot& s : slots_.all) s.inWorld = s.arriving = s.departing = false;
    movers_.clear();
    kinematics_.clear();
    kinematicBodies_.clear();
    weighedBodies_.clear();
    arriving_.clear();
    departing_.clear();
}

// Bullet's box tree grows by insertion: fed a scene in its own order (row by
// row), it grows into a long chain that every insertion walks, and so does
// the tree the still boxes move into a few steps later. Still bodies and
// volumes therefore go in scrambled; moving bodies go in as they came. Each
// gets the broadphase id it would have had going in at once, in the order
// the bodies came: Bullet orders the two bodies of a contact by that id.
void Membership::admitArrivals() {
    if (arriving_.empty()) return;
    const int base = broadphase_.m_gid;
    std::vector<std::pair<uint32_t, int>> stills, moving;  // (order key, place in arrival order)
    for (size_t k = arriving_.size(); k-- > 0;) {  // the last listing of a slot counts
        Slot& s = slots_[arriving_[k]];
        if (!s.arriving) continue;  // left again, or listed again later
        s.arriving = false;
        (s.trigger || s.motion == Motion::Static ? stills : moving).emplace_back(0, static_cast<int>(k));
    }
    auto scramble = [](uint64_t x) {
        x += 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    };
    for (auto& still : stills) still.first = static_cast<uint32_t>(scramble(static_cast<uint64_t>(still.second)) >> 32);
    std::sort(stills.begin(), stills.end());
    std::sort(moving.begin(), moving.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    auto admit = [&](int place) {
        Slot& s = slots_[arriving_[static_cast<size_t>(place)]];
        broadphase_.m_gid = base + place;  // the new proxy takes the next one
        if (btRigidBody* rb = s.body())
            world_.addRigidBody(rb);
        else
            world_.addCollisionObject(s.object.get());
        // Outside every island until the islands join it; a still or kinematic
        // body for good.
        s.object->setIslandTag(-1);
        s.object->setCompanionId(isMover(s) && s.motion == Motion::Dynamic ? -1 : -2);
        if (isMover(s)) world_.updateSingleAabb(s.object.get());  // with the contact margin, as after every step
        noteMotion(s);
        if (isMover(s)) noteMoved(slots_, s);
    };
    for (const auto& still : stills) admit(still.second);
    for (const auto& mover : moving) admit(mover.second);
    broadphase_.m_gid = base + static_cast<int>(arriving_.size());
    arriving_.clear();
}

void Membership::noteMotion(Slot& s) {
    const uint32_t i = slots_.indexOf(s);
    keepListed(movers_, i, isMover(s));
    keepListed(kinematics_, i, isMover(s) && s.motion == Motion::Kinematic);
    keepListed(kinematicBodies_, i, s.body(), isMover(s) && s.motion == Motion::Kinematic);
    keepListed(weighedBodies_, i, s.body(), weighed(s));
    if (!isMover(s)) {
        slots_.moved[i].generation = 0;  // the simulation no longer moves it
        slots_.startVelocity[i] = glm::vec3(0.0f);  // what a still body reads
    }
}

void Membership::noteGravity(Slot& s) {
    if (s.body()) keepListed(weighedBodies_, slots_.indexOf(s), s.body(), weighed(s));
}

void Membership::refilter(Slot& s) {
    if (!inBullet(s)) return;
    world_.refreshBroadphaseProxy(s.object.get());
    // The rebuilt proxy has the bare box; a moving body's carries the
    // contact margin, as after every step.
    if (isMover(s)) world_.updateSingleAabb(s.object.get());
}

}  // namespace zandori::physics
