#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zandori {

// The three kinds of value the store keeps. The numbers are stored in save files, so
// they never change.
enum class PrefType : std::uint8_t { Int = 0, Float = 1, String = 2 };

// "int", "float" or "string": the names the `zandori save` command prints and reads.
std::string_view typeName(PrefType type);

// One stored value; the alternative's index is its PrefType.
using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType typeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

struct PrefEntry {
    std::string key;
    PrefValue value;

    PrefType type() const { return typeOf(value); }
    friend bool operator==(const PrefEntry&, const PrefEntry&) = default;
};

// What Flush() did: an empty error means every change is on disk.
struct FlushResult {
    std::string error;

    bool ok() const noexcept { return error.empty(); }
};

// The game's persistent key-value store: 32-bit ints, 32-bit floats and strings by key.
//
// Each key holds one value of one type. A getter of another type than the stored one
// answers its default, exactly as for a missing key; a setter of another type replaces
// the value. Changes are visible to every reader at once; Flush() makes them durable.
// All members may be called from any thread (the ad network writes rewards from its
// own threads).
class PreferencesStore {
public:
    PreferencesStore() = default;
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;
    virtual ~PreferencesStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    void SetInt(std::string_view key, std::int32_t value) { put(key, PrefValue(value)); }
    // A value that is not a finite number is what only a damaged save holds: it is
    // refused, with a warning, and the key keeps what it had.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value) {
        put(key, PrefValue(std::in_place_type<std::string>, value));
    }

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every change since the last flush durable. On failure nothing is lost: the
    // values stay readable and a later Flush() tries again.
    virtual FlushResult Flush() = 0;

    // Every key with its value, sorted by key (byte order).
    virtual std::vector<PrefEntry> entries() const = 0;

private:
    // The getters and setters are not virtual so that their default arguments hold
    // whatever the static type of the store is.
    virtual bool lookup(std::string_view key, PrefValue& out) const = 0;
    virtual void put(std::string_view key, PrefValue value) = 0;

protected:
    // Where a refused write is told: standard error unless the store knows better.
    virtual void warn(const std::string& message);
};

}  // namespace zandori
