#pragma once
#include <string>
#include <unordered_map>

#include "engine/content/JsonContent.hpp"

namespace zandori {

struct TypeDesc;

/// Loads every scene of a content folder (the build list first, then every other
/// scene file), every prefab and every data asset, resolves every reference and
/// reports every problem found, one line each. Content the game cannot start
/// from is an error too: no scene files, no scenes/build.json, an empty build list.
///
/// Each scene is built in a fresh World of its own, so no World may be running
/// when this is called (std::logic_error otherwise). A data asset is read as the
/// type `assetTypes` gives its name, else as the asset type registered under its
/// name, else as the type its file names; a file naming none is only checked to
/// be a JSON object (and warned about).
ContentReport checkContent(const std::string& dir,
                           const std::unordered_map<std::string, const TypeDesc*>& assetTypes = {});

}  // namespace zandori
