/*
 * Turns the text of a scenario script into checked commands, and into errors that name their file
 * and line. A line is cut into words, its first one or two words select the forms of that name
 * from the command table, and the forms are tried in turn until one fits the rest. The end offset
 * of each word is kept beside it, because a JSON value is taken from the raw line and not from the
 * unquoted words. A bad line is reported and skipped, so a single pass gathers the errors of the
 * whole script.
 */
#include "app/Script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/ScriptCommands.hpp"
#include "engine/Quoting.hpp"
#include "engine/content/JsonText.hpp"

namespace zandori::app {

namespace {

// Three choices read "a, b or c", two read "a or b", and an empty list gives an empty string.
std::string joined(const std::vector<std::string_view>& choices) {
    std::string s;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i) s += i + 1 == choices.size() ? " or " : ", ";
        s += choices[i];
    }
    return s;
}

std::string rangeError(const std::string& name, const std::string& word, const ArgSpec& a) {
    return name + ": " + shortened(word) + " is out of range (" + readable(a.min) + " to " + readable(a.max) + ")";
}

/// Checks one word against its argument; fills `number` for numeric kinds.
std::string checkArg(const std::string& name, const ArgSpec& a, const std::string& word, double& number) {
    // NaN stands for "no number": it stays for the kinds that are not numeric and for words that
    // fail.
    number = std::numeric_limits<double>::quiet_NaN();
    switch (a.kind) {
        case ArgKind::Word:
        case ArgKind::Json: return {};
        case ArgKind::Integer: {
            long long v = 0;
            auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
            // from_chars runs over all the digits even when the value does not fit, so this finds
            // only malformed words, such as "12x" or "+5", and leaves an overflow to the range
            // test. An empty word would otherwise pass for fully read.
            if (word.empty() || p != word.data() + word.size())
                return name + ": " + quoteText(word) + " is not an integer";
            if (ec == std::errc::result_out_of_range || static_cast<double>(v) < a.min ||
                static_cast<double>(v) > a.max)
                return rangeError(name, word, a);
            number = static_cast<double>(v);
            return {};
        }
        case ArgKind::Number: {
            char* end = nullptr;
            const double v = word.empty() ? 0 : std::strtod(word.c_str(), &end);
            if (word.empty() || end != word.c_str() + word.size())
                return name + ": " + quoteText(word) + " is not a number";
            // Has to come before the range test, since NaN compares false with both limits and
            // would slip through. strtod accepts "nan" and "inf", and "1e999" becomes infinite;
            // all three end here.
            if (!std::isfinite(v)) return name + ": " + quoteText(word) + " is not a finite number";
            if (v < a.min || v > a.max) return rangeError(name, word, a);
            number = v;
            return {};
        }
        case ArgKind::Bool:
            if (word == "true" || word == "false") return {};
            return name + " takes true or false, got " + quoteText(word);
        case ArgKind::Literal:
            // For a literal, the argument's name is itself the word that must be written.
            if (word == a.name) return {};
            return name + " takes " + std::string(a.name) + ", got " + quoteText(word);
        case ArgKind::Choice:
            for (auto c : a.choices)
                if (word == c) return {};
            return name + " takes " + joined(a.choices) + ", got " + quoteText(word);
    }
    return {};
}

std::string plural(size_t n) { return n == 1 ? "" : "s"; }

