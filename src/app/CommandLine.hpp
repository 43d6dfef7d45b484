#pragma once
// The `zandori` command line's parts: each command registers itself here with
// its options and the function that runs it, so a command lives in a file of
// its own and joins the program with one call in Cli.cpp.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "view/View.hpp"

namespace CLI {
class App;
class Option;
}

namespace zandori::app {

// Exit codes, as command-line tools have them.
constexpr int kFailed = 1;      // the command ran and did not succeed
constexpr int kUsageError = 2;  // the command line itself is wrong

/// A command line that cannot run as written: reported as "zandori: MESSAGE"
/// with a pointer to the usage, exit 2. A command's run may throw it.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Prints "zandori: MESSAGE" on standard error; returns kFailed.
int fail(const std::string& message);
/// Prints "zandori: MESSAGE" and where the usage is on standard error; returns kUsageError.
int usageError(const std::string& message);

/// The commands of one `zandori` command line, and the options several of them
/// share. A command is added by a function of its own file:
///
///     void addBalanceCommand(CommandLine& cli) {
///         auto args = std::make_shared<BalanceArgs>();
///         CLI::App* cmd = cli.add("balance", "what the game pays", [args, &cli] { return balance(*args, cli); });
///         cmd->add_option("--runs", args->runs, "...");
///         cli.contentOption(cmd);
///         cli.usage("zandori balance [--runs N] [--content DIR]");
///     }
///
/// The options write into state the run function keeps (a shared_ptr it
/// captures); `run` is called after the whole line parsed, only for the chosen
/// command, and returns the exit code (or throws UsageError).
class CommandLine {
public:
    using Run = std::function<int()>;

    CommandLine(CLI::App& app, view::OpenView openWindow);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// `zandori NAME ...`, or `zandori GROUP NAME ...` under a group.
    CLI::App* add(const std::string& name, const std::string& description, Run run);
    CLI::App* add(CLI::App* group, const std::string& name, const std::string& description, Run run);
    /// A word that gathers commands (`save`, `scenes`): made on first use, the
    /// same one after, so commands in different files can share it.
    CLI::App* group(const std::string& name, const std::string& description);
    /// The command stops between frames when a stop signal comes (Signals.hpp)
    /// and ends its own way; every other command ends at once.
    void stopsBetweenFrames(CLI::App* cmd);
    /// Lines for the usage's "In full:" list, in the order given, each starting
    /// `zandori ...` (continuation lines indented to line up).
    void usage(const std::string& lines);
    std::string usageLines() const;

    // Options more than one command takes, written the same way everywhere.
    void contentOption(CLI::App* cmd);  // --content DIR
    /// --save FILE, with its own help text or the default one.
    void saveOption(CLI::App* cmd, const std::string& help = {});
    void windowOptions(CLI::App* cmd, view::WindowOptions& options);  // --width, --height, --fullscreen

    /// The content folder: --content, else $ZANDORI_ASSETS, else the repository's assets/.
    const std::string& content() const { return content_; }
    /// Whether --save was given; throws UsageError when it names no file ("").
    bool saveGiven() const;
    /// The save to use: --save, else the player's default save.
    std::filesystem::path savePath() const;
    bool verbose() const { return verbose_; }
    view::OpenView openWindow() const { return openWindow_; }

    /// Runs the command the parsed line chose; -1 when it chose none.
    int runChosen() const;

private:
    struct Command {
        CLI::App* app;
        Run run;
        bool stopsBetweenFrames = false;
    };
    CLI::App& app_;
    view::OpenView openWindow_;
    bool verbose_ = false;
    std::string content_;
    std::string save_;
    std::vector<const CLI::Option*> saveOptions_;  // every --save, of whichever command
    std::vector<Command> commands_;
    std::vector<std::string> usage_;
};

}  // namespace zandori::app
