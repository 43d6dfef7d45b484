#include "app/Cli.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace zandori::app {

int runCli(int argc, char** argv) {
    CLI::App app{"Zandori: the car game, headless"};
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return 0;
}

}  // namespace zandori::app
