#pragma once
#include <string>

namespace zandori::game::ads {

/// A screen's rewarded offer below its threshold: the ad facade plays a video
/// for `reward`; without a facade the timed interstitial's notice says no video
/// is ready; without either nothing happens.
void offerRewardedVideo(const std::string& reward);

}  // namespace zandori::game::ads
