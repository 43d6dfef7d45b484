#pragma once
#include "engine/World.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

/// Shows the coin balance, re-read every frame.
class showtotoalcouns : public Component {
public:
    Ref<Text> totalcoins;
    void Update() override;
    static void reflect(Reflect<showtotoalcouns>& r);

private:
    ShownValue shown_;
};

}  // namespace zandori::game
