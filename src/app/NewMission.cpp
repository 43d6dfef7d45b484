// `zandori new mission NAME [--content DIR]`: a new mission scene to start from,
// written into the content folder and added to its build list.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/MissionTemplate.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestName = 64;

/// A name scripts, paths and the build list take as it is: a letter, then
/// letters, digits, '_' or '-'. "build" is the build list's own file.
bool sceneName(const std::string& name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto rest = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-'; };
    // The empty test must come first, because front() on an empty string is undefined. The letter
    // test uses plain ASCII ranges, so the locale has no say. "map_2" passes, "2map" fails on its
    // first character, and "my map" passes here but fails at the space in the loop below.
    if (name.empty() || name.size() > kLongestName || !letter(name.front()) || name == "build") return false;
    for (const char c : name)
        if (!rest(c)) return false;
    return true;
}

// Only for the commands printed as hints; nothing here runs them. A path such as my maps comes out
// as 'my maps', while content has none of the listed characters and stays bare.
std::string shellWord(const std::string& s) {
    return s.find_first_of(" \t'\"\\$`") == std::string::npos ? s : "'" + s + "'";
}

/// The build list as it stands; a folder without one starts an empty list.
std::vector<std::string> readBuildList(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception&) {
        // Text that does not parse becomes null, so the one is_array test below refuses broken
        // JSON, an empty file and a valid value of the wrong kind such as {} alike.
        list = nullptr;
    }
    std::vector<std::string> names;
    if (in.bad() || !list.is_array())
        throw std::runtime_error("new mission: " + file.string() +
                                 " is not a list of scene names; mend it first (nothing was written)");
    for (const auto& n : list) {
        if (!n.is_string())
            throw std::runtime_error("new mission: " + file.string() +
                                     " is not a list of scene names; mend it first (nothing was written)");
        names.push_back(n.get<std::string>());
    }
    return names;
}

/// Writes `text` to `file` through a file beside it, so a failed write leaves
/// the old file as it was.
void writeFile(const fs::path& file, const std::string& text) {
    // Beside the target and not in a temporary folder, so the rename below stays within one
    // directory.
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing makes a late write error, such as a full disk, show in the test below; left to
        // the destructor it would go unnoticed and the rename would put a short file in place.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            throw std::runtime_error("new mission: cannot write " + file.string());
        }
    }
    // The stream is closed by the end of the block above before its file takes the final name,
    // replacing the old one if there is one.
    fs::rename(temporary, file);
}

void printNextSteps(const std::string& name, const std::string& content) {
    const std::string dir = shellWord(content);
    std::cout << "Next:\n"
              << "  1. Check it:  zandori scenes check --content " << dir << "\n"
              << "  2. Play it:   zandori run " << name << ".zs --content " << dir << "\n"
              << "     with " << name << ".zs holding\n"
              << "       start mission 0 " << name << "\n"
              << "       axis Vertical 1\n"
              << "       advance 15\n"
              << "       expect visible Canvas/WinPanel true\n"
              << "       expect pref int Level 2\n"
              << "  3. Link it from the level screen: docs/making-a-mission.md, \"Playing it from the menu\".\n";
}

// Each refusal comes before the first write: the name, a scene file already there, an unreadable
// build list, a name already listed. A bad name throws UsageError, while a clash returns the code
// from fail().
int newMission(const std::string& name, const std::string& content) {
    if (!sceneName(name))
        throw UsageError("new mission: \"" + name + "\" is not a scene name: a letter, then letters, digits, '_' or '-' " +
                         "(at most " + std::to_string(kLongestName) + "), and not \"build\"");
    const fs::path scenes = fs::path(content) / "scenes";
    const fs::path file = scenes / (name + ".json");
    const fs::path buildFile = scenes / "build.json";
    std::error_code ec;
    if (fs::exists(file, ec))
        return fail("new mission: " + file.string() + " is already there; choose another name (nothing was written)");
    std::vector<std::string> build = readBuildList(buildFile);
    // A separate test from the one for the file, since the list may name a scene whose file is
    // gone; without it the name would be listed twice.
    for (const std::string& listed : build)
        if (listed == name)
            return fail("new mission: " + name + " is already in " + buildFile.string() +
                        "; choose another name (nothing was written)");
    fs::create_directories(scenes);
    // The scene goes first, so the build list does not name a scene that has yet to be written.
    writeFile(file, readableJson(missionScene(name)));
    build.push_back(name);
    std::string list = "[";
    // Names go through dump() for their quotes and escapes, because those already listed were
    // never held to sceneName(). The names a and b give ["a", "b"] on one line, whatever layout
    // the file had before.
    for (size_t i = 0; i < build.size(); ++i) list += (i ? ", " : "") + nlohmann::json(build[i]).dump();
    try {
        writeFile(buildFile, list + "]\n");
    } catch (const std::exception&) {
        // The error_code form does not throw, so a failed removal cannot take the place of the
        // write error rethrown below.
        fs::remove(file, ec);  // all or nothing: a scene the build list does not name is half a mission
        throw;
    }
    std::cout << "wrote " << file.string() << " and added " << name << " to the build list (" << buildFile.string()
              << ")\n";
    printNextSteps(name, content);
    return 0;
}

struct NewMissionArgs {
    std::string name;
};

}  // namespace

void addNewCommands(CommandLine& cli) {
    CLI::App* group = cli.group("new", "make new content to start from");
    // Shared because the option and the callback use it when the command line is parsed, after
    // this function has returned.
    auto args = std::make_shared<NewMissionArgs>();
    CLI::App* mission = cli.add(group, "mission", "write a small mission scene of its own and add it to the build list",
                                [args, &cli] { return newMission(args->name, cli.content()); });
    mission->add_option("name", args->name, "the new scene's name: a letter, then letters, digits, _ or -")
        ->required()
        ->type_name("NAME");
    cli.contentOption(mission);
    cli.usage("zandori new mission NAME [--content DIR]");
}

}  // namespace zandori::app
