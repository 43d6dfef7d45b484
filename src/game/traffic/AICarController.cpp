/*
 * Casts a ray each frame along the object's forward axis; its reach is the product of the two
 * reflected fields, by default 10 * 1.5 = 15 units.
 */
#include "game/traffic/AICarController.hpp"

#include "engine/PhysicsSystem.hpp"

namespace zandori::game {

void AICarController::Update() {
    const Transform& t = transform();
    (void)world().physics().Raycast(t.position(), t.forward(), raycastLength * raycastScaleMultiplier);
}

void AICarController::reflect(Reflect<AICarController>& r) {
    r.field("raycastLength", &AICarController::raycastLength)
        .field("raycastScaleMultiplier", &AICarController::raycastScaleMultiplier);
}

}  // namespace zandori::game
