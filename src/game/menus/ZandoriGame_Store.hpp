#pragma once
#include "engine/World.hpp"
#include "engine/ui/Button.hpp"

namespace zandori::game {

/// The store panel: the rewarded-video unlock offers (with thresholds of its
/// own) and three coin packs, each bought by watching a video.
class ZandoriGame_Store : public Component {
public:
    Ref<Button> ButtonRemoveAd;
    Ref<Button> ButtonAllPlyaer;
    Ref<Button> ButtonAllPlyaerlevel;
    Ref<Button> ButtonAll;
    Ref<GameObject> InAppRemove_;
    Ref<GameObject> InAppPlAYER;
    Ref<GameObject> InAppLevels;
    Ref<GameObject> InAppall;

    void OnEnable() override;
    void Update() override;

    void removeAds();
    void unlockAllLevels();
    void unlockAllPlayers();
    void unlockEverything();
    void HundredCoins();
    void ThousandCoins();
    void FiveThousandCoins();

    static void reflect(Reflect<ZandoriGame_Store>& r);
};

}  // namespace zandori::game
