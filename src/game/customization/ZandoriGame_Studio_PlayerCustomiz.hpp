#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "game/customization/TyresModel.hpp"

namespace zandori::game {

/// Sits on every customizable car and shows the tyre set, spoiler and decal
/// saved for it whenever the car is activated. The garage previews its choices
/// and records its sales through the car shown last.
class ZandoriGame_Studio_PlayerCustomiz : public Component {
public:
    /// The car activated most recently: the one the garage works on.
    static InstanceSlot<ZandoriGame_Studio_PlayerCustomiz> instance;

    int32_t playerID = 0;  // part of every customization key
    Color defaultColor;    // the car's own paint, colour 0 of the garage
    std::vector<TyresModel> tyres;
    std::vector<Ref<GameObject>> spoilers;
    std::vector<Ref<GameObject>> decals;

    // The garage's current choice of each kind, set before it previews or buys.
    int32_t activeTyresID = 0;
    int32_t activeSpoilerID = 0;
    int32_t activeDecalsID = 0;

    void OnEnable() override;

    // What is saved.
    void checkTyres();
    void checkSpoilers();
    void checkDecals();
    // The garage's choice, shown but not saved.
    void updateTyres();
    void updateSpoilers();
    void updateDecals();
    // The garage's choice, shown and saved as bought and current.
    void buyTyres();
    void buySpoilers();
    void buyDecals();

    static void reflect(Reflect<ZandoriGame_Studio_PlayerCustomiz>& r);

private:
    enum Kind { TyreKind, SpoilerKind, DecalKind };
    void hideAllTyres();
    bool everyWheelHas(int32_t index) const;
    void showTyres(int32_t index);
    void showSaved(Kind kind, std::vector<Ref<GameObject>>& designs, std::string_view choiceKind);
    void showChoice(std::vector<Ref<GameObject>>& designs, int32_t index, const char* what);
    void warnOnce(Kind kind, int32_t index, std::string_view key, const char* what);

    // A bad saved index is reported once while it stays saved, not at every activation.
    std::array<std::optional<int32_t>, 3> warned_;
};

}  // namespace zandori::game
