#pragma once
#include "engine/World.hpp"
#include "engine/scene/LensFlare.hpp"

namespace zandori::game {

/// A flare that copies the brightness and colour of the flare above it.
class ChildFlare : public Component {
public:
    Ref<LensFlare> flare;        // the flare on this object
    Ref<LensFlare> parentFlare;  // this object's own, else the nearest ancestor's

    void Start() override;
    void Update() override;

    static void reflect(Reflect<ChildFlare>& r);
};

}  // namespace zandori::game
