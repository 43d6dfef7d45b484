/*
 * Gathers the problems of a content folder into one report, reading it through a single
 * JsonContent whose cached files serve every step. The build list is checked first, then scenes,
 * prefabs and data assets, and one set of seen messages keeps repeats out of the report. A scene
 * passes a check of its files before it is built in a temporary World, which finds what the files
 * alone can't show.
 */
#include "engine/content/ContentCheck.hpp"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "engine/Reflect.hpp"
#include "engine/SceneDataError.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"

namespace zandori {

ContentReport checkContent(const std::string& dir, const std::unordered_map<std::string, const TypeDesc*>& assetTypes) {
    if (World::tryCurrent())
        throw std::logic_error("checkContent builds worlds of its own: call it while no World is running");

    ContentReport out;
    std::unordered_set<std::string> seen;  // a broken prefab shows up in every scene that uses it
    // Errors and warnings share `seen`, so a text already reported as an error is not listed again
    // as a warning.
    auto report = [&](const std::string& p) {
        if (seen.insert(p).second) out.errors.push_back(p);
    };
    auto reportAll = [&](const ContentReport& r) {
        for (const auto& p : r.errors) report(p);
        for (const auto& w : r.warnings)
            if (seen.insert(w).second) out.warnings.push_back(w);
    };

    std::shared_ptr<JsonContent> content;
    bool buildListBroken = false;
    try {
        content = std::make_shared<JsonContent>(dir);
    } catch (const ContentError& e) {
        report(e.what());
        buildListBroken = true;
        try {
            // Skips build.json, so the other files still get checked. The list then stays empty,
            // and `buildListBroken` keeps that from being reported as a second problem.
            content = std::make_shared<JsonContent>(dir, false);
        } catch (const ContentError&) {
            return out;  // not even a folder
        }
    }

    const std::vector<std::string> files = content->sceneFiles();
    // Content the game cannot start from is not sound, however clean its files.
    std::error_code ec;
    const std::filesystem::path scenesDir = std::filesystem::path(dir) / "scenes";
    if (files.empty()) report("no scenes in " + scenesDir.string() + " (a scene is scenes/NAME.json)");
    if (!std::filesystem::exists(scenesDir / "build.json", ec))
        report("build.json: missing (scenes/build.json lists the scenes in build order; the game starts from the first)");
    else if (!buildListBroken && content->buildList().empty())
        report("build.json: the build list is empty (the game starts from its first scene)");
    // Build order first, each name once, then the remaining files: a list of B, A, B with files A,
    // B, C gives B, A, C. A listed scene without a file is reported above and never checked.
    std::vector<std::string> scenes;
    const auto& build = content->buildList();
    for (size_t i = 0; i < build.size(); ++i) {
        if (!content->hasScene(build[i]))
            report("build.json: /" + std::to_string(i) + ": no scene file scenes/" + build[i] + ".json");
        else if (std::find(scenes.begin(), scenes.end(), build[i]) == scenes.end())
            scenes.push_back(build[i]);
    }
    for (const auto& f : files)
        if (std::find(scenes.begin(), scenes.end(), f) == scenes.end()) scenes.push_back(f);

    for (const auto& name : scenes) {
        const ContentReport found = content->checkScene(name);
        reportAll(found);
        // Building would throw the first error again, possibly with "(and 2 more problems)" added,
        // which `seen` would take for a new message.
        if (!found.errors.empty()) continue;
        // What only building shows: templates built, every reference resolved.
        try {
            // Lives for one pass of the loop, so the next scene starts with no World running.
            World world;
            world.setContent(content);
            world.loadSceneNow(name);
        } catch (const ContentError& e) {
            report(e.what());
        } catch (const std::exception& e) {
            report(name + ".json: " + e.what());
        }
    }
    for (const auto& name : content->prefabFiles()) reportAll(content->checkPrefab(name));
    // The game loads an asset by the name its type was registered under
    // (resources/Settings.json as a Settings): such a file is read as that type.
    for (const auto& name : content->assetFiles()) {
        auto it = assetTypes.find(name);
        // No World is needed here: values are read into no object, and of the references only
        // those to prefabs are judged, as paths depend on a scene.
        reportAll(content->checkAsset(name, it != assetTypes.end() ? it->second : TypeRegistry::instance().findAsset(name)));
    }
    return out;
}

}  // namespace zandori
