#pragma once
// The script command `start mission N [SCENE]`: a mission started the way the
// level screen starts it, without the screens and the loading wait.
#include "app/ScriptCommands.hpp"

namespace zandori::app {

/// The missions mode chosen ("playMode" and "Mode" = 1), level N pressed
/// (`CurrentMission` = N), and SCENE (default Play_Game) loaded at once: it is
/// running when the line returns, as after `load`.
void runStartMission(ScriptContext& s, const ScriptCommand& c);

}  // namespace zandori::app
