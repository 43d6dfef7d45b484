#pragma once

namespace zandori {

/// Registers the scene's audio and rendering components (sources, renderers,
/// lights, flares, cameras, particle effects, animations) with the type registry.
void registerSceneTypes();

}  // namespace zandori
