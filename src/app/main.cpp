#include "app/Cli.hpp"
#include "app/Signals.hpp"

#ifdef ZANDORI_HAS_WINDOW
#include "view/window/GameWindow.hpp"
#endif

int main(int argc, char** argv) {
    // First of all: a signal that comes while the program starts is handled as one that comes later.
    zandori::app::installSignalHandlers();
#ifdef ZANDORI_HAS_WINDOW
    return zandori::app::runCli(argc, argv, &zandori::view::openGameWindow);
#else
    return zandori::app::runCli(argc, argv);
#endif
}
