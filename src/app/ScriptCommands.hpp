#pragma once
// The scenario-script language as one table: each form of a command is one
// entry with its name, its arguments (checked when the file is parsed) and the
// function that runs it. docs/scenarios.md lists the same table.
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/Script.hpp"

namespace zandori {
class World;
}
namespace zandori::view {
class View;
}

namespace zandori::app {

/// The line could not run (a missing object, a bad value): printed as ERROR.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
/// The line ran and what it checks does not hold: printed as FAIL.
struct LineFail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class ArgKind : uint8_t {
    Word,     // any word: a path, a type, a key
    Integer,  // a whole number within [min, max]
    Number,   // a finite number within [min, max]
    Bool,     // true or false
    Literal,  // exactly `name`
    Choice,   // one of `choices`
    Json,     // a JSON value, over as many words as it takes: the rest of the line
              // but for the words of any arguments after it
};

struct ArgSpec {
    std::string_view name;  // as the usage shows it: PATH, X, stop
    ArgKind kind = ArgKind::Word;
    double min = 0, max = 0;
    std::vector<std::string_view> choices = {};
    bool optional = false;  // only trailing arguments are optional

    ArgSpec opt() const {
        ArgSpec a = *this;
        a.optional = true;
        return a;
    }
};

inline ArgSpec word(std::string_view name) { return {name, ArgKind::Word}; }
inline ArgSpec integer(std::string_view name, double min, double max) { return {name, ArgKind::Integer, min, max}; }
inline ArgSpec number(std::string_view name, double min, double max) { return {name, ArgKind::Number, min, max}; }
inline ArgSpec boolean(std::string_view name) { return {name, ArgKind::Bool}; }
inline ArgSpec literal(std::string_view word) { return {word, ArgKind::Literal}; }
inline ArgSpec choice(std::string_view name, std::vector<std::string_view> choices) {
    return {name, ArgKind::Choice, 0, 0, std::move(choices)};
}
inline ArgSpec jsonValue(std::string_view name = "JSON") { return {name, ArgKind::Json}; }

/// What a running command can reach.
struct ScriptContext {
    World& world;
    const std::string& file;  // the script, for messages and relative paths
    std::ostream& out;        // where print and dump write
    view::View* view = nullptr;  // the window showing the run, if any
    std::unordered_set<std::string>& heldKeys;  // by the file's `key down` lines, for the driving axes
};

struct CommandForm {
    std::string_view name;  // one or two words: "load", "expect text"
    std::vector<ArgSpec> args;
    std::string_view summary;  // one line for docs and help
    void (*run)(ScriptContext&, const ScriptCommand&) = nullptr;
    /// Checks between arguments the table cannot express (a value that must
    /// match its type word). Returns an error message, or empty when fine.
    std::string (*check)(const ScriptCommand&) = nullptr;

    /// "expect position PATH X Y Z [TOL]"
    std::string usage() const;
};

/// Every form of every command. A command may have several forms
/// (`drive PATH VX VY VZ`, `drive PATH stop`); the first that fits a line wins.
std::span<const CommandForm> commandTable();

/// Numbers as people write them: integers without an exponent, else the
/// shortest text of six significant digits.
std::string readable(double v);

}  // namespace zandori::app
