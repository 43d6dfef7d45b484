/*
 * Supplies the log-only event handlers and the show-failure message that full-screen ads share,
 * worded by each kind's texts.
 */
#include "game/ads/FullScreenSupport.hpp"

#include "game/ads/AdsSupport.hpp"

namespace zandori::game::ads {

using namespace adnetwork;

void logCommonEvents(FullScreenAd& ad, const KindTexts& t) {
    Log* log = &World::current().log();
    // The handlers run after this function has returned, so each captures its own copy of the
    // prefix.
    const std::string prefix(t.prefix);
    // InterstitialAdController replaces this handler in OnAdHeld, which therefore has to run after
    // this function.
    ad.OnAdPaid = onMainThread([log, prefix](const AdValue& value) { log->debug(paidText(prefix, value)); });
    ad.OnAdImpressionRecorded = onMainThread([log, prefix] { log->debug(prefix + " recorded an impression."); });
    ad.OnAdClicked = onMainThread([log, prefix] { log->debug(prefix + " was clicked."); });
    ad.OnAdFullScreenContentOpened =
        onMainThread([log, prefix] { log->debug(prefix + " full screen content opened."); });
}

void logShowFailure(const KindTexts& t, const AdError& error) {
    World::current().log().error(std::string(t.prefix) + " failed to open full screen content with error : " +
                                 error.ToString());
}

}  // namespace zandori::game::ads
