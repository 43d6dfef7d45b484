#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/ui/ShownValue.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::vehicle {
class VehicleController;
}

namespace zandori::game {

struct SelectablePlayerCars;

enum class GameMode : int32_t { Single = 0, Multi = 1 };

/// The drift garage: a copy of every drift car at one spawn point, one shown at
/// a time. The player steps through them, buys them with the drift currency,
/// chooses the one the race spawns, and moves between the menu's panels.
class MainMenuManager : public Component {
public:
    static InstanceSlot<MainMenuManager> instance;
    static MainMenuManager* Instance();

    std::vector<Ref<GameObject>> instantiatedPlayerCars;
    int32_t selectedPlayerCarIndex = 0;
    Ref<GameObject> currentCar;
    GameMode gameMode = GameMode::Single;
    Ref<GameObject> spawnPoint;
    Ref<GameObject> entranceMenu, carSelectMenu, sceneSelectMenu, modeSelectMenu, creditsMenu, optionsMenu, shopMenu,
        loadingMenu;
    Ref<Text> currencyText;
    Ref<GameObject> buyCarButton;
    Ref<GameObject> selectCarButton;
    Ref<GameObject> modCarPanel;
    Ref<Slider> speed, handling, brake;
    std::shared_ptr<AsyncLoad> async;
    Ref<Slider> loadingBar;

    void Start() override;
    void Update() override;

    void CreateCars();
    void SpawnPlayer();
    void BuyCar();
    void SelectPrevious();
    void SelectNext();
    void SelectCar();
    void SelectMode(int index);
    void OpenMenu(GameObject* activeMenu);
    void OpenScene(int sceneIndex);
    void Save();

    static void reflect(Reflect<MainMenuManager>& r);

private:
    /// The garage's cars; empty (with the reason said once) when there are none.
    const std::vector<SelectablePlayerCars>* cars();
    const SelectablePlayerCars& shownEntry();
    ShownValue shownCurrency_;
};

}  // namespace zandori::game

template <>
struct zandori::EnumNames<zandori::game::GameMode> {
    static constexpr std::array names{"Single", "Multi"};
};
