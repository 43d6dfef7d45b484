#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/customization/playerStats.hpp"

namespace zandori::game {

class ZandoriGame_Studio_PlayerCustomiz;

/// The customization garage, a panel of the car-selection screen: paint, tyre
/// sets, spoilers and decals for the car shown there. Item 0 of each kind is
/// the car's own and free; every other one costs 100 coins once per car. A
/// choice is previewed at once and saved when it is free or bought; leaving
/// puts the car back to what is saved.
class ZandoriGame_Studio_Customize : public Component {
public:
    Ref<Image> defaultColor;                  // the swatch of colour 0
    std::vector<Color> allColors;             // the palette; [0] becomes the car's own colour
    std::vector<Ref<GameObject>> UI_ColorsObj;  // from index 1, child 0 carries the price label
    std::vector<playerStats> Players;         // in the selection screen's car order
    std::vector<Ref<GameObject>> UI_of_Tyres;
    std::vector<Ref<GameObject>> UI_of_Spoilers;
    std::vector<Ref<GameObject>> Decals_UI;
    Ref<GameObject> Purchasing_successful;
    Ref<GameObject> No_Cash;
    Ref<GameObject> buy_button_of_colors;
    Ref<GameObject> buyTyresBtn;
    Ref<GameObject> buySpoilerBtn;
    Ref<GameObject> buyDecalsBtn;
    Ref<GameObject> colorBar;
    Ref<GameObject> tyreBar;
    Ref<Transform> cameraColorPosition;
    Ref<Transform> cameraTyrePosition;
    Ref<Transform> cameraSpoilerPosition;
    Ref<Transform> cameraDecalsPosition;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Choosing an item (the item buttons pass their index).
    void updateColor(int32_t colorID);
    void CheckTyres(int32_t tyresID);
    void Check_Spoiler_(int32_t SpoilerID);
    void updateDecals(int32_t DecalsID);
    // Buying the chosen item.
    void buyColor();
    void buyTyres();
    void buySpoiler();
    void buyDecals();
    // The views.
    void RGB_();
    void tyres();
    void Spoilers();
    void Decals();
    void engines();
    // The price labels of one kind.
    void Yes_Puchase_clr();
    void Yes_Purchase_Tyr();
    void isSpoilerPurchased();
    void isDecalPurchased();

    void Exe_Start();
    /// One step of the selection screen's camera toward `position`.
    void updateCameraPosition(Transform& position);
    void updateCameraPosition(GameObject* position);
    void buttonmusicPlay();
    void ReverseButton();

    /// Paints every car of the selection screen with its saved colour. The
    /// screen calls it as it starts, while the garage is still closed, so a
    /// car shows its paint however the scene was reached; the paint then stays
    /// on the car's materials through the scenes that follow.
    void ShowSavedPaint();
    /// The scene's garage, open or closed; none when the scene has none.
    static ZandoriGame_Studio_Customize* inScene(const World& world);

    // Which views are on (more than one after engines()) and the colour chosen last.
    bool colorView() const { return colorPosition; }
    bool tyreView() const { return tyrePosition; }
    bool spoilerView() const { return spoilerPosition; }
    bool decalsView() const { return decalsPosition; }
    int32_t chosenColor() const { return activeColorID; }

    static void reflect(Reflect<ZandoriGame_Studio_Customize>& r);

private:
    using CarPart = ZandoriGame_Studio_PlayerCustomiz;
    CarPart& car() const;
    std::vector<Material*>& shownCarPaint();
    void paint(const Color& c);
    /// The saved colour of car `id`: its choice when that is free or bought
    /// and in the palette, else (with a warning) the car's own colour.
    const Color& savedPaint(int32_t id, const Color& own);
    void refreshLabels(const std::vector<Ref<GameObject>>& items, std::string_view boughtKind);
    void choosePart(int32_t index, int32_t CarPart::*active, void (CarPart::*preview)(), std::string_view boughtKind,
                    std::string_view choiceKind, const Ref<GameObject>& buyButton);
    bool canPay();
    void paid(const Ref<GameObject>& buyButton);

    bool colorPosition = false;
    bool tyrePosition = false;
    bool spoilerPosition = false;
    bool decalsPosition = false;
    int32_t activeColorID = 0;
};

}  // namespace zandori::game
