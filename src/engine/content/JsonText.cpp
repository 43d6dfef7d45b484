#include "engine/content/JsonText.hpp"

#include <utility>
#include <vector>

#include "engine/Quoting.hpp"
#include "engine/SceneDataError.hpp"
#include "engine/content/Values.hpp"

namespace zandori {

using nlohmann::json;
using Problem = JsonError::Problem;

namespace {

/// Builds the document from the parser's events, so that the nesting, repeated keys
/// and the place of every problem are known while reading. The parser itself keeps
/// no recursion; neither does this.
class Reader final : public nlohmann::json_sax<json> {
public:
    explicit Reader(std::string_view label) : label_(label) {}

    json root;
    std::string error;  // set when a callback refused
    Problem problem = Problem::Syntax;

    bool null() override { return place(json(nullptr)); }
    bool boolean(bool v) override { return place(json(v)); }
    bool number_integer(number_integer_t v) override { return place(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return place(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return place(json(v)); }
    bool string(string_t& v) override { return place(json(std::move(v))); }
    bool binary(binary_t& v) override { return place(json::binary(std::move(v))); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        Level& top = open_.back();
        top.key = std::move(k);
        if (top.container->contains(top.key))
            return refuse(Problem::DuplicateKey, pointer(), "duplicate key " + quoteText(top.key));
        top.slot = &(*top.container)[top.key];
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const json::exception& e) override {
        if (e.id == 406)  // a number past the range of a double
            return refuse(Problem::NumberRange, pointer(),
                          "expected a number within the range of a double, got " + shortened(token));
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        for (std::string_view prefix : {"parse error at ", "parse error: "})
            if (what.rfind(prefix, 0) == 0) {
                what.erase(0, prefix.size());
                break;
            }
        // The parser quotes what it last read, which may be the rest of a huge file.
        const std::string read = "last read: '" + token + "'";
        if (auto at = what.find(read); at != std::string::npos && token.size() > kQuotedTextLimit)
            what.replace(at, read.size(), "last read: '" + shortened(token) + "'");
        return refuse(Problem::Syntax, {}, what);
    }

private:
    struct Level {
        json* container = nullptr;
        std::string key;       // in an object: the key whose value is read now
        json* slot = nullptr;  // in an object: where that value goes
    };

    bool place(json&& v) { return store(std::move(v)) != nullptr; }

    json* store(json&& v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Level& top = open_.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(v));
            return &top.container->back();
        }
        *top.slot = std::move(v);
        return top.slot;
    }

    bool open(json&& empty) {
        if (open_.size() >= static_cast<std::size_t>(kJsonNestingLimit))
            return refuse(Problem::Nesting, pointer(),
                          "nested deeper than " + std::to_string(kJsonNestingLimit) + " levels");
        // An open container is the last thing its parent got, so the pointer to it
        // stays good until it closes.
        json* c = store(std::move(empty));
        open_.push_back({c, {}, nullptr});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    /// The JSON pointer of the value being read now.
    std::string pointer() const {
        std::string out;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Level& l = open_[i];
            out += '/';
            if (l.container->is_array()) {
                const std::size_t n = l.container->size();
                out += std::to_string(i + 1 < open_.size() ? n - 1 : n);
            } else {
                out += shortened(pointerKey(l.key));
            }
        }
        // Deep pointers keep their two ends: where the value starts and where it went wrong.
        constexpr std::size_t kEnd = 2 * kQuotedTextLimit;
        if (out.size() > 2 * kEnd) out = out.substr(0, kEnd) + "/..." + out.substr(out.size() - kEnd);
        return out;
    }

    bool refuse(Problem why, const std::string& where, const std::string& message) {
        if (!error.empty()) return false;
        problem = why;
        error = locatedMessage(label_, where, message);
        return false;
    }

    std::string_view label_;
    std::vector<Level> open_;
};

}  // namespace

json readJson(std::string_view text, std::string_view label) {
    Reader reader(label);
    const bool ok = json::sax_parse(text.data(), text.data() + text.size(), &reader);
    if (!ok || !reader.error.empty())
        throw JsonError(reader.problem, reader.error.empty() ? std::string(label) + ": not JSON" : reader.error);
    return std::move(reader.root);
}

int jsonNesting(const json& v, int most) {
    if (most <= 0 || !v.is_structured()) return 0;
    int deepest = 0;
    for (const auto& e : v) deepest = std::max(deepest, jsonNesting(e, most - 1));
    return deepest + 1;
}

std::string dumpJson(const json& v) {
    if (jsonNesting(v) > kJsonNestingLimit)
        return "(a value nested deeper than " + std::to_string(kJsonNestingLimit) + " levels)";
    return v.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace zandori
