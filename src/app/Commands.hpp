#pragma once
// The commands of `zandori`, each added by a function of its own file; Cli.cpp
// calls them in the order the usage lists them.

namespace zandori::app {

class CommandLine;

void addPlayCommand(CommandLine& cli);    // PlayCommand.cpp
void addReplayCommand(CommandLine& cli);  // ReplayCommand.cpp
void addRunCommand(CommandLine& cli);     // RunCommand.cpp
void addSaveCommands(CommandLine& cli);   // SaveCommands.cpp: save list, get, set, delete
void addScenesCommands(CommandLine& cli); // ScenesCommands.cpp: scenes check
void addContentCommands(CommandLine& cli); // ContentCommands.cpp: content bundle
void addBalanceCommand(CommandLine& cli); // BalanceCommand.cpp
void addNewCommands(CommandLine& cli);    // NewMission.cpp: new mission

}  // namespace zandori::app
