#pragma once
// The narrowphase: Bullet's dispatcher with volumes that see still bodies,
// a gap test for a volume and a box, and no box test for boxes apart.
#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletVersion.hpp"

namespace zandori::physics {

/// Volumes sleep like every still object, yet must still notice a still body
/// placed into them: Bullet would skip a pair of two sleepers.
class VolumeDispatcher final : public btCollisionDispatcher {
public:
    explicit VolumeDispatcher(btCollisionConfiguration* config);
    /// The pair cache whose pairs it is handed in order, to ask for the
    /// next pairs' objects while it works on one.
    void setPairs(const btOverlappingPairCache* pairs) { pairs_ = pairs; }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->hasContactResponse() && b->hasContactResponse()) return btCollisionDispatcher::needsCollision(a, b);
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType query) override;

private:
    static void nearPair(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);

    void prefetchAhead(const btBroadphasePair& pair) const;

    btManifoldArray apart_;
    const btOverlappingPairCache* pairs_ = nullptr;
};

}  // namespace zandori::physics
