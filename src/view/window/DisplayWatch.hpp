#pragma once
// Hears of the display going away under the window. Kept apart from the rest
// of the window: X11's headers define names (None, Bool, Status) that clash
// with ordinary code.
struct SDL_Window;

namespace zandori::view {

/// Calls `onLost` when the connection to the window's display breaks; the
/// process must end inside it (Xlib cannot carry on). Calls `onGone` when the
/// display reports the window itself destroyed under us (another program
/// closed it): drawing then fails quietly until the loop sees it. False when
/// the window is not on a display this can watch.
bool watchDisplay(SDL_Window* window, void (*onLost)(), void (*onGone)());

}  // namespace zandori::view
