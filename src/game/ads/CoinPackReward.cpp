#include "game/ads/CoinPackReward.hpp"

#include <limits>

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
    if (coins == 0) return;
    HiddenData& data = HiddenData::Instance();
    const int32_t balance = data.Coins();
    // A balance at the top of the range stays there rather than wrapping round.
    const int32_t room = std::numeric_limits<int32_t>::max() - balance;
    data.Coins(coins > room ? std::numeric_limits<int32_t>::max() : balance + coins);
}

}  // namespace zandori::game
