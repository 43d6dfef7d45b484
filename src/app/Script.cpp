#include "app/Script.hpp"

#include <charconv>
#include <cstdlib>

namespace zandori::app {

namespace {

enum class Num { None, Int, Real };

struct Grammar {
    const char* name;   // one or two words
    int min, max;       // arguments after the name
    bool json;          // the rest of the line after `min` arguments is a JSON value
    std::vector<Num> numbers = {};  // which arguments must be numbers
};

// Every command of the script language, with how many arguments it takes.
const std::vector<Grammar>& grammar() {
    static const std::vector<Grammar> g = {
        {"load", 1, 1, false},
        {"frames", 1, 1, false, {Num::Int}},
        {"advance", 1, 1, false, {Num::Real}},
        {"framerate", 1, 1, false, {Num::Real}},
        {"timescale", 1, 1, false, {Num::Real}},
        {"click", 1, 1, false},
        {"call", 3, 4, false},
        {"set", 3, 3, true},
        {"activate", 1, 1, false},
        {"deactivate", 1, 1, false},
        {"move", 4, 4, false, {Num::None, Num::Real, Num::Real, Num::Real}},
        {"rotate", 4, 4, false, {Num::None, Num::Real, Num::Real, Num::Real}},
        {"velocity", 4, 4, false, {Num::None, Num::Real, Num::Real, Num::Real}},
        {"key down", 1, 1, false},
        {"key up", 1, 1, false},
        {"axis", 2, 2, false, {Num::None, Num::Real}},
        {"pointer", 2, 2, false, {Num::Real, Num::Real}},
        {"memory", 1, 1, false, {Num::Int}},
        {"clock", 1, 1, false},
        {"seed", 1, 1, false, {Num::Int}},
        {"pref set", 3, 3, false},
        {"pref delete", 1, 1, false},
        {"pref clear", 0, 0, false},
        {"ads fill", 1, 1, false},
        {"ads latency", 1, 1, false, {Num::Real}},
        {"ads watch", 1, 1, false},
        {"ads paid", 2, 2, false, {Num::Int, Num::None}},
        {"expect scene", 1, 1, false},
        {"expect active", 2, 2, false},
        {"expect visible", 2, 2, false},
        {"expect text", 2, 2, false},
        {"expect interactable", 2, 2, false},
        {"expect pref", 3, 3, false},
        {"expect no-pref", 1, 1, false},
        {"expect field", 3, 3, true},
        {"expect position", 4, 5, false, {Num::None, Num::Real, Num::Real, Num::Real, Num::Real}},
        {"expect timescale", 1, 1, false, {Num::Real}},
        {"expect volume", 1, 1, false, {Num::Real}},
        {"expect log", 1, 1, false},
        {"expect no-log", 1, 1, false},
        {"expect log-count", 2, 2, false, {Num::None, Num::Int}},
        {"expect played", 2, 2, false, {Num::None, Num::Int}},
        {"expect material", 5, 5, false, {Num::None, Num::Real, Num::Real, Num::Real, Num::Real}},
        {"expect ads-shown", 2, 2, false, {Num::None, Num::Int}},
    };
    return g;
}

bool isNumber(const std::string& s, Num kind) {
    if (s.empty()) return false;
    if (kind == Num::Int) {
        long long v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc{} && p == s.data() + s.size();
    }
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

}  // namespace

bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<size_t>& ends,
                std::string& error) {
    words.clear();
    ends.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "a quoted string is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
        ends.push_back(i);
    }
    return true;
}

ParsedScript parseScript(std::string_view file, std::string_view text) {
    ParsedScript out;
    out.file = std::string(file);
    int lineNo = 0;
    size_t pos = 0;
    std::vector<std::string> words;
    std::vector<size_t> ends;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        const std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        auto fail = [&](const std::string& msg) {
            out.errors.push_back(out.file + ":" + std::to_string(lineNo) + ": " + msg);
        };
        std::string error;
        if (!splitWords(line, words, ends, error)) {
            fail(error);
            continue;
        }
        if (words.empty()) continue;
        // Two-word commands first ("expect text"), then one-word ones.
        const Grammar* g = nullptr;
        size_t nameWords = 0;
        for (const Grammar& cand : grammar()) {
            const std::string_view n = cand.name;
            const size_t space = n.find(' ');
            if (space != std::string_view::npos && words.size() >= 2 && words[0] == n.substr(0, space) &&
                words[1] == n.substr(space + 1)) {
                g = &cand, nameWords = 2;
                break;
            }
        }
        for (const Grammar& cand : grammar()) {
            if (g) break;
            if (std::string_view(cand.name).find(' ') == std::string_view::npos && words[0] == cand.name)
                g = &cand, nameWords = 1;
        }
        if (!g) {
            const bool group = words[0] == "expect" || words[0] == "pref" || words[0] == "key" || words[0] == "ads";
            fail("unknown command \"" + words[0] + (group && words.size() > 1 ? " " + words[1] : "") + "\"");
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.name = g->name;
        if (g->json) {
            // The JSON value is everything after the fixed arguments.
            const size_t fixed = nameWords + static_cast<size_t>(g->min);
            if (words.size() <= fixed) {
                fail(cmd.name + " needs " + std::to_string(g->min) + " arguments and a JSON value");
                continue;
            }
            cmd.args.assign(words.begin() + static_cast<long>(nameWords), words.begin() + static_cast<long>(fixed));
            std::string_view rest = line.substr(ends[fixed - 1]);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.remove_suffix(1);
            cmd.json = std::string(rest);
        } else {
            cmd.args.assign(words.begin() + static_cast<long>(nameWords), words.end());
            const int n = static_cast<int>(cmd.args.size());
            if (n < g->min || n > g->max) {
                const std::string want = g->min == g->max ? std::to_string(g->min)
                                                          : std::to_string(g->min) + " to " + std::to_string(g->max);
                fail(cmd.name + " takes " + want + " argument" + (g->max == 1 ? "" : "s") + ", got " + std::to_string(n));
                continue;
            }
            bool ok = true;
            for (size_t i = 0; i < g->numbers.size() && i < cmd.args.size(); ++i)
                if (g->numbers[i] != Num::None && !isNumber(cmd.args[i], g->numbers[i])) {
                    fail(cmd.name + ": \"" + cmd.args[i] + "\" is not " + (g->numbers[i] == Num::Int ? "an integer" : "a number"));
                    ok = false;
                    break;
                }
            if (!ok) continue;
        }
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace zandori::app
