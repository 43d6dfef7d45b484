#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace zandori {

/// The global listener: master volume and pause, and a count of every sound
/// played once, by clip, so tests can hear what the game played.
class AudioListener {
public:
    float volume = 1;
    bool pause = false;

    void countPlayOnce(std::string_view clip) {
        ++playOnce_[std::string(clip)];
        ++playOnceTotal_;
    }
    /// Every sound played once so far, whatever the clip.
    int playOnceTotal() const { return playOnceTotal_; }
    int playOnceCount(std::string_view clip) const {
        auto it = playOnce_.find(std::string(clip));
        return it == playOnce_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<std::string, int> playOnce_;
    int playOnceTotal_ = 0;
};

}  // namespace zandori
