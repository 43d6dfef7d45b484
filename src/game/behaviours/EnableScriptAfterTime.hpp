#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Enables another component `delayInSeconds` after its first frame.
class EnableScriptAfterTime : public Component {
public:
    float delayInSeconds = 5;
    Ref<Component> scriptToEnable;  // "Path#Type"

    void Start() override;
    void EnableScript();

    static void reflect(Reflect<EnableScriptAfterTime>& r);
};

}  // namespace zandori::game
