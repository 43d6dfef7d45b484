#include "view/window/DisplayWatch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

namespace zandori::view {

namespace {

void (*g_onLost)() = nullptr;

#if defined(SDL_VIDEO_DRIVER_X11)
// Quiet: the window says what happened, in the game's words.
int quietIoError(Display*) { return 0; }

void exitHandler(Display*, void*) {
    if (g_onLost) g_onLost();
    _exit(1);
}
#endif

}  // namespace

bool watchDisplay(SDL_Window* window, void (*onLost)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    g_onLost = onLost;
    XSetIOErrorHandler(quietIoError);
    XSetIOErrorExitHandler(wm.info.x11.display, exitHandler, nullptr);
    return true;
#else
    (void)window, (void)onLost;
    return false;
#endif
}

}  // namespace zandori::view
