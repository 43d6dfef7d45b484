/*
 * Update flips a flag on the key press, and OnGUI draws the box while it is clear.
 */
#include "game/behaviours/help.hpp"

namespace zandori::game {

void help::Update() {
    if (world().input().GetKeyDown("H")) hide = !hide;
}

void help::OnGUI() {
    if (!hide) world().gui().Box({0, 0, 300, 80}, kText);
}

void help::reflect(Reflect<help>&) {}

}  // namespace zandori::game
