#pragma once
#include <cstdint>
#include <vector>

#include "engine/Events.hpp"
#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Scenes.hpp"

namespace zandori::game {

/// One car of the selection screen.
struct PlayerAttributes {
    int32_t playerID = 0;             // names the purchase key "UnlockedPlayer" + id
    Ref<GameObject> PlayerObject;     // shown only while this car is the current one
    int32_t Speed = 0;                // the three stats, 0..100
    int32_t Health = 0;
    int32_t Acceleration = 0;
    bool Locked = false;              // recomputed from the save for every car but the first
    bool UnlockThroughGems = false;
    bool UnlockThroughWatchVideo = false;
    bool UnlockThroughCoins = false;  // wins over the other two
    int32_t CoinsPrice = 0;           // in coins or gems, by the unlock path

    static void reflect(RecordReflect<PlayerAttributes>& r);
};

/// The selection screen's widgets.
struct Selection_Elements {
    Ref<GameObject> LoadingScreen;
    Ref<Image> Speed_Bar;
    Ref<Image> Handling_Bar;
    Ref<Image> Acceleration_Bar;
    Ref<Button> PlayBtn;
    Ref<GameObject> NextBtn;
    Ref<GameObject> PrevBtn;
    Ref<Button> BuyButton;              // with coins
    Ref<Button> buywithGems;
    Ref<Button> PurchaseThoughVideoAd;
    Ref<Text> playerPrice;
    Ref<GameObject> priceObject;
    Ref<Image> unlockAllPlayersBtn;     // its object also carries the unlock-all button; child 0 is its label
    Ref<GameObject> customizedButton;   // the way into the garage

    static void reflect(RecordReflect<Selection_Elements>& r);
};

/// The car-selection screen: one car at a time with its stats and price, the
/// purchase paths, the unlock-all offer, and play.
class ZandoriGameStudio_SelectPlayers : public Component {
public:
    /// The screen of the current scene; the garage and the ad facade reach it here.
    static InstanceSlot<ZandoriGameStudio_SelectPlayers> instance;

    Scenes PreviousScene = Scenes::Loading;
    Scenes NextScene = Scenes::Loading;
    std::vector<PlayerAttributes> Players;
    bool ifCustomization = false;
    InspectorEvent DoCustmiz;                   // opens the garage
    InspectorEvent MoveBackToSelctionOfPlayer;  // the garage returns through it
    Selection_Elements Selection_UI;
    int32_t Current_ = 0;                       // index into Players of the car shown
    Ref<GameObject> mainCamera;
    Ref<Transform> camStartPos;
    bool PosDefult = false;                     // the camera glides home while set
    Ref<GameObject> Env;
    Ref<GameObject> PlayerUNiappsPanel;
    Ref<Text> CurrenAdPlayerText;
    Ref<GameObject> Infu;                       // "not enough coins"

    void Awake() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void Next();
    void Previous();
    void buyPlayer();
    void PurchaseThoughVideoAd();
    void UnLockAllPlayer();
    void PlayLevel();
    void BackBtn();
    void cutmizationActive();
    void StartMusic();

    /// Called back after a watched rewarded video for all cars.
    void Check_UN_ALL_Players();
    void checkPlayerPurchasing();
    void InitialPlayerInformation();
    void Ruk();
    TimedRoutine LevelStart();

    static void reflect(Reflect<ZandoriGameStudio_SelectPlayers>& r);

private:
    void disableUnlockAllOffer();
    ShownValue shownAdCount_;
};

}  // namespace zandori::game
