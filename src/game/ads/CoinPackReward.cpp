/*
 * Turns a reward name into coins and adds them to the stored balance.
 */
#include "game/ads/CoinPackReward.hpp"

#include "game/data/Balance.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game {

int32_t coinPackValue(std::string_view reward) {
    if (reward == "hundred") return 100;
    if (reward == "Thousand") return 1000;
    if (reward == "FiveThousand") return 5000;
    return 0;
}

void creditCoinPack(const std::string& reward) {
    const int32_t coins = coinPackValue(reward);
    // Names that are not coin packs, such as "RemoveAds", give 0 and leave the balance untouched.
    if (coins == 0) return;
    HiddenData& data = HiddenData::Instance();
    data.Coins(addToBalance(data.Coins(), coins));
}

}  // namespace zandori::game
