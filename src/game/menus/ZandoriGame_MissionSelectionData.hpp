#pragma once
#include <cstdint>
#include <vector>

#include "engine/GameObject.hpp"
#include "engine/Slots.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// The level-selection screen: the mode choice (missions, free mode, the third
/// mode, race track), the level buttons opened by the saved level counter, the
/// race-track buttons, and the offer to unlock every level through rewarded
/// videos.
class ZandoriGame_MissionSelectionData : public Component {
public:
    /// The screen of the current level-selection scene. The ad facade calls
    /// Check_un_levels on it; the third mode's level buttons use its loading
    /// overlay and MODE_4.
    static InstanceSlot<ZandoriGame_MissionSelectionData> instance;

    Scenes PreviousScene = Scenes::Loading;  // back
    Scenes NextScene = Scenes::Loading;      // a mission level, free mode
    Scenes MODE_3 = Scenes::Loading;
    Scenes MODE_4 = Scenes::Loading;         // race track
    bool Locked = false;                     // levels open by the saved counter, not just PlayableLevels
    int32_t PlayableLevels = 6;              // level buttons, from the first, that can be played at all
    Ref<GameObject> LoadingScreen;
    Ref<GameObject> LevelsPanel;             // the level buttons live below it
    Ref<GameObject> Race_Track_Pannel;       // the race-track buttons live below it
    Ref<GameObject> ModeSelection;
    Ref<GameObject> LevelSelection;
    Ref<GameObject> LevelSelectionracetrack;
    Ref<GameObject> InAppLevels;             // the unlock-all offer
    Ref<Button> IapLevel;                    // its button
    Ref<Text> LevelsAdsText;                 // videos watched towards the offer

    void Awake() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void playMode(int32_t modeID);
    void BackBtn();
    void UnLocKAllLevels();
    void ShowInt();
    void unlockMode(int32_t modeNumber);
    void PlayLevel(int32_t Mission);
    void PlayLevel_Race_Track(int32_t Mission);

    /// Called back after a rewarded video for the levels.
    void Check_un_levels();

    void CacheButtons();
    void CacheButtons_Race_Track();
    void LevelsInit();
    void LevelsInit_Race_Track();
    void R();      // loads NextScene
    void ruk();    // free mode: NextScene at once, with the current mission 25
    void mode3();  // loads MODE_3
    void mode4();  // loads MODE_4

    /// The level buttons in level order, and the race-track buttons in order.
    const std::vector<Ref<Button>>& levelButtons() const { return LevelsBtn; }
    const std::vector<Ref<Button>>& raceTrackButtons() const { return Race_Track; }

    static void reflect(Reflect<ZandoriGame_MissionSelectionData>& r);

private:
    using Handler = void (ZandoriGame_MissionSelectionData::*)(int32_t);
    void collectButtons(GameObject& panel, std::vector<Ref<Button>>& into, Handler handler, const char* name);

    std::vector<Ref<Button>> LevelsBtn;   // position = level index
    std::vector<Ref<Button>> Race_Track;  // position = race-track index
    ShownValue shownAds_;
};

}  // namespace zandori::game
