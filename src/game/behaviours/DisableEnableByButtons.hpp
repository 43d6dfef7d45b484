#pragma once
#include <vector>

#include "engine/World.hpp"

namespace zandori::game {

/// Two button operations: switch one list of objects on, another off.
class DisableEnableByButtons : public Component {
public:
    std::vector<Ref<GameObject>> objectsToEnable;
    std::vector<Ref<GameObject>> objectsToDisable;

    void EnableObjects();
    void DisableObjects();

    static void reflect(Reflect<DisableEnableByButtons>& r);
};

}  // namespace zandori::game
