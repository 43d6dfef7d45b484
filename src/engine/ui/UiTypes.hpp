#pragma once

namespace zandori {

/// Registers the canvas widgets (texts, images, buttons, sliders, toggles and
/// screen rectangles) with the type registry.
void registerUiTypes();

}  // namespace zandori
