/*
 * Tracks whether one named clip is playing by storing its start in game time and comparing when
 * asked, so no per-frame update is needed.
 */
#include "engine/scene/Animation.hpp"

#include "engine/World.hpp"

namespace zandori {

void Animation::Play() {
    if (clip.empty()) return;  // nothing to play
    playing_ = true;
    startedAt_ = world().clocks().gameTime;
}

bool Animation::Play(const std::string& name) {
    if (name.empty() || name != clip) {
        world().log().warning(gameObject().path() + " (Animation): no clip \"" + name + "\" to play");
        return false;
    }
    Play();
    return true;
}

void Animation::Stop() { playing_ = false; }

bool Animation::isPlaying() const {
    // Started at 10 with length 1, this is true at 10.5 and false from 11 on, though playing_
    // stays set until Stop().
    return playing_ && world().clocks().gameTime < startedAt_ + static_cast<double>(length);
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::reflect(Reflect<Animation>& r) {
    r.field("clip", &Animation::clip)
        .field("length", &Animation::length)
        .field("playAutomatically", &Animation::playAutomatically)
        .method("Play", static_cast<void (Animation::*)()>(&Animation::Play))
        .method("Stop", &Animation::Stop);
}

}  // namespace zandori
