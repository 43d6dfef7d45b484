#include "app/Cli.hpp"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/CommandLine.hpp"
#include "app/CommandManners.hpp"
#include "app/Commands.hpp"

namespace zandori::app {

namespace {

/// Every command of the program, in the order the usage lists them. A new
/// command is a function in a file of its own (see CommandLine.hpp), called here.
void addCommands(CommandLine& cli) {
    addPlayCommand(cli);
    addReplayCommand(cli);
    addRunCommand(cli);
    addSaveCommands(cli);
    addScenesCommands(cli);
    addContentCommands(cli);
    addBalanceCommand(cli);
    addNewCommands(cli);
}

/// `zandori help [COMMAND...]`, read before parsing, as its words name a
/// command instead of running it. Returns the exit code.
int help(const CLI::App& app, const CLI::App* helpCmd, int argc, char** argv) {
    std::vector<std::string> words(argv + 2, argv + argc);
    const CLI::App* of = commandNamed(app, words);
    if (!of || of == helpCmd) {
        std::string said;
        for (const std::string& w : words) said += (said.empty() ? "" : " ") + w;
        return usageError("help: no command \"" + said + "\"");
    }
    std::string name = "zandori";
    for (const std::string& w : words) name += " " + w;
    std::cout << of->get_formatter()->make_help(of, name, CLI::AppFormatMode::Normal);
    return 0;
}

/// Whether standard output and error took everything written to them: flushed
/// and checked once a command is done, so `save list > /dev/full` fails as it
/// should instead of reporting success. Clears the error for whatever runs next
/// in this process.
int checkedOutput(int code) {
    errno = 0;
    std::cout.flush();  // through to stdout's own buffer, which it flushes too
    const bool flushed = std::cout.good() && std::fflush(stdout) == 0;
    const int reason = errno;
    const bool outFailed = !flushed || std::ferror(stdout) || !std::cout;
    std::cerr.flush();
    const bool errFailed = std::fflush(stderr) != 0 || std::ferror(stderr) || !std::cerr;
    for (std::FILE* f : {stdout, stderr}) std::clearerr(f);
    std::cout.clear();
    std::cerr.clear();
    if (outFailed) {
        // The reason is known when this last flush failed; a write that failed
        // earlier, in the middle of a run, left only its mark.
        std::string why = !flushed && reason != 0 ? std::strerror(reason) : "";
        if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        fail("cannot write standard output" + (why.empty() ? ": a write to it failed" : " (" + why + ")"));
    }
    // A standard error that fails cannot say so; the exit status still does.
    if ((outFailed || errFailed) && code == 0) return kFailed;
    return code;
}

int runCommand(int argc, char** argv, view::OpenView openWindow);

}  // namespace

int runCli(int argc, char** argv, view::OpenView openWindow) {
    for (std::FILE* f : {stdout, stderr}) std::clearerr(f);
    return checkedOutput(runCommand(argc, argv, openWindow));
}

namespace {

int runCommand(int argc, char** argv, view::OpenView openWindow) {
    CLI::App app{"Zandori: the car game and its engine, headless and reproducible.", "zandori"};
    app.set_version_flag("--version", std::string("zandori ") + ZANDORI_VERSION, "print the version and exit");
    app.set_help_flag("-h,--help", "print this usage and exit");
    app.fallthrough();  // -v after the command, too
    CommandLine cli(app, openWindow);
    // Listed for the usage; `help COMMAND` itself is read before parsing.
    CLI::App* helpCmd = app.add_subcommand("help", "print this usage, or a command's: zandori help play");
    addCommands(cli);
    cli.usage("zandori help [COMMAND]        a command's options and their defaults");
    app.footer("In full:\n" + cli.usageLines() + "Exit status: 0 done, 1 the command failed, 2 the command line is wrong.");

    if (argc >= 2 && std::string_view(argv[1]) == "help") return help(app, helpCmd, argc, argv);
    if (const auto refused = unknownCommand(app, argc, argv)) return *refused;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        return refusedLine(app, e);
    }
    if (app.get_subcommands().empty() || *helpCmd) {
        std::cout << app.get_formatter()->make_help(&app, "zandori", CLI::AppFormatMode::Normal);
        return 0;
    }
    try {
        const int code = cli.runChosen();
        return code < 0 ? 0 : code;
    } catch (const UsageError& e) {
        return usageError(e.what());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace
}  // namespace zandori::app
