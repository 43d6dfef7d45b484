#include "view/AudioCues.hpp"

#include <algorithm>

#include "engine/World.hpp"
#include "view/VehicleLink.hpp"

namespace zandori::view {

SoundCues AudioCues::update(World& world) {
    SoundCues c;
    const AudioListener& l = world.audio();
    const int total = l.playOnceTotal();
    // The first look only learns where the count stands: a window opened on a
    // running world does not replay what it played before.
    c.clicks = heard_ < 0 ? 0 : std::max(0, total - heard_);
    heard_ = total;
    c.masterVolume = l.pause ? 0 : std::clamp(l.volume, 0.f, 1.f);
    const PlayerDrive d = playerDrive(world);
    if (d.found && world.clocks().timeScale > 0) {
        c.engineHz = 48 + std::min(d.speedKmh, 250.f) * 1.1f;
        c.engineVolume = 0.35f + std::min(d.speedKmh, 150.f) / 150.f * 0.4f;
    }
    return c;
}

}  // namespace zandori::view
