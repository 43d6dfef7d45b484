#include "app/Cli.hpp"

int main(int argc, char** argv) { return zandori::app::runCli(argc, argv); }
