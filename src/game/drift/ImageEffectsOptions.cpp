/*
 * Applies the saved lens-flare and shadow switches. Start does it once, and while the component is
 * enabled OptionsManager::OnOptionsChanged triggers it again. Both ways end in Check, which reads
 * the preferences afresh, so the event carries no values.
 */
#include "game/drift/ImageEffectsOptions.hpp"

#include "game/drift/OptionsManager.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"

namespace zandori::game {

using vehicle::VehiclePrefs;

InstanceSlot<ImageEffectsOptions> ImageEffectsOptions::_instance;

ImageEffectsOptions* ImageEffectsOptions::Instance() {
    if (!_instance.get()) _instance = World::current().FindObjectOfType<ImageEffectsOptions>();
    return _instance.get();
}

void ImageEffectsOptions::Start() {
    flareLayer = gameObject().GetComponent<FlareLayer>();
    Check();
}

void ImageEffectsOptions::OnEnable() {
    // DriftEvent keeps duplicates and remove takes out one registration, so each add here needs
    // its matching remove in OnDisable.
    OptionsManager::OnOptionsChanged.add<ImageEffectsOptions, &ImageEffectsOptions::OptionsManager_OnOptionsChanged>(this);
}

void ImageEffectsOptions::OnDisable() {
    OptionsManager::OnOptionsChanged.remove<ImageEffectsOptions, &ImageEffectsOptions::OptionsManager_OnOptionsChanged>(this);
}

void ImageEffectsOptions::OptionsManager_OnOptionsChanged() { Check(); }

// An event arriving before Start finds flareLayer still unset and changes the shadows only; Start
// then applies both.
void ImageEffectsOptions::Check() {
    // A camera without a flare layer has no flares to switch; the shadows still follow.
    if (FlareLayer* f = flareLayer.get()) f->setEnabled(VehiclePrefs::GetBool("LensFlare", true));
    // This is a setting of the world's renderer, not of this camera. With nothing saved, shadows
    // are off.
    world().render().shadows = VehiclePrefs::GetBool("Shadows", false) ? ShadowQuality::HardOnly : ShadowQuality::Disable;
}

void ImageEffectsOptions::reflect(Reflect<ImageEffectsOptions>& r) {
    r.field("flareLayer", &ImageEffectsOptions::flareLayer)
        .method("Check", &ImageEffectsOptions::Check)
        .method("OptionsManager_OnOptionsChanged", &ImageEffectsOptions::OptionsManager_OnOptionsChanged);
}

}  // namespace zandori::game
