/*
 * Works in two passes: every file is read and parsed first, then the scripts that parsed run in
 * the order given, each against its own World. For each command the loop calls the function
 * carried by the command's form and turns the outcome into output: an expect command that returns
 * normally passes, LineFail is a FAIL, any other standard exception an ERROR, and the loop moves
 * on. The counts add up over all files and feed the summary and the exit code.
 */
#include "app/ScriptRunner.hpp"

#include <fstream>
#include <iostream>

#include "app/ScriptCommands.hpp"
#include "engine/Quoting.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "game/GameTypes.hpp"
#include "view/View.hpp"

namespace zandori::app {

namespace {

/// Far beyond any script written by hand or generated; a device without end
/// (`run /dev/zero`) is refused once it passes this, not read until memory runs out.
constexpr std::size_t kLongestScript = std::size_t{64} << 20;

/// The whole script into `text`; false when it runs past kLongestScript.
bool readScript(std::istream& in, std::string& text) {
    text.clear();
    std::vector<char> chunk(std::size_t{1} << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short, so gcount says how many bytes are real: a
        // 70,000-byte file arrives as 65,536 and then 4,464.
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLongestScript) return false;
    }
    return true;
}

}  // namespace

ScriptRunner::ScriptRunner(RunOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
    game::registerGameTypes();
}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::run(const std::vector<std::string>& files) {
    bool unparsable = false;
    try {
        // One content object serves the World of every script; if it cannot be built, the run ends
        // before any script is opened.
        content_ = std::make_shared<JsonContent>(options_.content);
    } catch (const std::exception& e) {
        out_ << "ERROR " << e.what() << "\n";
        ++failed_;
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        return 2;
    }
    std::vector<ParsedScript> scripts;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            out_ << "ERROR " << f << ": cannot read the file\n";
            ++failed_;
            unparsable = true;
            continue;
        }
        std::string text;
        if (!readScript(in, text)) {
            out_ << "ERROR " << f << ": the script runs past " << (kLongestScript >> 20) << " MiB\n";
            ++failed_;
            unparsable = true;
            continue;
        }
        ParsedScript s = parseScript(f, text);
        if (!s.errors.empty()) {
            for (const auto& e : s.errors) out_ << "ERROR " << e << "\n";
            // Each parse error counts as a failure, so a file with three adds 3, and none of its
            // commands run.
            failed_ += static_cast<int>(s.errors.size());
            unparsable = true;
            continue;
        }
        scripts.push_back(std::move(s));
    }
    for (const auto& s : scripts)
        if (!windowGone_) runFile(s);
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    // An unreadable, oversized or unparsable file outranks failed lines: the result is 2 even if
    // every other script passed.
    if (unparsable) return 2;
    return failed_ > 0 ? 1 : 0;
}

void ScriptRunner::runFile(const ParsedScript& script) {
    file_ = script.file;
    // The set outlives a single file, so without this a key left down by one script would still be
    // held in the next.
    heldKeys_.clear();
    World world;
    world.setContent(content_);
    if (options_.save) {
        auto opened = SqlitePreferencesStore::open(*options_.save);
        for (const auto& w : opened.warnings) {
            std::cerr << "zandori: " << w << "\n";
            world.log().warning(w);
        }
        if (!opened.store) {
            out_ << "ERROR " << file_ << ": " << opened.error << "\n";
            ++failed_;
            return;
        }
        world.setPrefs(std::move(opened.store));
    }
    // Links are recorded, never opened, so a script can check them.
    world.device().setLinkOpener([&world](const std::string& url) {
        world.log().debug("Opened link " + url);
        return true;
    });
    if (options_.view) {
        view::View& v = *options_.view;
        // Every frame the script runs is shown; a window closed under it ends the run.
        world.setFrameObserver([&v, &world](bool ended, double) {
            if (!ended) return;
            if (!v.pump(world)) throw LineError(view::describe(v.closed()));
            v.present(world);
        });
        // Shown once before the first command, so the window has a picture even if the script runs
        // no frame.
        v.pump(world);
        v.present(world);
    }
    for (const ScriptCommand& cmd : script.commands) {
        const std::string where = file_ + ":" + std::to_string(cmd.line);
        if (options_.view && options_.view->closed() != view::Closed::Open) {
            out_ << "ERROR " << where << ": " << view::describe(options_.view->closed()) << "; the run stops here\n";
            ++failed_;
            windowGone_ = true;
            // Leaves only the loop, so the flush below still saves what the run set.
            break;
        }
        try {
            exec(world, cmd);
            // A prefix test, so "expect text" counts too; other commands that succeed add nothing
            // to the passed count.
            if (cmd.name.rfind("expect", 0) == 0) {
                out_ << "ok " << where << "\n";
                ++passed_;
            }
        } catch (const LineFail& e) {
            // Must come before the std::exception handler, which would otherwise catch LineFail as
            // well and print it as ERROR.
            out_ << "FAIL " << where << ": " << e.what() << "\n";
            ++failed_;
        } catch (const std::exception& e) {
            out_ << "ERROR " << where << ": " << e.what() << "\n";
            ++failed_;
        }
    }
    // Values the run set and the file did not take are a failed run.
    if (options_.save)
        if (FlushResult r = world.prefs().Flush(); !r.ok()) {
            std::cerr << "zandori: " << r.error << "\n";
            out_ << "ERROR " << file_ << ": " << r.error << "\n";
            ++failed_;
        }
}

void ScriptRunner::exec(World& world, const ScriptCommand& cmd) {
    if (!cmd.form || !cmd.form->run) throw LineError("the command " + quoteText(cmd.name) + " cannot run here");
    // Built anew for each command, but it refers to the runner's heldKeys_, so keys pressed by one
    // line stay held for later ones.
    ScriptContext context{world, file_, out_, options_.view, heldKeys_};
    cmd.form->run(context, cmd);
}

}  // namespace zandori::app
