/*
 * Models an effect purely from moments of game time: no particle is stored and nothing runs per
 * frame. Play(), Stop() and Clear() record when they happened, and the queries compare now() with
 * those moments, relying on emissionEnd() for when emission ends or ended.
 */
#include "engine/scene/ParticleSystem.hpp"

#include <algorithm>

#include "engine/World.hpp"

namespace zandori {

double ParticleSystem::now() const { return world().clocks().gameTime; }

double ParticleSystem::emissionEnd() const {
    if (!emitting_) return stoppedAt_;
    return loop ? std::numeric_limits<double>::infinity() : playedAt_ + duration;
}

void ParticleSystem::Play() {
    // Tests isPlaying() rather than emitting_, which stays true after a one-shot has run out;
    // otherwise it could not be played again.
    if (isPlaying()) return;
    emitting_ = true;
    playedAt_ = now();
}

void ParticleSystem::Stop() {
    if (!emitting_) return;
    // Needs emitting_ still set, or emissionEnd() would return the previous stop. A one-shot
    // played at 10 for 5 seconds and stopped at 20 records 15.
    stoppedAt_ = std::min(now(), emissionEnd());
    emitting_ = false;
}

void ParticleSystem::Clear() { clearedAt_ = now(); }

bool ParticleSystem::isPlaying() const { return emitting_ && now() < emissionEnd(); }

bool ParticleSystem::IsAlive() const {
    if (isPlaying()) return true;
    const double end = emissionEnd();
    // Only what was emitted after the last clear is still out there.
    return end > clearedAt_ && now() < end + startLifetime;
}

float ParticleSystem::time() const {
    if (playedAt_ == kNever) return 0;
    return static_cast<float>(std::min(now(), emissionEnd()) - playedAt_);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// A hidden effect is gone, not paused: it starts over when shown again.
void ParticleSystem::OnDisable() {
    // Stopping first puts the end no later than the clear, so IsAlive() is false at once.
    Stop();
    Clear();
}

void ParticleSystem::reflect(Reflect<ParticleSystem>& r) {
    r.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Clear", &ParticleSystem::Clear);
}

}  // namespace zandori
