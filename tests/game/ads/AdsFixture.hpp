#pragma once
// A world with the ad layer built in code: the facade and its five controllers
// on one object, plus helpers to wait for the simulated network.
#include <gtest/gtest.h>

#include <string>

#include "game/GameTestSupport.hpp"
#include "game/ads/AppOpenAdController.hpp"
#include "game/ads/BannerViewController.hpp"
#include "game/ads/CallMyAds.hpp"
#include "game/ads/InterstitialAdController.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/ads/RewardedInterstitialAdController.hpp"
#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::game::testing {

class AdsTest : public GameTest {
protected:
    // Tenth-of-a-second frames keep the waits short and the arithmetic plain.
    AdsTest() { world.setRealFrameTime(0.1); }

    /// The five controllers on object "Ads" (created when missing).
    void addControllers() {
        GameObject& o = adsObject();
        banner = &o.AddComponent<BannerViewController>();
        interstitial = &o.AddComponent<InterstitialAdController>();
        rewarded = &o.AddComponent<RewardedAdController>();
        rewardedInterstitial = &o.AddComponent<RewardedInterstitialAdController>();
        appOpen = &o.AddComponent<AppOpenAdController>();
    }
    CallMyAds& addFacade() {
        facade = &adsObject().AddComponent<CallMyAds>();
        return *facade;
    }
    GameObject& adsObject() {
        if (GameObject* o = world.findPath("Ads")) return *o;
        return world.createObject("Ads");
    }

    /// Long enough for a load asked for now to be held by its controller: the
    /// network answers after 1 s, the game hears it at the next frame.
    void waitForLoads() { world.advance(1.25); }
    /// A shown ad closes by the next frame; the game hears it one frame later.
    void waitForShow() { world.runFrames(2); }

    size_t lines(const std::string& text) { return world.log().count(text); }
    /// Position of the first log line containing `text`, or -1.
    long lineIndex(const std::string& text) {
        const auto& all = world.log().lines();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].text.find(text) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    int shown(adnetwork::AdKind kind) const { return adnetwork::AdNetwork::shownCount(kind); }
    int counter(const std::string& key) { return prefs().GetInt(key); }

    /// Adds T to an inactive object, lets `setup` fill it, disables it and then
    /// activates the object: T is created (Awake) but never starts or updates.
    template <class T, class F>
    T& addIdle(const std::string& name, F setup) {
        GameObject& o = world.createObject(name);
        o.SetActive(false);
        T& c = o.AddComponent<T>();
        setup(c);
        c.setEnabled(false);
        o.SetActive(true);
        return c;
    }

public:
    // The ad layer the test built (null until added).
    CallMyAds* facade = nullptr;
    BannerViewController* banner = nullptr;
    InterstitialAdController* interstitial = nullptr;
    RewardedAdController* rewarded = nullptr;
    RewardedInterstitialAdController* rewardedInterstitial = nullptr;
    AppOpenAdController* appOpen = nullptr;
};

}  // namespace zandori::game::testing
