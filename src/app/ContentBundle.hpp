#pragma once
// A content folder as one JSON object, for a page that has no folders to read:
// each key a file's path inside the folder ("scenes/build.json",
// "scenes/GameMenu.json", "prefabs/Coin.json", "resources/Settings.json"), each
// value that file's JSON.
#include <filesystem>
#include <string>
#include <string_view>

namespace zandori::app {

/// The bundle of `dir`: every .json file under its scenes/, prefabs/ and
/// resources/ folders (subfolders too), by path in name order, written as
/// compact JSON. Throws std::runtime_error naming a file that cannot be read or
/// is not JSON; check the folder first (`checkContent`).
std::string bundleText(const std::filesystem::path& dir);

/// Writes the files of bundle `text` into `dir` (made when missing), so the
/// engine reads them as any content folder. Only paths of content files are
/// taken: relative, under scenes/, prefabs/ or resources/, ending in .json,
/// with no "." or ".." part. Returns what is wrong, or empty when all is written.
std::string unpackBundle(std::string_view text, const std::filesystem::path& dir);

}  // namespace zandori::app
