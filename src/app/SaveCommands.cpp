// `zandori save list|get|set|delete`: inspect and edit a save.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/Numbers.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

std::string valueText(const PrefValue& v) {
    switch (v.index()) {
        case 0: return std::to_string(std::get<0>(v));
        case 1: return numberText(std::get<1>(v));
        default: return std::get<2>(v);
    }
}

/// A string in double quotes, with `"`, `\` and control characters escaped as
/// in JSON (\" \\ \n \t \r \b \f \u0001); other bytes, UTF-8 included, as they are.
std::string quotedText(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

/// A key as `save list` writes it: bare when it is one plain word, else quoted,
/// so a line always splits into exactly TYPE, KEY and VALUE.
std::string keyText(std::string_view key) {
    const bool plain = !key.empty() && key.front() != '#' && std::none_of(key.begin(), key.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f || ch == '"' || ch == '\\';
    });
    return plain ? std::string(key) : quotedText(key);
}

/// The line `save list` writes for an entry: `int coins 250`,
/// `string "Achievement Unlocked: Drifter" "1"`; string values always quoted.
std::string listLine(const PrefEntry& e) {
    std::string value = e.type() == PrefType::String ? quotedText(std::get<2>(e.value)) : valueText(e.value);
    return std::string(typeName(e.type())) + " " + keyText(e.key) + " " + value;
}

/// An open save and what its opening said: damaged entries were dropped from
/// it, and each makes the command fail once what checks out is shown.
struct OpenSave {
    std::unique_ptr<SqlitePreferencesStore> store;
    int code = 0;  // kFailed when entries were damaged
};

/// Opens a save for the save command. Looking (list, get) reads a copy and never
/// changes the file; editing (set, delete) refuses a damaged save and leaves it
/// as it is. Damaged entries are reported on standard error. A save that cannot
/// be opened is a failure the command ends with.
OpenSave openSave(const fs::path& path, bool editing, bool mustExist) {
    if (mustExist && !fs::exists(path)) throw std::runtime_error("no save at " + path.string());
    using Access = SqlitePreferencesStore::Access;
    auto opened = SqlitePreferencesStore::open(path, editing ? Access::ReadWriteIntact : Access::ReadOnly);
    if (!opened.store) throw std::runtime_error(opened.error);
    for (const auto& w : opened.warnings) fail(w);
    return {std::move(opened.store), opened.warnings.empty() ? 0 : kFailed};
}

int flushed(SqlitePreferencesStore& store) {
    if (FlushResult r = store.Flush(); !r.ok()) return fail(r.error);
    return 0;
}

int list(const fs::path& save) {
    const OpenSave s = openSave(save, false, true);
    for (const auto& e : s.store->entries()) std::cout << listLine(e) << "\n";
    return s.code;
}

int get(const fs::path& save, const std::string& key) {
    const OpenSave s = openSave(save, false, true);
    for (const auto& e : s.store->entries())
        if (e.key == key) {
            std::cout << valueText(e.value) << "\n";
            return s.code;
        }
    return fail("no key " + quotedText(key) + " in " + save.string());
}

struct SetArgs {
    std::string type, key, value;
};

int set(const fs::path& save, const SetArgs& a) {
    // What the command line says is checked before the save is opened.
    int32_t intValue = 0;
    float floatValue = 0;
    if (a.key.empty()) throw UsageError("save set: the key is empty");
    const std::string why = a.type == "int"     ? readInt32(a.value, intValue)
                            : a.type == "float" ? readFloat(a.value, floatValue)
                                                : std::string();
    if (!why.empty()) throw UsageError("save set: " + why);
    const OpenSave s = openSave(save, true, false);
    if (a.type == "int")
        s.store->SetInt(a.key, intValue);
    else if (a.type == "float")
        s.store->SetFloat(a.key, floatValue);
    else
        s.store->SetString(a.key, a.value);
    return flushed(*s.store);
}

int remove(const fs::path& save, const std::string& key) {
    const OpenSave s = openSave(save, true, true);
    if (!s.store->HasKey(key)) return fail("no key " + quotedText(key) + " in " + save.string());
    s.store->DeleteKey(key);
    return flushed(*s.store);
}

}  // namespace

void addSaveCommands(CommandLine& cli) {
    CLI::App* save = cli.group("save", "inspect and edit a save");
    cli.saveOption(save);
    auto key = std::make_shared<std::string>();
    auto setArgs = std::make_shared<SetArgs>();

    CLI::App* listCmd = cli.add(save, "list", "every key, one TYPE KEY VALUE line each",
                                [&cli] { return list(cli.savePath()); });
    CLI::App* getCmd = cli.add(save, "get", "print one value (exit 1 when the key is missing)",
                               [&cli, key] { return get(cli.savePath(), *key); });
    getCmd->add_option("key", *key)->required()->type_name("KEY");
    CLI::App* setCmd = cli.add(save, "set", "set one value; TYPE is int, float or string",
                               [&cli, setArgs] { return set(cli.savePath(), *setArgs); });
    setCmd->add_option("type", setArgs->type)
        ->required()
        ->type_name("TYPE")
        ->check(CLI::IsMember({"int", "float", "string"}));
    setCmd->add_option("key", setArgs->key)->required()->type_name("KEY");
    setCmd->add_option("value", setArgs->value)->required()->type_name("VALUE");
    CLI::App* deleteCmd =
        cli.add(save, "delete", "delete one key", [&cli, key] { return remove(cli.savePath(), *key); });
    deleteCmd->add_option("key", *key)->required()->type_name("KEY");
    for (CLI::App* sub : {listCmd, getCmd, setCmd, deleteCmd}) cli.saveOption(sub);
    cli.usage("zandori save list|get KEY|set TYPE KEY VALUE|delete KEY [--save FILE]");
}

}  // namespace zandori::app
