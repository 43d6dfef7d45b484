#include "game/settings/GraphicPresets.hpp"

#include <array>

#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game {

namespace {
// By preset id (low, medium, high): the entry of the renderer's quality list,
// which runs from fastest to finest, and the name the choice is saved under.
struct PresetEntry {
    int quality;
    const char* saved;
};
constexpr std::array<PresetEntry, 3> kPresets{{{1, "Low"}, {3, "Medium"}, {4, "High"}}};
}  // namespace

void GraphicPresets::Check_Graphic(int GameGraph_ID) {
    if (GameGraph_ID < 0 || GameGraph_ID >= static_cast<int>(kPresets.size())) return;
    const PresetEntry& p = kPresets[static_cast<size_t>(GameGraph_ID)];
    world().render().qualityLevel = p.quality;
    world().prefs().SetString(QualityKey, p.saved);
    playClick();
    showMarkers(static_cast<Preset>(GameGraph_ID));
}

void GraphicPresets::InitializGraphics() {
    PreferencesStore& prefs = world().prefs();
    if (!prefs.HasKey(QualityKey)) {
        Check_Graphic(2);
        return;
    }
    // A value this game did not write (other letter case included) is left alone.
    const std::string saved = prefs.GetString(QualityKey);
    for (size_t id = 0; id < kPresets.size(); ++id)
        if (saved == kPresets[id].saved) {
            world().render().qualityLevel = kPresets[id].quality;
            showMarkers(static_cast<Preset>(id));
        }
}

void GraphicPresets::InIT_LowGraphics() { showMarkers(Preset::Low); }
void GraphicPresets::InIT_MediumGraphics() { showMarkers(Preset::Medium); }
void GraphicPresets::InIT_HighGraphics() { showMarkers(Preset::High); }

void GraphicPresets::showMarkers(Preset chosen) {
    auto mark = [](const std::vector<Ref<GameObject>>& markers, bool on) {
        at(markers, 0)->SetActive(on);
        at(markers, 1)->SetActive(!on);
    };
    mark(lowGraphic, chosen == Preset::Low);
    mark(mediumGraphic, chosen == Preset::Medium);
    mark(highGraphic, chosen == Preset::High);
}

}  // namespace zandori::game
