#pragma once
#include <string>

#include "engine/Reflect.hpp"
#include "engine/Slots.hpp"

namespace zandori::game {

/// The drift tuning: a data asset ("Settings") shipped with the game.
struct Settings {
    float driftPointsMP = 1.0f;     // points per second of scoring at multiplier 1
    float driftTime = 3.0f;         // seconds without scoring before the chain is banked
    bool resetDriftPointsAfterCollision = true;  // kept for the data; a hard hit always costs the chain
    float minimumCollision = 5.0f;  // impact strength below which a hit is ignored
    std::string countingPointsAudioClip;
    std::string labelSlideAudioClip;

    /// The asset "Settings", loaded on first use. Null when it cannot be loaded
    /// (missing, or not a Settings asset): that is said once, as an error line.
    static const Settings* Instance();
    /// The asset, or a constructed one when there is none, so scoring goes on.
    static const Settings& OrDefaults();

    static void reflect(RecordReflect<Settings>& r);

private:
    static ProcessValue<const Settings*> cache_;
    static ProcessValue<bool> failed_;
};

}  // namespace zandori::game
