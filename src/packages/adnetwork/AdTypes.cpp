/*
 * Turns the ad network's plain values into text, and maps ad kinds to and from their names through
 * one shared table.
 */
#include "packages/adnetwork/AdTypes.hpp"

#include <array>

namespace zandori::adnetwork {

std::string AdError::ToString() const {
    return message + " (code " + std::to_string(code) + ", " + domain + ")";
}

std::string ResponseInfo::ToString() const {
    return "response id " + (responseId.empty() ? std::string("(none)") : responseId) + ", ad source " + adSource;
}

namespace {
// Indexed by the numeric value of AdKind, so the order must follow the enumerators: Rewarded is 2
// and finds "rewarded".
constexpr std::array<std::string_view, kAdKindCount> kKindNames = {
    "banner", "interstitial", "rewarded", "rewarded-interstitial", "app-open", "big-banner"};
}

std::string_view adKindName(AdKind kind) { return kKindNames.at(static_cast<size_t>(kind)); }

// The match is exact, case included, and `out` keeps its old value when nothing matches.
bool parseAdKind(std::string_view name, AdKind& out) {
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) {
            out = static_cast<AdKind>(i);
            return true;
        }
    return false;
}

std::string_view appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace zandori::adnetwork
