#include "view/window/DisplayWatch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

namespace zandori::view {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
void (*g_onLost)() = nullptr;
void (*g_onGone)() = nullptr;

// Quiet: the window says what happened, in the game's words.
int quietIoError(Display*) { return 0; }

// A request on a window or drawable that no longer exists means the window was
// destroyed from outside; anything else is reported once and carried on from,
// where Xlib's own handler would end the process without saving.
int onError(Display* display, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) {
        if (g_onGone) g_onGone();
        return 0;
    }
    static bool told = false;
    if (!told) {
        told = true;
        char text[160] = {};
        XGetErrorText(display, e->error_code, text, sizeof text);
        std::fprintf(stderr, "zandori: the display refused a request (%s); going on\n", text);
    }
    return 0;
}

void exitHandler(Display*, void*) {
    if (g_onLost) g_onLost();
    _exit(1);
}
#endif

}  // namespace

bool watchDisplay(SDL_Window* window, void (*onLost)(), void (*onGone)()) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    g_onLost = onLost;
    g_onGone = onGone;
    XSetErrorHandler(onError);
    XSetIOErrorHandler(quietIoError);
    XSetIOErrorExitHandler(wm.info.x11.display, exitHandler, nullptr);
    return true;
#else
    (void)window, (void)onLost, (void)onGone;
    return false;
#endif
}

}  // namespace zandori::view
