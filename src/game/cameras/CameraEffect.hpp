#pragma once
#include "engine/Component.hpp"

namespace zandori::game {

/// A marker scenes put on cameras meant for effects; it does nothing yet.
class CameraEffect : public Component {};

}  // namespace zandori::game
