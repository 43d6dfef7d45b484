#include "game/traffic/CarSpawner.hpp"

#include <algorithm>

namespace zandori::game {

// With the default cap of 1, height 0.2 becomes 0.7 and 0.8 becomes 1.
void CarSpawner::OnDisable() {
    Vec3 p = transform().position();
    p.y = std::min(p.y + 0.5f, maxYPosition);
    transform().setPosition(p);
}

}  // namespace zandori::game
