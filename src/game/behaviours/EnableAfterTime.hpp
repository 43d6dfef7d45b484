#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Switches an object on `minimumTime` seconds after its first frame.
class EnableAfterTime : public Component {
public:
    Ref<GameObject> objectToEnable;
    float minimumTime = 2;

    void Start() override;

    static void reflect(Reflect<EnableAfterTime>& r);

private:
    TimedRoutine EnableLater();
};

}  // namespace zandori::game
