/*
 * Turns an SDL key code into the engine's own key name, by arithmetic for letters, digits and
 * function keys and by a table for the rest.
 */
#include "view/window/KeyNames.hpp"

#include <SDL.h>

namespace zandori::view {

std::string engineKeyName(int k) {
    // SDL numbers these keys by their lowercase ASCII codes, so the offset from a carries over to
    // A: w is 22 past a and gives "W".
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return "Alpha" + std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    // F1 to F12 have consecutive codes; F13 and up lie elsewhere and end in the empty default.
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_UP: return "UpArrow";
        case SDLK_DOWN: return "DownArrow";
        case SDLK_LEFT: return "LeftArrow";
        case SDLK_RIGHT: return "RightArrow";
        case SDLK_SPACE: return "Space";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_AC_BACK: return "Escape";  // a phone's back button
        case SDLK_RETURN: return "Return";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        default: return {};
    }
}

}  // namespace zandori::view
