#pragma once
// Reflected values <-> JSON. The scene loader reads component fields with it and
// the scenario runner reads `set` values and `call` arguments and writes fields
// back for `expect field`.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Reflect.hpp"

namespace zandori {

class World;
class GameObject;

/// How paths in values are found while they are read.
class ReferenceScope {
public:
    virtual ~ReferenceScope() = default;
    /// The object at `path` ("Canvas/Panel"), or null when there is none.
    virtual GameObject* find(std::string_view path) = 0;
    /// The template object of `prefab:NAME`. Throws ContentError when there is none.
    virtual GameObject* prefab(std::string_view name) = 0;
};

/// A reference met while reading, kept until the objects it may name exist.
struct PendingReference {
    const TypeDesc* type = nullptr;            // ObjectRef, TransformRef or ComponentRef, or an argument's parameter
    void* dst = nullptr;                       // the field, or the Arg when `argument` (null while only checking)
    const nlohmann::json* value = nullptr;     // a path string; lives in the cached document
    std::string pointer;                       // JSON pointer, for messages
    const ComponentType* need = nullptr;       // an event target must carry this component
    bool argument = false;                     // dst is an Arg
};

/// Everything readValue needs besides the value itself.
///
/// Three ways to use it:
///  - checking only (no world): shapes, kinds, names of types, operations and
///    enumerations are checked; `dst` may be null, and when it is not only plain
///    values are stored (references, materials and events need a world).
///    References are collected in `pending` when it is set, so the caller can
///    check paths against what the file declares.
///  - reading with references resolved at once (the scenario runner): paths are
///    looked up in `scope`, or in the world when `scope` is null.
///  - reading with references deferred (the loader): set `pending`, build every
///    object, then call resolveReferences.
struct ValueContext {
    /// Checking only.
    explicit ValueContext(std::string file) : file(std::move(file)) {}
    /// Reading into a world (and its content's build list).
    ValueContext(World& world, std::string file);

    World* world = nullptr;
    std::string file;                               // "Play_Game.json", for messages
    std::string pointer;                            // JSON pointer of the value being read
    ReferenceScope* scope = nullptr;                // null: the world's objects and its content's templates
    std::vector<PendingReference>* pending = nullptr;
    /// A path that finds nothing leaves the reference empty, with a warning in the
    /// log, instead of failing: copies made while the game runs may outlive objects
    /// their source named.
    bool emptyWhenMissing = false;
    /// Where doubtful but usable values are noted ("FILE: POINTER: MESSAGE"), when set:
    /// an enumeration number without a name, for one.
    std::vector<std::string>* warnings = nullptr;
    /// Checking only: a bad element of an array, record or event is noted here and
    /// the next one is read, so one pass names every problem. Unset, the first throws.
    std::vector<std::string>* errors = nullptr;
    /// Checking only: faults a check reports as errors that still let the file
    /// load, since the game meets them only when it runs and says so then (a
    /// scene field naming a build index past the build list).
    std::vector<std::string>* faults = nullptr;
    /// The scenes of the build list, when known: what a scene field may name.
    const std::vector<std::string>* buildList = nullptr;

    bool checking() const { return world == nullptr; }

    /// Throws ContentError "FILE: POINTER: MESSAGE".
    [[noreturn]] void fail(std::string_view message) const;
    /// Throws ContentError "FILE: POINTER: expected EXPECTED, got VALUE".
    [[noreturn]] void expected(std::string_view expected, const nlohmann::json& got) const;
    /// Notes "FILE: POINTER: MESSAGE" in `warnings`, if they are kept.
    void warn(std::string_view message) const;
    /// Notes "FILE: POINTER: MESSAGE" in `faults` while checking, else in `warnings`.
    void fault(std::string_view message) const;

    /// Extends the pointer for the lifetime of the step.
    class Step {
    public:
        Step(ValueContext& c, std::string_view key);
        Step(ValueContext& c, size_t index);
        ~Step() { c_.pointer.resize(length_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ValueContext& c_;
        size_t length_;
    };
};

/// A value of a scene enumeration (TypeDesc::sceneNames): the scene it names,
/// one of the enumeration's own names or the build list's scene at its build
/// index; empty when it names none. sceneBuildIndex is that index.
std::string_view sceneNamed(const TypeDesc& type, int32_t value, const std::vector<std::string>* buildList);
int64_t sceneBuildIndex(const TypeDesc& type, int32_t value);

/// Reads `value` as a value of `type` into `dst`.
void readValue(const TypeDesc& type, void* dst, const nlohmann::json& value, ValueContext& ctx);

/// Writes a value as readValue would read it back: references as paths (or null),
/// enumerations by name, rotations as Euler degrees.
nlohmann::json writeValue(const TypeDesc& type, const void* src);

/// An operation's argument: a number, boolean or string, or a path when the
/// parameter is an object or a component. `param` null means the operation takes
/// nothing, so only a missing (null) argument is accepted.
Arg readArg(const TypeDesc* param, const nlohmann::json& value, ValueContext& ctx);

/// Resolves references recorded while reading (ctx.pending must have been set),
/// in order, with ctx.scope (or the world). The list is left empty.
void resolveReferences(std::vector<PendingReference>& refs, ValueContext& ctx);

/// A reference string taken apart: "Canvas/Panel#Text", "prefab:Coin".
struct ReferenceText {
    bool prefab = false;
    std::string_view path;      // the path, or the template's name
    std::string_view typeName;  // after '#', empty when not given
};
ReferenceText parseReference(std::string_view text);


/// A short rendering of a JSON value for messages.
std::string describeJson(const nlohmann::json& value);

/// Escapes a key for a JSON pointer.
std::string pointerKey(std::string_view key);

/// "FILE: POINTER: MESSAGE", or "FILE: MESSAGE" when the pointer is empty: how a
/// message about content says where the problem is.
std::string locatedMessage(std::string_view file, std::string_view pointer, std::string_view message);

}  // namespace zandori
