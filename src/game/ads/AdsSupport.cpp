/*
 * Reads the ad-removal preference and builds texts for the ad log.
 */
#include "game/ads/AdsSupport.hpp"

#include <sstream>

#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game::ads {

bool adsRemoved() { return World::current().prefs().GetInt("removeads") == 1; }

std::string paidText(std::string_view prefix, const adnetwork::AdValue& value) {
    return std::string(prefix) + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".";
}

// A stream drops trailing zeros, giving 2.5 where std::to_string would give 2.500000.
std::string amountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}

}  // namespace zandori::game::ads
