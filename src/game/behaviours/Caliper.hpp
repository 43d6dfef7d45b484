#pragma once
#include "engine/Component.hpp"

namespace zandori::game {

/// Marks a brake caliper on a car model; it has no behaviour.
class Caliper : public Component {};

}  // namespace zandori::game
