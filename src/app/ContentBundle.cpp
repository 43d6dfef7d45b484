/*
 * Packs the JSON files of the content folders into one JSON object, keyed by relative path, and
 * unpacks such an object into a folder again. The two directions report failure differently:
 * bundleText throws, while unpackBundle returns a message that is empty on success. Unpacking
 * checks every key before it writes the first file.
 */
#include "app/ContentBundle.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/Quoting.hpp"

namespace zandori::app {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // a file's keys stay in the order it lists them

namespace {

// Shared by both directions: bundleText searches these folders, and badKey accepts no other first
// part.
constexpr const char* kFolders[] = {"scenes", "prefabs", "resources"};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without end-of-file, so it throws; an empty file passes and
    // is refused later as not JSON.
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + file.string());
    return text;
}

/// Why `key` is not the path of a content file, or empty.
std::string badKey(std::string_view key) {
    if (key.size() < 6 || key.substr(key.size() - 5) != ".json") return "does not end in .json";
    // The split below knows only '/', but Windows also separates paths at a backslash, and a zero
    // byte ends a C string early.
    if (key.find('\\') != std::string_view::npos || key.find('\0') != std::string_view::npos)
        return "holds a backslash or a zero byte";
    std::vector<std::string_view> parts;
    for (size_t from = 0;;) {
        const size_t slash = key.find('/', from);
        parts.push_back(key.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (parts.size() < 2 || std::none_of(std::begin(kFolders), std::end(kFolders),
                                         [&](const char* f) { return parts.front() == f; }))
        return "is not in scenes/, prefabs/ or resources/";
    // A ".." could climb out of the target folder, as in "scenes/../../a.json". Empty parts come
    // from doubled slashes.
    for (std::string_view p : parts)
        if (p.empty() || p == "." || p == "..") return "has an empty, \".\" or \"..\" part";
    return {};
}

}  // namespace

std::string bundleText(const fs::path& dir) {
    std::vector<std::pair<std::string, fs::path>> files;
    for (const char* folder : kFolders) {
        std::error_code ec;
        // A folder that is not there is skipped, not an error.
        if (!fs::is_directory(dir / folder, ec)) continue;
        for (fs::recursive_directory_iterator it(dir / folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Kept apart from `ec`, so a file whose status cannot be read is skipped without
            // ending the walk.
            std::error_code fileEc;
            if (it->path().extension() != ".json" || !it->is_regular_file(fileEc)) continue;
            // generic_string writes '/' on every platform, the one separator badKey splits at.
            files.emplace_back(it->path().lexically_relative(dir).generic_string(), it->path());
        }
        // A failed step also ends the loop, so only `ec` tells it from a finished walk.
        if (ec) throw std::runtime_error("cannot read the folder " + (dir / folder).string() + ": " + ec.message());
    }
    // Directory order is unspecified; sorting makes the same files give the same text, as
    // ordered_json keeps insertion order.
    std::sort(files.begin(), files.end());
    Json bundle = Json::object();
    for (const auto& [key, file] : files) {
        try {
            bundle[key] = Json::parse(readFile(file));
        } catch (const Json::parse_error& e) {
            throw std::runtime_error(key + " is not JSON: " + e.what());
        }
    }
    return bundle.dump();
}

std::string unpackBundle(std::string_view text, const fs::path& dir) {
    Json bundle;
    try {
        bundle = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return std::string("the content bundle is not JSON: ") + e.what();
    }
    if (!bundle.is_object()) return "the content bundle is not a JSON object of files";
    for (const auto& [key, value] : bundle.items())
        if (const std::string why = badKey(key); !why.empty())
            return "the content bundle's key " + quoteText(key) + " " + why + ": it names no content file";
    std::error_code made;
    fs::create_directories(dir, made);
    for (const auto& [key, value] : bundle.items()) {
        const fs::path file = dir / key;
        std::error_code ec;
        // The error is not read here: without the folder the open below fails, and the flush check
        // reports it.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << value.dump();
        // Flushing brings out write errors that buffering would hide. Files written before the
        // failing one stay in place.
        if (!out.flush()) return "cannot write " + file.string();
    }
    return {};
}

}  // namespace zandori::app
