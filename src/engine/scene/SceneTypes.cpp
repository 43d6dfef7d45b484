/*
 * Enters the scene's component types into the shared type registry, each under the string that
 * names it. One call to registerSceneTypes() adds them all; the function keeps no guard of its own
 * against a second call.
 */
#include "engine/scene/SceneTypes.hpp"

#include "engine/scene/Animation.hpp"
#include "engine/scene/AudioSource.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/FlareLayer.hpp"
#include "engine/scene/LensFlare.hpp"
#include "engine/scene/Light.hpp"
#include "engine/scene/ParticleSystem.hpp"
#include "engine/scene/Renderer.hpp"

namespace zandori {

void registerSceneTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<AudioSource>("AudioSource");
    reg.add<Renderer>("Renderer");
    reg.add<Light>("Light");
    reg.add<LensFlare>("LensFlare");
    reg.add<FlareLayer>("FlareLayer");
    reg.add<Camera>("Camera");
    reg.add<ParticleSystem>("ParticleSystem");
    reg.add<Animation>("Animation");
}

}  // namespace zandori
