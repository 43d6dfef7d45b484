/*
 * Counts collected coins and rewrites the bar's text after each one; the shared instance refers to
 * the bar that woke last.
 */
#include "game/data/CoinBarController.hpp"

#include <string>

#include "engine/Saturating.hpp"

namespace zandori::game {

InstanceSlot<CoinBarController> CoinBarController::instance;

void CoinBarController::Awake() { instance = this; }

void CoinBarController::CollectItem() {
    // Stays at the int32 maximum instead of wrapping to a negative count.
    coinCount = saturatingAdd(coinCount, 1);
    UpdateCoinBarText();
}

void CoinBarController::UpdateCoinBarText() { coinBarText->text = std::to_string(coinCount); }

void CoinBarController::reflect(Reflect<CoinBarController>& r) {
    r.field("coinBarText", &CoinBarController::coinBarText)
        .method("CollectItem", &CoinBarController::CollectItem)
        .method("UpdateCoinBarText", &CoinBarController::UpdateCoinBarText);
}

}  // namespace zandori::game
