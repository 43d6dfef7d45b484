/*
 * Passes the arguments to runCli, with openGameWindow as window opener when ZANDORI_HAS_WINDOW is
 * defined.
 */
#include "app/Cli.hpp"

#ifdef ZANDORI_HAS_WINDOW
#include "view/window/GameWindow.hpp"
#endif

int main(int argc, char** argv) {
#ifdef ZANDORI_HAS_WINDOW
    return zandori::app::runCli(argc, argv, &zandori::view::openGameWindow);
#else
    return zandori::app::runCli(argc, argv);
#endif
}
