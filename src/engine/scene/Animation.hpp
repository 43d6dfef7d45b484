#pragma once
#include <string>

#include "engine/Component.hpp"

namespace zandori {

/// Plays one clip of `length` seconds of game time. Only the timing is kept:
/// the clip is playing from Play until its length has passed.
class Animation : public Component {
public:
    std::string clip;
    float length = 1;
    bool playAutomatically = false;  // plays the clip whenever the component becomes active

    /// Plays the clip from its start (again, if it was playing).
    void Play();
    /// Plays the clip called `name`; false, with a warning, when there is none.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const { return name == clip && isPlaying(); }

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    static void reflect(Reflect<Animation>& r);

private:
    bool playing_ = false;
    double startedAt_ = 0;
};

}  // namespace zandori
