/*
 * The typed getters and the float check that stores share: a getter asks the store's lookup and
 * falls back on its default, and SetFloat passes finite numbers on to put.
 */
#include "engine/prefs/PreferencesStore.hpp"

#include <cmath>
#include <cstdio>

#include "engine/Quoting.hpp"

namespace zandori {

std::string_view typeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "?";
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t def) const {
    PrefValue v;
    if (lookup(key, v)) {
        if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
    }
    return def;
}

float PreferencesStore::GetFloat(std::string_view key, float def) const {
    PrefValue v;
    if (lookup(key, v)) {
        // Nothing is converted: for a stored int 3, get_if finds no float and the caller gets def.
        if (const auto* f = std::get_if<float>(&v)) return *f;
    }
    return def;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view def) const {
    PrefValue v;
    if (lookup(key, v)) {
        // v belongs to this call, so its string can be moved out instead of copied.
        if (auto* s = std::get_if<std::string>(&v)) return std::move(*s);
    }
    return std::string(def);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // NaN is tested first: it also fails value > 0 and would be reported as -inf.
        warn("the value of key '" + shortened(key) + "' is not a finite number (" +
             (std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf") + "); it was not saved");
        return;
    }
    put(key, PrefValue(value));
}

void PreferencesStore::warn(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

}  // namespace zandori
