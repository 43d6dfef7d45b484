#pragma once
#include <vector>

#include "engine/World.hpp"

namespace zandori::game {

/// What both graphics-preset panels share: three presets (low, medium, high)
/// that set the renderer's quality level, are remembered under "QualityLevel"
/// and are shown by two markers each. The panels differ only in how they make
/// the click sound.
class GraphicPresets : public Component {
public:
    static constexpr const char* QualityKey = "QualityLevel";

    /// Element 0 shows while the preset is chosen, element 1 while it is not.
    std::vector<Ref<GameObject>> lowGraphic;
    std::vector<Ref<GameObject>> mediumGraphic;
    std::vector<Ref<GameObject>> highGraphic;

    /// Every time the panel shows, it puts the remembered preset back.
    void OnEnable() override { InitializGraphics(); }

    /// 0 low, 1 medium, 2 high; anything else does nothing.
    void Check_Graphic(int GameGraph_ID);
    void InitializGraphics();
    void InIT_LowGraphics();
    void InIT_MediumGraphics();
    void InIT_HighGraphics();

    template <class T>
    static void reflectPresets(Reflect<T>& r) {
        r.field("lowGraphic", &GraphicPresets::lowGraphic)
            .field("mediumGraphic", &GraphicPresets::mediumGraphic)
            .field("highGraphic", &GraphicPresets::highGraphic)
            .method("Check_Graphic", &GraphicPresets::Check_Graphic)
            .method("InitializGraphics", &GraphicPresets::InitializGraphics)
            .method("InIT_LowGraphics", &GraphicPresets::InIT_LowGraphics)
            .method("InIT_MediumGraphics", &GraphicPresets::InIT_MediumGraphics)
            .method("InIT_HighGraphics", &GraphicPresets::InIT_HighGraphics);
    }

protected:
    virtual void playClick() = 0;

private:
    enum class Preset { Low, Medium, High };  // in preset-id order
    void showMarkers(Preset chosen);
};

}  // namespace zandori::game
