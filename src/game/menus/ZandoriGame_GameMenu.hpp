#pragma once
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// The game menu: sound switch, panels, the rewarded-video unlock offers with
/// their counters, and the way on to the car selection.
class ZandoriGame_GameMenu : public Component {
public:
    /// The menu of the current scene; the ad facade calls its checks after a
    /// rewarded video.
    static InstanceSlot<ZandoriGame_GameMenu> instance;

    Scenes Player_Selection_Scene = Scenes::Loading;
    Ref<GameObject> Setting_Pannel;
    Ref<GameObject> Exit_Pannel;
    Ref<GameObject> Shop_Pannel;
    Ref<GameObject> Loading_Screen;
    Ref<GameObject> Sound_On;
    Ref<GameObject> Sound_Off;
    Ref<Text> Remove_Text;   // "removeads_"
    Ref<Text> Plyers_Text;   // "UnLockAllPlayers_"
    Ref<Text> levels_Text;   // "UnLockAlllevels_"
    Ref<Text> All_Text;      // "UnLockAll_"
    Ref<GameObject> InAppRemove_;
    Ref<GameObject> InAppPlAYER;
    Ref<GameObject> InAppLevels;
    Ref<Button> ButtonRemoveAd;
    Ref<Button> ButtonAllPlyaer;  // the unlock-everything button

    void Awake() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void PlayBtn();
    void openLink(std::string link);
    void DialogueOpen(GameObject* dialogue);
    void Exit();
    void playBtnSound();
    void soundOn();
    void soundOff();
    void checkSound();
    void Remove_Ads();
    void ShowSimpleInt();
    void UnLockAllPlayer();
    void UnLocKAllLevels();
    void UnLockEverything();
    void Check_un_levels();

    // Called back after a watched rewarded video.
    void Check_Remove_Ads();
    void Check_UN_ALL_Players();
    void CheckAll_();

    void InitializeUI();
    void Wait();

    static void reflect(Reflect<ZandoriGame_GameMenu>& r);

private:
    ShownValue shownRemove_, shownPlayers_, shownLevels_, shownAll_;
};

}  // namespace zandori::game
