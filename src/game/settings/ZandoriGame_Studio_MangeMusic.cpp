#include "game/settings/ZandoriGame_Studio_MangeMusic.hpp"

namespace zandori::game {

InstanceSlot<ZandoriGame_Studio_MangeMusic> ZandoriGame_Studio_MangeMusic::instance;

void ZandoriGame_Studio_MangeMusic::Awake() {
    // The first manager keeps the music going across every scene; the copy a
    // later scene brings along takes itself out.
    if (!instance.get())
        instance = this;
    else
        world().Destroy(gameObject());
    world().DontDestroyOnLoad(gameObject());
}

void ZandoriGame_Studio_MangeMusic::Start() {
    // A copy on its way out must not touch the music that is playing.
    if (instance.get() != this) return;
    playGameMenuMusic();
}

void ZandoriGame_Studio_MangeMusic::playGameMenuMusic() {
    GameMenuMusic->SetActive(true);
    GamePlayMusic->SetActive(false);
}

void ZandoriGame_Studio_MangeMusic::playGamePlayMusic() {
    GameMenuMusic->SetActive(false);
    GamePlayMusic->SetActive(true);
}

void ZandoriGame_Studio_MangeMusic::btnclicksound_Onshot(std::string Sound) { musicSource->PlayOneShot(Sound); }

void ZandoriGame_Studio_MangeMusic::PlayClickSound() {
    if (auto* m = instance.get()) m->musicSource->PlayOneShot(m->btnMusic);
}

void ZandoriGame_Studio_MangeMusic::reflect(Reflect<ZandoriGame_Studio_MangeMusic>& r) {
    using M = ZandoriGame_Studio_MangeMusic;
    r.field("btnMusic", &M::btnMusic)
        .field("musicSource", &M::musicSource)
        .field("GamePlayMusic", &M::GamePlayMusic)
        .field("GameMenuMusic", &M::GameMenuMusic)
        .method("playGameMenuMusic", &M::playGameMenuMusic)
        .method("playGamePlayMusic", &M::playGamePlayMusic)
        .method("btnclicksound_Onshot", &M::btnclicksound_Onshot);
}

}  // namespace zandori::game
