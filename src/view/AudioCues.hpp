#pragma once
// What the speakers should play, read from the audio state the engine keeps:
// a click for every sound the game played once, and an engine tone that
// rises with the player's speed.
namespace zandori {
class World;
}

namespace zandori::view {

struct SoundCues {
    int clicks = 0;          // started since the last update
    float engineHz = 0;      // 0: no engine to hear
    float engineVolume = 0;  // 0..1
    float masterVolume = 1;  // the listener's volume; 0 while it is paused
};

class AudioCues {
public:
    SoundCues update(World& world);

private:
    int heard_ = -1;
};

}  // namespace zandori::view
