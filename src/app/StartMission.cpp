#include "app/StartMission.hpp"

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/core/Scenes.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::app {

namespace {

constexpr int32_t kMissionsMode = 1;

}  // namespace

void runStartMission(ScriptContext& s, const ScriptCommand& c) {
    const std::string scene = c.has(1) ? c.args[1] : std::string(game::sceneName(game::Scenes::Play_Game));
    // As the level screen has it: the mode when the missions are chosen, the
    // level when its button is pressed, then the play scene.
    game::HiddenData& data = game::HiddenData::Instance();
    data.ModeID(kMissionsMode);
    s.world.prefs().SetInt("Mode", kMissionsMode);
    data.CurrentMission = static_cast<int32_t>(c.integer(0));
    s.world.loadSceneNow(scene);
}

}  // namespace zandori::app
