#pragma once

namespace zandori::app {

/// The `zandori` command line: play, run, save, scenes. Returns the exit code.
int runCli(int argc, char** argv);

}  // namespace zandori::app
