#pragma once

namespace zandori {

/// Registers the engine's own component types (physics, widgets, audio,
/// rendering) with the type registry. Safe to call more than once.
void registerBuiltinTypes();

}  // namespace zandori
