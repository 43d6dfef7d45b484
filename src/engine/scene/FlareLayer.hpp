#pragma once
#include "engine/Component.hpp"

namespace zandori {

/// On a camera: it draws lens flares while this component is enabled. The
/// enabled flag is all there is to it.
class FlareLayer : public Component {};

}  // namespace zandori
