#pragma once
#include "engine/World.hpp"

namespace zandori::game {

/// Removes its object 5 seconds after it is switched on (each activation
/// schedules one more removal).
class Destroy_Obj : public Component {
public:
    void OnEnable() override;
    void Des();

    static void reflect(Reflect<Destroy_Obj>& r);
};

}  // namespace zandori::game
