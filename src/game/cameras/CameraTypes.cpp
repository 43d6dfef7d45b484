/*
 * Adds the camera components to the shared type registry, each under a string equal to its class
 * name.
 */
#include "engine/Reflect.hpp"
#include "game/cameras/CameraAutoRotate.hpp"
#include "game/cameras/CameraCabin.hpp"
#include "game/cameras/CameraEffect.hpp"
#include "game/cameras/CameraLookAtPlayer.hpp"
#include "game/cameras/FixCamAgle.hpp"
#include "game/cameras/FreezeCameraRotation.hpp"
#include "game/cameras/camerarotation.hpp"

namespace zandori::game {

void registerCameraTypes() {
    auto& reg = TypeRegistry::instance();
    // The names are plain strings, so renaming a class does not change the name it is registered
    // under.
    reg.add<CameraCabin>("CameraCabin");
    reg.add<CameraAutoRotate>("CameraAutoRotate");
    reg.add<CameraLookAtPlayer>("CameraLookAtPlayer");
    reg.add<FreezeCameraRotation>("FreezeCameraRotation");
    reg.add<camerarotation>("camerarotation");
    // This type declares no fields or reflect of its own.
    reg.add<CameraEffect>("CameraEffect");
    reg.add<FixCamAgle>("FixCamAgle");
}

}  // namespace zandori::game