/// Fits the words after the command's name to one form. Returns an error, or
/// empty with `cmd` filled.
std::string bindForm(const CommandForm& form, std::string_view line, const std::vector<std::string>& words,
                 const std::vector<size_t>& ends, size_t nameWords, ScriptCommand& cmd) {
    const std::string name(form.name);
    // A JSON value runs over as many words as it needs; only words for the
    // arguments after it (a tolerance) are left at the end of the line.
    const auto jsonArg = std::find_if(form.args.begin(), form.args.end(),
                                      [](const ArgSpec& a) { return a.kind == ArgKind::Json; });
    const bool json = jsonArg != form.args.end();
    size_t required = 0;
    for (const ArgSpec& a : form.args)
        if (!a.optional && a.kind != ArgKind::Json) ++required;
    const size_t given = words.size() - nameWords;
    // `cmd` is reused from form to form, so whatever a failed attempt left behind is cleared
    // first.
    cmd.args.clear();
    cmd.json.clear();
    if (json) {
        const size_t fixed = static_cast<size_t>(jsonArg - form.args.begin());
        const size_t after = form.args.size() - fixed - 1;
        // The value needs at least one word of its own. Arguments around it are all required in
        // such a form, even those marked optional, as there is no other way to tell where the
        // value ends.
        if (given <= fixed + after)
            return name + " needs " + std::to_string(fixed + after) + " argument" + plural(fixed + after) +
                   " and a JSON value";
        cmd.args.assign(words.begin() + static_cast<long>(nameWords),
                        words.begin() + static_cast<long>(nameWords + fixed));
        // The value runs to the end of its last word, so a comment after it is not part of it.
        const size_t from = ends[nameWords + fixed - 1];
        // With a one-word name, one argument before the value and one after, `cmd path {"a": 1}
        // 0.1` has five words. `from` is then ends[1], just past `path`, and `to` is ends[3], just
        // past `1}`, which leaves `{"a": 1}` once the blanks are trimmed.
        const size_t to = ends[words.size() - after - 1];
        std::string_view rest = line.substr(from, to - from);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        try {
            // Called only for what it throws; the command keeps the text, not the parsed value.
            readJson(rest, name);
        } catch (const JsonError& e) {
            // A value on one line reads better quoted than as the parser's line and column.
            switch (e.problem) {
                case JsonError::Problem::Syntax:
                case JsonError::Problem::NumberRange: return name + ": not a JSON value: " + quoteText(rest);
                case JsonError::Problem::Nesting:
                    return name + ": the JSON value is nested deeper than " + std::to_string(kJsonNestingLimit) +
                           " levels";
                case JsonError::Problem::DuplicateKey: break;
            }
            return e.what();
        }
        cmd.json = std::string(rest);
        // When arguments follow the value, its text also takes a place in `args`, so that each
        // index still matches the form's. When the value comes last it is in `cmd.json` alone and
        // `args` is one shorter than the form.
        if (after > 0) {
            cmd.args.push_back(cmd.json);
            cmd.args.insert(cmd.args.end(), words.end() - static_cast<long>(after), words.end());
        }
    } else {
        const size_t max = form.args.size();
        if (given < required || given > max) {
            // With one required argument out of two, three words give "takes 1 to 2 arguments, got
            // 3".
            const std::string want =
                required == max ? std::to_string(max) : std::to_string(required) + " to " + std::to_string(max);
            return name + " takes " + want + " argument" + plural(max) + ", got " + std::to_string(given);
        }
        cmd.args.assign(words.begin() + static_cast<long>(nameWords), words.end());
    }
    // Runs parallel to `args`, with NaN wherever the argument is not a number.
    cmd.numbers.assign(cmd.args.size(), std::numeric_limits<double>::quiet_NaN());
    for (size_t i = 0; i < cmd.args.size(); ++i)
        if (std::string e = checkArg(name, form.args[i], cmd.args[i], cmd.numbers[i]); !e.empty()) return e;
    cmd.name = name;
    cmd.form = &form;
    // The form's own check comes last, when the name, words, numbers and JSON text are all filled
    // in for it to read.
    if (form.check)
        if (std::string e = form.check(cmd); !e.empty()) return e;
    return {};
}

}  // namespace

// Splits at blanks, where `say "a b" x#y # note` gives say, a b and x#y: a # opens a comment only
// where a word would start. `ends` holds the offset just past each word, closing quote included.
// Carriage returns count as blanks, so CRLF files read the same.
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
                    // The quote ends the word even with no blank after it, so `"a"b` makes two
                    // words, and `""` makes an empty one.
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
    const auto table = commandTable();
    int lineNo = 0;
    size_t pos = 0;
    std::vector<std::string> words;
    std::vector<size_t> ends;
    // With <= a last line without a newline is read too, and an empty text gives one empty line,
    // which is skipped. At the end `nl` is the text's size, so `pos` goes one past it and the loop
    // stops.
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
        std::vector<const CommandForm*> forms;
        size_t nameWords = 0;
        // Once a two-word name matches, the one-word forms are not considered, even if none of the
        // matches then fits.
        for (size_t want : {size_t{2}, size_t{1}}) {
            if (words.size() < want) continue;
            const std::string name = want == 2 ? words[0] + " " + words[1] : words[0];
            for (const CommandForm& f : table)
                if (f.name == name) forms.push_back(&f);
            if (!forms.empty()) {
                nameWords = want;
                break;
            }
        }
        if (forms.empty()) {
            // For these first words the second is part of the name, so the message quotes both;
            // for others it quotes the first alone.
            const bool group = words[0] == "expect" || words[0] == "pref" || words[0] == "key" || words[0] == "ads";
            fail("unknown command " + quoteText(words[0] + (group && words.size() > 1 ? " " + words[1] : "")));
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        std::string firstError;
        bool bound = false;
        // The first form that fits wins, so where two forms could take the same words, their order
        // in the table decides.
        for (const CommandForm* f : forms) {
            std::string e = bindForm(*f, line, words, ends, nameWords, cmd);
            if (e.empty()) {
                bound = true;
                break;
            }
            // Of several failed forms only the first one's error is reported, followed by the
            // usage of them all.
            if (firstError.empty()) firstError = std::move(e);
        }
        if (bound) {
            out.commands.push_back(std::move(cmd));
        } else if (forms.size() == 1) {
            fail(firstError);
        } else {
            std::string usage;
            for (const CommandForm* f : forms) usage += (usage.empty() ? "" : " | ") + f->usage();
            fail(firstError + " (usage: " + usage + ")");
        }
    }
    return out;
}

}  // namespace zandori::app
