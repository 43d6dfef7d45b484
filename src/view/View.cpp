/*
 * Puts a window's closing reason into words and checks the environment for a display.
 */
#include "view/View.hpp"

#include <cstdlib>

namespace zandori::view {

std::string describe(Closed c) {
    switch (c) {
        case Closed::Open: return "open";
        case Closed::ByPlayer: return "the window was closed";
        case Closed::DisplayLost: return "the display went away";
        case Closed::ContextLost: return "the graphics context was lost";
    }
    return "closed";
}

bool displayNamed() {
    // Either variable is enough; one set to an empty string counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

}  // namespace zandori::view
