#pragma once
// The one way the game reads and writes JSON text: scene files, prefabs, data assets,
// recordings and the JSON values of scenario scripts all come through here.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/SceneDataError.hpp"

namespace zandori {

/// How deep arrays and objects may nest in any JSON the game reads. Far beyond any
/// real content, and low enough that code walking a value recursively (comparing,
/// writing it out) never runs out of stack.
inline constexpr int kJsonNestingLimit = 128;

/// What readJson refused, for callers that word some problems their own way.
class JsonError : public ContentError {
public:
    enum class Problem : std::uint8_t { Syntax, Nesting, DuplicateKey, NumberRange };
    JsonError(Problem problem, const std::string& message) : ContentError(message), problem(problem) {}
    Problem problem;
};

/// Parses `text` as one JSON value. `label` names where the text came from in
/// messages ("Play_Game.json", "levels.zs:12"). Throws JsonError:
///   "LABEL: line 3, column 18: syntax error ..."           text that is not JSON
///   "LABEL: POINTER: nested deeper than 128 levels"
///   "LABEL: POINTER: duplicate key "scene""
///   "LABEL: POINTER: expected a number within the range of a double, got 1e400"
/// Quoted input in a message is shortened to about 80 characters.
nlohmann::json readJson(std::string_view text, std::string_view label);

/// How deep `value` nests (a scalar 0, `[]` 1, `[[1]]` 2), counting no further than `most`.
int jsonNesting(const nlohmann::json& value, int most = kJsonNestingLimit + 1);

/// `value` as compact JSON text. A value nested deeper than kJsonNestingLimit (only
/// code can build one; readJson refuses them) is not walked: the text then says so.
/// Bytes that are not UTF-8 come out as U+FFFD.
std::string dumpJson(const nlohmann::json& value);

}  // namespace zandori
