/*
 * Runs the store's unlock offers and coin packs, both paid for with rewarded videos. A press on an
 * unlock offer either grants it, when its saved counter has reached the threshold, or asks for a
 * video under a reward name. The counters are shared with the game menu, so progress made there
 * counts here. OnEnable blocks the buttons of earned offers at once, and Update keeps checking the
 * counters and hides those offers.
 */
#include "game/menus/ZandoriGame_Store.hpp"

#include "game/ads/AdOffers.hpp"
#include "game/data/HiddenData.hpp"
#include "game/menus/MenuSupport.hpp"

namespace zandori::game {

using namespace menus;

namespace {
// The same value the game menu passes to Mission, so both screens grant the same levels.
constexpr int32_t kAllLevels = 25;
}

void ZandoriGame_Store::OnEnable() {
    // Offers already earned cannot be pressed again; hiding them is left to the frame update.
    if (savedInt("removeads_") > 7) ButtonRemoveAd->interactable = false;
    // The counters are integers, so > 4 here and >= 5 in Update are the same threshold, as are > 7
    // and >= 8.
    if (savedInt("UnLockAllPlayers_") > 4) ButtonAllPlyaer->interactable = false;
    if (savedInt("UnLockAlllevels_") > 4) ButtonAllPlyaerlevel->interactable = false;
    if (savedInt("UnLockAll_") > 7) ButtonAll->interactable = false;
}

void ZandoriGame_Store::Update() {
    // The coin-pack counters roll over.
    if (savedInt("Thousand_") >= 2) saveInt("Thousand_", 0);
    if (savedInt("FiveThousand_") >= 3) saveInt("FiveThousand_", 0);
    // Whichever screen raised a counter, an earned offer goes away here.
    if (savedInt("removeads_") >= 8) {
        ButtonRemoveAd->interactable = false;
        InAppRemove_->SetActive(false);
        InAppPlAYER->SetActive(false);
    }
    // This runs again on each frame while the count is 5 or more; repeating it is harmless because
    // it only sets fixed states.
    if (savedInt("UnLockAllPlayers_") >= 5) {
        InAppPlAYER->SetActive(false);
        ButtonAllPlyaer->interactable = false;
    }
    if (savedInt("UnLockAlllevels_") >= 5) {
        InAppLevels->SetActive(false);
        ButtonAllPlyaerlevel->interactable = false;
    }
    // Hides only the bundle's own offer. The separate level and car offers go by their own
    // counters, which the game menu's CheckAll_ raises to 5 when the bundle is earned.
    if (savedInt("UnLockAll_") >= 8) {
        InAppall->SetActive(false);
        ButtonAll->interactable = false;
    }
}

void ZandoriGame_Store::removeAds() {
    if (savedInt("removeads_") > 7) {
        HiddenData::Instance().checkAd(1);
        return;
    }
    ads::offerRewardedVideo("RemoveAds");
}

void ZandoriGame_Store::unlockAllLevels() {
    if (savedInt("UnLockAlllevels_") > 4) {
        HiddenData::Instance().Mission(kAllLevels);
        return;
    }
    ads::offerRewardedVideo("UnLockAlllevelsAds");
}

void ZandoriGame_Store::unlockAllPlayers() {
    // At 4 watched videos a press asks for the next one; from 5 on it marks the cars as purchased
    // without a video.
    if (savedInt("UnLockAllPlayers_") >= 5) {
        markCarsPurchased(7);
        return;
    }
    ads::offerRewardedVideo("UnLockAllPlayersAds");
}

void ZandoriGame_Store::unlockEverything() {
    if (savedInt("UnLockAll_") >= 8) {
        HiddenData::Instance().Mission(kAllLevels);
        markCarsPurchased(7);
        return;
    }
    ads::offerRewardedVideo("UnLockAllAds");
}

// A watched coin pack is paid by the ad layer's handler of the facade's reward
// notification; the store only asks for the video.

void ZandoriGame_Store::HundredCoins() {
    // No counter is read for this pack, so each press asks for a video.
    ads::offerRewardedVideo("hundred");
}

void ZandoriGame_Store::ThousandCoins() {
    if (savedInt("Thousand_") > 1) {
        saveInt("Thousand_", 0);
        return;
    }
    ads::offerRewardedVideo("Thousand");
}

void ZandoriGame_Store::FiveThousandCoins() {
    if (savedInt("FiveThousand_") > 1) {
        saveInt("FiveThousand_", 0);
        return;
    }
    ads::offerRewardedVideo("FiveThousand");
}

void ZandoriGame_Store::reflect(Reflect<ZandoriGame_Store>& r) {
    using S = ZandoriGame_Store;
    // Scene-facing names are strings here, so renaming a member in C++ does not rename its
    // registered entry.
    r.field("ButtonRemoveAd", &S::ButtonRemoveAd)
        .field("ButtonAllPlyaer", &S::ButtonAllPlyaer)
        .field("ButtonAllPlyaerlevel", &S::ButtonAllPlyaerlevel)
        .field("ButtonAll", &S::ButtonAll)
        .field("InAppRemove_", &S::InAppRemove_)
        .field("InAppPlAYER", &S::InAppPlAYER)
        .field("InAppLevels", &S::InAppLevels)
        .field("InAppall", &S::InAppall)
        .method("removeAds", &S::removeAds)
        .method("unlockAllLevels", &S::unlockAllLevels)
        .method("unlockAllPlayers", &S::unlockAllPlayers)
        .method("unlockEverything", &S::unlockEverything)
        .method("HundredCoins", &S::HundredCoins)
        .method("ThousandCoins", &S::ThousandCoins)
        .method("FiveThousandCoins", &S::FiveThousandCoins);
}

}  // namespace zandori::game
