#pragma once
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

/// Counts the coins picked up in this scene (not the balance; never saved).
class CoinBarController : public Component {
public:
    Ref<Text> coinBarText;
    /// The coin bar of the current scene: the last one created.
    static InstanceSlot<CoinBarController> instance;

    void Awake() override;
    void CollectItem();
    void UpdateCoinBarText();
    int32_t count() const { return coinCount; }
    static void reflect(Reflect<CoinBarController>& r);

private:
    int32_t coinCount = 0;
};

}  // namespace zandori::game
