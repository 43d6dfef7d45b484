#pragma once
#include "view/View.hpp"

namespace zandori::app {

/// The `zandori` command line: play, run, save, scenes. `openWindow` opens the
/// game's window; without one (tests, a build without the window) everything
/// runs headless. Returns the exit code.
int runCli(int argc, char** argv, view::OpenView openWindow = nullptr);

}  // namespace zandori::app
