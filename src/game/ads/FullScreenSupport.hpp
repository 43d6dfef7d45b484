#pragma once
// What the four full-screen ad controllers have in common: their log texts, the
// handling of a load's answer, and the events that only log.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/World.hpp"
#include "packages/adnetwork/FullScreenAd.hpp"

namespace zandori::game::ads {

/// One kind's log texts.
struct KindTexts {
    std::string_view prefix;      // "Rewarded ad"
    std::string_view loading;     // "Loading rewarded ad."
    std::string_view destroying;  // "Destroying rewarded ad."
    std::string_view nullAd;      // the answer carried neither an ad nor an error
};

/// The answer to a load: logs it and returns the ad to hold, or null when the
/// load failed (the controller then stays without an ad and does not retry).
template <class Ad>
std::shared_ptr<Ad> acceptLoad(const KindTexts& t, std::shared_ptr<Ad> ad, const std::optional<adnetwork::AdError>& error) {
    Log& log = World::current().log();
    if (error) {
        log.error(std::string(t.prefix) + " failed to load an ad with error : " + error->ToString());
        return nullptr;
    }
    if (!ad) {
        log.error(std::string(t.nullAd));
        return nullptr;
    }
    log.debug(std::string(t.prefix) + " loaded with response : " + ad->GetResponseInfo().ToString());
    return ad;
}

/// The events every kind only logs: paid, impression, clicked, opened. Their
/// handlers run on the main thread.
void logCommonEvents(adnetwork::FullScreenAd& ad, const KindTexts& t);

/// prefix + " failed to open full screen content with error : " + error, as an error.
void logShowFailure(const KindTexts& t, const adnetwork::AdError& error);

}  // namespace zandori::game::ads
