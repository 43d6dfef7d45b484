/*
 * Start schedules EnableScript by its registered name, reading the delay once, and the call then
 * enables only the target component, leaving its object's active state alone.
 */
#include "game/behaviours/EnableScriptAfterTime.hpp"

namespace zandori::game {

void EnableScriptAfterTime::Start() { Invoke("EnableScript", delayInSeconds); }

void EnableScriptAfterTime::EnableScript() { scriptToEnable->setEnabled(true); }

void EnableScriptAfterTime::reflect(Reflect<EnableScriptAfterTime>& r) {
    r.field("delayInSeconds", &EnableScriptAfterTime::delayInSeconds)
        .field("scriptToEnable", &EnableScriptAfterTime::scriptToEnable)
        .method("EnableScript", &EnableScriptAfterTime::EnableScript);
}

}  // namespace zandori::game
