#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Content.hpp"

namespace zandori {

/// What checking content found, one line each ("FILE: POINTER: MESSAGE"): errors
/// keep the content from loading; warnings are values that load but look wrong.
struct ContentReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

/// The game's content as JSON files in one folder:
///   scenes/NAME.json       a scene (objects, their components and field values)
///   scenes/build.json      the build list: ["Loading", "GameMenu", ...]
///   prefabs/NAME.json      a template: one object in the scene object format
///   resources/NAME.json    a data asset, read into the type the game asks for
///
/// Every file is parsed and checked once and kept, so loading a scene again only
/// builds it. Errors are ContentError naming the file ("Play_Game.json",
/// "prefabs/Coin.json", "resources/Settings.json"), the JSON pointer of the bad
/// value and what was expected.
///
/// Paths inside a prefab name its own objects from its root ("Coin/Mesh", or
/// "Mesh" relative to the root); a path that names none of them is looked up in
/// the scene. A copy of a scene object maps paths into the copied part of the
/// tree onto the copy, like a prefab.
class JsonContent final : public ContentProvider {
public:
    /// Reads scenes/build.json (a missing one is an empty build list) and throws
    /// ContentError when it is malformed, unless `readBuildList` is false. Throws
    /// ContentError when `dir` is not a folder.
    explicit JsonContent(std::filesystem::path dir, bool readBuildList = true);
    ~JsonContent() override;
    JsonContent(const JsonContent&) = delete;
    JsonContent& operator=(const JsonContent&) = delete;

    const std::vector<std::string>& buildList() const override;
    bool hasScene(std::string_view name) const override;
    void prepareScene(std::string_view name) override;
    std::vector<GameObject*> buildScene(World& world, std::string_view name) override;
    GameObject* instantiate(World& world, const GameObject& original, Transform* parent) override;
    std::shared_ptr<void> loadAsset(std::string_view name, const TypeDesc& type,
                                    std::shared_ptr<void> (*make)()) override;

    /// The template object of prefabs/NAME.json in `world`: never active, never
    /// found by path or name, only copied. Built on first use; one built while a
    /// scene loads belongs to that scene, any other (for a data asset, a script) is
    /// kept across scene loads. Throws ContentError.
    GameObject& templateFor(World& world, std::string_view name);

    const std::filesystem::path& dir() const;

    // --- checking (`zandori scenes check`) -----------------------------------
    /// Names of the files present, without ".json", sorted.
    std::vector<std::string> sceneFiles() const;  // build.json left out
    std::vector<std::string> prefabFiles() const;
    std::vector<std::string> assetFiles() const;
    /// Every problem found in a scene (and the prefabs it uses) without building it.
    ContentReport checkScene(std::string_view name);
    ContentReport checkPrefab(std::string_view name);
    /// A data asset is well-formed JSON; with its type given, also that it reads as one.
    ContentReport checkAsset(std::string_view name, const TypeDesc* type);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zandori
