#include "game/settings/GraphicPresets.hpp"

#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game {

namespace {
// The renderer's quality list runs from fastest to finest; the three presets
// use entries 1, 3 and 4 of it.
constexpr int kLowQuality = 1;
constexpr int kMediumQuality = 3;
constexpr int kHighQuality = 4;
}  // namespace

void GraphicPresets::Check_Graphic(int GameGraph_ID) {
    struct Choice {
        int quality;
        const char* saved;
        Preset preset;
    };
    Choice c;
    switch (GameGraph_ID) {
        case 2: c = {kHighQuality, "High", Preset::High}; break;
        case 1: c = {kMediumQuality, "Medium", Preset::Medium}; break;
        case 0: c = {kLowQuality, "Low", Preset::Low}; break;
        default: return;
    }
    world().render().qualityLevel = c.quality;
    world().prefs().SetString(QualityKey, c.saved);
    playClick();
    showMarkers(c.preset);
}

void GraphicPresets::InitializGraphics() {
    PreferencesStore& prefs = world().prefs();
    if (!prefs.HasKey(QualityKey)) {
        Check_Graphic(2);
        return;
    }
    // A value this game did not write (other letter case included) is left alone.
    const std::string saved = prefs.GetString(QualityKey);
    if (saved == "Low") {
        world().render().qualityLevel = kLowQuality;
        InIT_LowGraphics();
    } else if (saved == "Medium") {
        world().render().qualityLevel = kMediumQuality;
        InIT_MediumGraphics();
    } else if (saved == "High") {
        world().render().qualityLevel = kHighQuality;
        InIT_HighGraphics();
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
