#pragma once
#include "engine/Component.hpp"

namespace zandori::game {

/// An AI controller that was never written; scenes may still carry it.
class AiCotroller : public Component {};

}  // namespace zandori::game
