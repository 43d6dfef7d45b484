#pragma once
#include <limits>

#include "engine/Component.hpp"

namespace zandori {

/// A particle effect, modelled by its timing alone: it emits for `duration`
/// seconds of game time (for ever when looping), and what it emitted lingers
/// `startLifetime` seconds after the emission ends.
class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // starts whenever the effect becomes active
    float startLifetime = 5;

    /// Starts emitting; an effect that is already playing goes on undisturbed.
    void Play();
    /// Ends the emission; particles already out live out their lifetime.
    void Stop();
    /// Removes every particle out now, emitting or not.
    void Clear();
    /// Emitting right now.
    bool isPlaying() const;
    /// Emitting, or particles of it still on screen.
    bool IsAlive() const;
    /// Seconds of game time since the last Play.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(Reflect<ParticleSystem>& r);

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    double now() const;
    double emissionEnd() const;  // when emission ends (or ended)
    bool emitting_ = false;
    double playedAt_ = kNever;
    double stoppedAt_ = kNever;
    double clearedAt_ = kNever;
};

}  // namespace zandori
