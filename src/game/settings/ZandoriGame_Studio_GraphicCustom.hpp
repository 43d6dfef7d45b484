#pragma once
#include "game/settings/GraphicPresets.hpp"

namespace zandori::game {

/// The graphics-preset panel that asks the music manager to play its click.
class ZandoriGame_Studio_GraphicCustom : public GraphicPresets {
public:
    static void reflect(Reflect<ZandoriGame_Studio_GraphicCustom>& r) { reflectPresets(r); }

protected:
    void playClick() override;
};

}  // namespace zandori::game
