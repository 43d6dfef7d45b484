#include "game/settings/VolumeControl.hpp"

#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::game {

InstanceSlot<VolumeControl> VolumeControl::instance;

void VolumeControl::Awake() {
    if (instance.get()) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void VolumeControl::Start() {
    // A copy on its way out leaves the volume alone.
    if (instance.get() != this) return;
    const float volume = world().prefs().GetFloat("MasterVolume", 1.0f);
    slider->SetValue(volume);
    UpdateMasterVolume(volume);
    // The slider may outlive this control (or the other way round): the
    // listener holds a weak reference.
    slider->onValueChanged.AddListener([self = Ref<VolumeControl>(this)](float v) {
        if (auto* c = self.get()) c->UpdateMasterVolume(v);
    });
}

void VolumeControl::UpdateMasterVolume(float volume) {
    world().audio().volume = volume;
    world().prefs().SetFloat("MasterVolume", volume);
}

void VolumeControl::reflect(Reflect<VolumeControl>& r) {
    r.field("slider", &VolumeControl::slider).method("UpdateMasterVolume", &VolumeControl::UpdateMasterVolume);
}

}  // namespace zandori::game
