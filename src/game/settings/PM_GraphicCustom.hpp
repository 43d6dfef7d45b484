#pragma once
#include "game/settings/GraphicPresets.hpp"

namespace zandori::game {

/// The graphics-preset panel that plays the music manager's click clip on the
/// music manager's own source.
class PM_GraphicCustom : public GraphicPresets {
public:
    static void reflect(Reflect<PM_GraphicCustom>& r) { reflectPresets(r); }

protected:
    void playClick() override;
};

}  // namespace zandori::game
