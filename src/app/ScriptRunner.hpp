#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Script.hpp"

namespace zandori {
class ContentProvider;
class World;
}  // namespace zandori

namespace zandori::view {
class View;
}

namespace zandori::app {

struct RunOptions {
    std::filesystem::path content;                // a folder with scenes/, prefabs/, resources/
    std::optional<std::filesystem::path> save;    // a save file shared by every script, else a fresh memory store each
    view::View* view = nullptr;                   // a window showing every frame (run --window)
};

/// Runs scenario scripts: a fresh World for each file, every `expect` printed as
/// `ok FILE:LINE` or `FAIL FILE:LINE: ...`, a line that cannot run as
/// `ERROR FILE:LINE: ...`, and `N passed, N failed` last.
class ScriptRunner {
public:
    ScriptRunner(RunOptions options, std::ostream& out);
    ~ScriptRunner();

    /// Returns the exit code: 0 all passed, 1 a failure or error, 2 a file that
    /// does not parse.
    int run(const std::vector<std::string>& files);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    void runFile(const ParsedScript& script);
    void exec(World& world, const ScriptCommand& cmd);

    RunOptions options_;
    std::ostream& out_;
    std::shared_ptr<ContentProvider> content_;
    std::string file_;
    std::unordered_set<std::string> heldKeys_;  // the file's keys down
    bool windowGone_ = false;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace zandori::app
