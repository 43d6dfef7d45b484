#include "engine/content/ContentCheck.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "engine/SceneDataError.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"

namespace zandori {

std::vector<std::string> checkContent(const std::string& dir,
                                      const std::unordered_map<std::string, const TypeDesc*>& assetTypes) {
    if (World::tryCurrent())
        throw std::logic_error("checkContent builds worlds of its own: call it while no World is running");

    std::vector<std::string> problems;
    std::unordered_set<std::string> seen;  // a broken prefab shows up in every scene that uses it
    auto report = [&](const std::string& p) {
        if (seen.insert(p).second) problems.push_back(p);
    };
    auto reportAll = [&](const std::vector<std::string>& ps) {
        for (const auto& p : ps) report(p);
    };

    std::shared_ptr<JsonContent> content;
    try {
        content = std::make_shared<JsonContent>(dir);
    } catch (const ContentError& e) {
        report(e.what());
        try {
            content = std::make_shared<JsonContent>(dir, false);
        } catch (const ContentError&) {
            return problems;  // not even a folder
        }
    }

    const std::vector<std::string> files = content->sceneFiles();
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
        const auto found = content->checkScene(name);
        reportAll(found);
        if (!found.empty()) continue;
        // What only building shows: templates built, every reference resolved.
        try {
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
    for (const auto& name : content->assetFiles()) {
        auto it = assetTypes.find(name);
        reportAll(content->checkAsset(name, it == assetTypes.end() ? nullptr : it->second));
    }
    return problems;
}

}  // namespace zandori
