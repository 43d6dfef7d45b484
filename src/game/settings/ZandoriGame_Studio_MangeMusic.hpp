#pragma once
#include <string>

#include "engine/Slots.hpp"
#include "engine/World.hpp"
#include "engine/scene/AudioSource.hpp"

namespace zandori::game {

/// The one music manager of the whole run: it switches between the menu music
/// and the gameplay music and plays the button click of every screen. The
/// first one created survives scene loads; copies in later scenes remove
/// themselves.
class ZandoriGame_Studio_MangeMusic : public Component {
public:
    /// The first music manager created.
    static InstanceSlot<ZandoriGame_Studio_MangeMusic> instance;

    std::string btnMusic;             // the button click clip
    Ref<AudioSource> musicSource;     // plays the click
    Ref<GameObject> GamePlayMusic;
    Ref<GameObject> GameMenuMusic;

    void Awake() override;
    void Start() override;

    void playGameMenuMusic();
    void playGamePlayMusic();
    /// Plays `Sound` once on musicSource, over whatever it is playing.
    void btnclicksound_Onshot(std::string Sound);

    /// The click every button makes: btnMusic once on musicSource, when a music
    /// manager exists (nothing otherwise).
    static void PlayClickSound();

    static void reflect(Reflect<ZandoriGame_Studio_MangeMusic>& r);
};

}  // namespace zandori::game
