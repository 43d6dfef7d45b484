#pragma once

namespace zandori::game {

/// Registers every game component type for scene files and scripts (once).
void registerGameTypes();

}  // namespace zandori::game
