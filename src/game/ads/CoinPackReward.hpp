#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zandori::game {

/// Coins a watched coin-pack video pays: "hundred" 100, "Thousand" 1000,
/// "FiveThousand" 5000; 0 for any other reward name (letter case matters).
int32_t coinPackValue(std::string_view reward);

/// The handler of CallMyAds::OnRewardCompleted that pays the coin packs: the
/// store offers them for a video, so a watched one adds its coins to the
/// balance. The store's own "Thousand_" and "FiveThousand_" counters are not
/// touched.
void creditCoinPack(const std::string& reward);

}  // namespace zandori::game
