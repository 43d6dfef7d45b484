/*
 * Converts between JSON and typed engine values, guided by a TypeDesc that tells what an untyped
 * pointer leads to. readValue dispatches on the kind and recurses through arrays and records,
 * while a shared ValueContext carries the file name, the pointer to the current value and the
 * lists that collect problems. Loading and checking take the same path, but checking has no world,
 * so links are validated and not stored. References met while a pending list is set are recorded,
 * and resolveReferences must follow while the JSON and the destinations are still in place.
 * writeValue goes the other way.
 */
#include "engine/content/Values.hpp"


#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/Events.hpp"
#include "engine/GameObject.hpp"
#include "engine/Quoting.hpp"
#include "engine/Rendering.hpp"
#include "engine/SceneDataError.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/content/JsonText.hpp"

namespace zandori {

using nlohmann::json;

// ---------------------------------------------------------------------------
// Messages

std::string locatedMessage(std::string_view file, std::string_view pointer, std::string_view message) {
    std::string text(file);
    text += ": ";
    // An empty pointer drops out together with its colon: file "a.json", pointer "/x/0" and
    // message "bad" give "a.json: /x/0: bad", and without a pointer "a.json: bad".
    if (!pointer.empty()) {
        text += pointer;
        text += ": ";
    }
    text += message;
    return text;
}

// Does not return. The message takes the pointer as it stands at the throw, before any Step on the
// stack is unwound. Callers lean on the throw: numberOf, for one, converts the value right after
// its check without testing again.
void ValueContext::fail(std::string_view message) const { throw ContentError(locatedMessage(file, pointer, message)); }

void ValueContext::expected(std::string_view what, const json& got) const {
    std::string text = "expected ";
    text += what;
    text += ", got ";
    text += describeJson(got);
    fail(text);
}

// The build list is borrowed from the world's content by address, so the content must outlive this
// context. A world without content leaves buildList as it was declared, and sceneOf then knows
// just the enumeration's own names.
ValueContext::ValueContext(World& world, std::string file) : world(&world), file(std::move(file)) {
    if (const ContentProvider* content = world.content()) buildList = &content->buildList();
}

// Without a list to collect them, warnings are dropped silently; reading goes on either way.
void ValueContext::warn(std::string_view message) const {
    if (warnings) warnings->push_back(locatedMessage(file, pointer, message));
}

// A fault is a problem in the content that does not stop the reading: the value is still taken.
// Callers that gave no separate fault list get it among the warnings.
void ValueContext::fault(std::string_view message) const {
    if (faults)
        faults->push_back(locatedMessage(file, pointer, message));
    else
        warn(message);
}

std::string pointerKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    // Escapes as JSON Pointer does, one character at a time in a single pass, so the '~' written
    // for a '/' is not escaped again: "a/b~c" becomes "a~1b~0c".
    for (char ch : key) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    return out;
}

// length_ is taken before the slash is appended, so it marks where the parent's pointer ended. The
// key is escaped in a separate string just when it holds '~' or '/', or is too long; the ordinary
// key is appended directly.
ValueContext::Step::Step(ValueContext& c, std::string_view key) : c_(c), length_(c.pointer.size()) {
    c_.pointer += '/';
    // A key from a file may be any length; the pointer only has to show which one.
    if (key.size() > kQuotedTextLimit)
        c_.pointer += shortened(pointerKey(key));
    else if (key.find_first_of("~/") == std::string_view::npos)
        c_.pointer += key;
    else
        c_.pointer += pointerKey(key);
}

ValueContext::Step::Step(ValueContext& c, size_t index) : c_(c), length_(c.pointer.size()) {
    c_.pointer += '/';
    c_.pointer += std::to_string(index);
}

std::string describeJson(const json& v) {
    constexpr size_t kLongest = 60;
    // Counting stops at 4, so a huge value costs little to judge. `[[[1]]]` nests 3 deep and is
    // written out, `[[[[1]]]]` nests 4 deep and is described in words.
    if (v.is_structured() && jsonNesting(v, 4) >= 4) return v.is_array() ? "a deeply nested array" : "a deeply nested object";
    // A long text is cut before it is written out, not after.
    if (v.is_string() && v.get_ref<const std::string&>().size() > 2 * kLongest)
        return describeJson(json(v.get_ref<const std::string&>().substr(0, 2 * kLongest)));
    // A string cut above to 120 bytes comes back here through one recursive call, since 120 is no
    // longer over the limit. If the cut split a UTF-8 character, dumpJson replaces the broken
    // bytes instead of failing.
    return shortened(dumpJson(v), kLongest + 3);
}

// Splits the text without judging it: "prefab:Enemy#Health" gives prefab true, path "Enemy" and
// typeName "Health". An empty path comes through as it is, and checkReferenceText refuses it.
ReferenceText parseReference(std::string_view text) {
    ReferenceText r;
    constexpr std::string_view kPrefab = "prefab:";
    if (text.substr(0, kPrefab.size()) == kPrefab) {
        r.prefab = true;
        text.remove_prefix(kPrefab.size());
    }
    // The last '#' counts, so an object name may hold one as long as a type follows:
    // "Door#2#Light" is the path "Door#2" with type "Light". "Door#" leaves typeName empty, which
    // later code treats as no type given.
    if (auto hash = text.rfind('#'); hash != std::string_view::npos) {
        r.typeName = text.substr(hash + 1);
        text = text.substr(0, hash);
    }
    r.path = text;
    return r;
}

// ---------------------------------------------------------------------------
// Reading

// A scene the build list holds among the first positions, which stand for the
// enumeration's own names, is kept at the bottom of the range when named:
// the least 32-bit number plus its index. No file writes such a number.
constexpr int64_t kNamedAmongFirst = std::numeric_limits<int32_t>::min();

// Undoes the encoding sceneOf uses. With three own names, the values from the 32-bit minimum up to
// the minimum plus 2 map to 0, 1 and 2, and any other value is returned unchanged. The sum and
// difference are 64-bit, so neither can overflow.
int64_t sceneBuildIndex(const TypeDesc& t, int32_t value) {
    if (value < kNamedAmongFirst + static_cast<int64_t>(t.enumNames.size())) return value - kNamedAmongFirst;
    return value;
}

// Gives the scene's name, or an empty view when the number names none or there is no build list.
// The view points into the type's names or the build list, so it must not outlive them.
std::string_view sceneNamed(const TypeDesc& t, int32_t value, const std::vector<std::string>* buildList) {
    // Own names go first: a small number means the enumeration's name even if the build list holds
    // another scene at that index.
    if (value >= 0 && static_cast<size_t>(value) < t.enumNames.size()) return t.enumNames[static_cast<size_t>(value)];
    const int64_t index = sceneBuildIndex(t, value);
    if (!buildList || index < 0 || static_cast<uint64_t>(index) >= buildList->size()) return {};
    return (*buildList)[static_cast<size_t>(index)];
}

namespace {

bool isReferenceKind(Kind k) { return k == Kind::ObjectRef || k == Kind::TransformRef || k == Kind::ComponentRef; }

/// Finds objects in the world and templates in the world's content.
class WorldScope final : public ReferenceScope {
public:
    explicit WorldScope(World& w) : world_(w) {}
    GameObject* find(std::string_view path) override { return world_.findPath(path); }
    GameObject* prefab(std::string_view name) override {
        // Templates come from JsonContent alone. A world with no content, or with another kind of
        // provider, ends up with null here and gets the error below.
        auto* content = dynamic_cast<JsonContent*>(world_.content());
        if (!content) throw ContentError("there is no content to take the prefab " + quoteText(name) + " from");
        return &content->templateFor(world_, name);
    }

private:
    World& world_;
};

double numberOf(const json& v, const TypeDesc& t, ValueContext& ctx) {
    if (!v.is_number()) ctx.expected(t.name, v);
    return v.get<double>();
}

// `what` words the expectation, so array elements can ask for "a number" while a field asks for
// its type's name.
float floatOf(const json& v, std::string_view what, ValueContext& ctx) {
    if (!v.is_number()) ctx.expected(what, v);
    const double d = v.get<double>();
    // Written as a negated comparison so that NaN fails too. 1e39 fits a double but not a float
    // and is refused here, before the narrowing, which would be undefined for it.
    if (!(std::abs(d) <= static_cast<double>(FLT_MAX))) ctx.expected("a number within the range of a float", v);
    return static_cast<float>(d);
}

/// An integer of the given range; whole numbers written with a fraction (3.0) count.
int64_t integerOf(const json& v, std::string_view what, int64_t lo, int64_t hi, ValueContext& ctx) {
    auto outOfRange = [&] {
        ctx.expected(std::string(what) + " from " + std::to_string(lo) + " to " + std::to_string(hi), v);
    };
    // This test has to come before is_number_integer, which is also true for unsigned numbers. The
    // comparison is made unsigned, because a number above the signed 64-bit maximum would turn
    // negative if converted first. `lo` is not looked at here; the callers in this file pass a
    // negative one.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) outOfRange();
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < lo || i > hi) outOfRange();
        return i;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Infinity and NaN are stopped before the cast, which is undefined for them. 3.0 passes
        // and becomes 3; 3.5 is reported as the wrong kind of value, not as out of range.
        if (!std::isfinite(d) || d != std::floor(d)) ctx.expected(what, v);
        // The range is compared as doubles before the cast. The 32-bit limits the callers pass are
        // exact in a double, so 2147483647.0 is accepted and 2147483648.0 is refused.
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) outOfRange();
        return static_cast<int64_t>(d);
    }
    ctx.expected(what, v);
}

// Reads between `minimum` and N numbers; places the array does not fill stay 0. The caller must
// look at v.size() if a missing number means something else, as the colour case does for alpha.
template <size_t N>
std::array<float, N> floatsOf(const json& v, const TypeDesc& t, ValueContext& ctx, size_t minimum = N) {
    if (!v.is_array() || v.size() < minimum || v.size() > N) ctx.expected(t.name, v);
    std::array<float, N> out{};
    for (size_t i = 0; i < v.size(); ++i) {
        // The index joins the pointer, so a bad third number of a vector is reported at ".../2",
        // not at the vector as a whole.
        ValueContext::Step s(ctx, i);
        out[i] = floatOf(v[i], "a number", ctx);
    }
    return out;
}

std::string quotedNames(const std::vector<std::string>& names) {
    std::string list;
    // The opening quote travels with the separator: names A and B give "A", "B", and an empty list
    // gives an empty string.
    for (size_t i = 0; i < names.size(); ++i) list += (i ? ", \"" : "\"") + names[i] + "\"";
    return list;
}

// A scene field: the enumeration's own names keep their numbers; any other
// scene of the build list is taken by name and kept as its build index (or,
// for one the build list holds among the first, as kNamedAmongFirst plus its
// index, so it cannot be taken for the own name of that number); a number past
// the own names is a build index, and one outside the build list is a fault a
// check reports.
int32_t sceneOf(const json& v, const TypeDesc& t, ValueContext& ctx) {
    const auto& names = t.enumNames;
    const std::vector<std::string>* build = ctx.buildList;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // Own names are searched before the build list, so a scene in both keeps the enumeration's
        // number. With own names A, B, C and build list X, A, Y, Z, "A" becomes 0 although its
        // build index is 1.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return static_cast<int32_t>(i);
        if (build)
            for (size_t i = 0; i < build->size() && i < static_cast<size_t>(std::numeric_limits<int32_t>::max()); ++i)
                if ((*build)[i] == s) {
                    const auto index = static_cast<int32_t>(i);
                    // In the example above "Z" has index 3, past the three own names, and is
                    // stored as 3. "X" has index 0, which would read as "A", so it is stored as
                    // the 32-bit minimum plus 0; sceneBuildIndex turns that back into 0.
                    return i >= names.size() ? index : static_cast<int32_t>(kNamedAmongFirst + index);
                }
        ctx.expected("a scene of the build list (" + quotedNames(build ? *build : names) + ")", v);
    }
    if (!v.is_number()) ctx.expected(t.name, v);
    const auto n = static_cast<int32_t>(integerOf(v, "a scene name or build index", std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max(), ctx));
    // A number within the own names means that name and is accepted without asking the build list.
    // Past them, a context without a build list has nothing to compare with, so the number is
    // taken as it is.
    if (n >= 0 && static_cast<size_t>(n) < names.size()) return n;
    if (!build) return n;
    if (n < 0 || static_cast<size_t>(n) >= build->size())
        ctx.fault("build index " + std::to_string(n) + " names no scene: the build list has " +
                  std::to_string(build->size()) + " (indices 0 to " + std::to_string(build->size() - 1) +
                  "); loading it fails");
    return n;
}

int32_t enumOf(const json& v, const TypeDesc& t, ValueContext& ctx) {
    // Scene enumerations follow their own rules, because names outside the enumeration are valid
    // for them when the build list holds them.
    if (t.sceneNames) return sceneOf(v, t, ctx);
    const auto& names = t.enumNames;
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) return static_cast<int32_t>(i);
        std::string list;
        for (size_t i = 0; i < names.size(); ++i) list += (i ? ", \"" : "\"") + names[i] + "\"";
        ctx.expected("one of " + list, v);
    }
    if (!v.is_number()) ctx.expected(t.name, v);
    // An editor stores an enumeration as its number, and components give numbers
    // without a name a meaning of their own ("any other value is the standard
    // size"), so every 32-bit number is taken; only checking remarks on it.
    const auto n = static_cast<int32_t>(integerOf(v, "an enumeration number", std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max(), ctx));
    // The number is returned even when nothing has that name; the warning lists the known ones as
    // 0 "A", 1 "B" to help find the right one.
    if (n < 0 || static_cast<size_t>(n) >= names.size()) {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            list += (i ? ", " : "") + std::to_string(i) + " \"" + names[i] + "\"";
        ctx.warn(std::to_string(n) + " names no value of this enumeration (" + (list.empty() ? "it has none" : list) +
                 "); the component gets the number as it is");
    }
    return n;
}

// The context's own scope wins. Otherwise a WorldScope is built inside the caller's `fallback`,
// which must live as long as the returned reference is used. Requires a world, so it must not be
// called while checking.
ReferenceScope& scopeOf(ValueContext& ctx, std::optional<WorldScope>& fallback) {
    if (ctx.scope) return *ctx.scope;
    fallback.emplace(*ctx.world);
    return *fallback;
}

/// The component a reference names on `obj`: the one of the explicit type, else
/// the first whose type fits the field.
Component* pickComponent(GameObject& obj, const TypeDesc& t, const ComponentType* explicitType) {
    for (const auto& c : obj.components()) {
        // A destroyed component can still be in the object's list, and a reference must not settle
        // on it.
        if (c->destroyed()) continue;
        // Both filters apply together. A component without type information cannot satisfy an
        // explicit type, but can still be chosen by the field's own `matches` test; a field
        // without that test takes the first live component left.
        if (explicitType && !(c->type() && c->type()->isA(*explicitType))) continue;
        if (t.matches && !t.matches(*c)) continue;
        return c.get();
    }
    return nullptr;
}

/// Checks a reference string's form; the type after '#' must exist and fit.
const ComponentType* checkReferenceText(const TypeDesc& t, const ReferenceText& r, const json& v, ValueContext& ctx) {
    // An empty path is refused here, for "", "prefab:" and "#Light" alike, so resolveOne does not
    // look up an empty name.
    if (r.path.empty()) ctx.expected(t.name, v);
    if (r.typeName.empty()) return nullptr;
    if (t.kind != Kind::ComponentRef) ctx.fail("\"#" + std::string(r.typeName) + "\" picks a component, but this is " + t.name);
    const ComponentType* explicitType = TypeRegistry::instance().find(r.typeName);
    if (!explicitType) ctx.fail("unknown component type " + quoteText(r.typeName));
    // The field's type may not be registered under its name. The fit is then not tested here, and
    // the `matches` filter in pickComponent decides once the object is found.
    const ComponentType* fieldType = TypeRegistry::instance().find(t.componentType);
    if (fieldType && !explicitType->isA(*fieldType))
        ctx.fail(explicitType->name + " is not a " + fieldType->name);
    return explicitType;
}

// The one place that writes a resolved link. `dst` is untyped, so `argument` and the kind must
// describe what it really points to: an Arg for call arguments, the field's own reference type
// otherwise. Null pointers store an empty reference.
void storeReference(const PendingReference& r, GameObject* obj, Component* comp) {
    if (r.argument) {
        Arg& a = *static_cast<Arg*>(r.dst);
        if (r.type->kind == Kind::ComponentRef)
            a = Ref<Component>(comp);
        else
            a = Ref<GameObject>(obj);
        return;
    }
    switch (r.type->kind) {
        case Kind::ObjectRef: static_cast<Ref<GameObject>*>(r.dst)->reset(obj); break;
        case Kind::TransformRef: static_cast<Ref<Transform>*>(r.dst)->reset(obj ? &obj->transform() : nullptr); break;
        // The field holds a reference to its own component class, which is unknown here, so the
        // type's setRef does the typed store. pickComponent has made sure the component matches.
        case Kind::ComponentRef: r.type->setRef(r.dst, comp); break;
        default: break;
    }
}

void resolveOne(const PendingReference& r, ValueContext& ctx, ReferenceScope& scope) {
    // A pending reference is resolved after the reader has moved on, so the context is set to the
    // place recorded with it.
    ctx.pointer = r.pointer;
    const ReferenceText text = parseReference(r.value->get_ref<const std::string&>());
    const ComponentType* explicitType = checkReferenceText(*r.type, text, *r.value, ctx);
    // The text is parsed and checked a second time because PendingReference keeps a pointer to the
    // JSON string and no parsed form.
    GameObject* obj = text.prefab ? scope.prefab(text.path) : scope.find(text.path);
    if (!obj) {
        // With emptyWhenMissing a path that finds nothing is logged and leaves an empty reference.
        // The later failures, a missing needed component or no matching one, still throw even with
        // that setting.
        if (!ctx.emptyWhenMissing) ctx.fail("no object at path " + quoteText(text.path));
        ctx.world->log().warning(ctx.file + ": " + r.pointer + ": no object at path " + quoteText(text.path) +
                                 " any more; the reference stays empty");
        storeReference(r, nullptr, nullptr);
        return;
    }
    // `need` is the component type a persistent call names beside its target: the field stores
    // just the object, but the call could not run if the object lacked that component.
    if (r.need && !obj->GetComponent(*r.need))
        ctx.fail(quoteText(text.path) + " has no " + r.need->name);
    Component* comp = nullptr;
    if (r.type->kind == Kind::ComponentRef) {
        comp = pickComponent(*obj, *r.type, explicitType);
        if (!comp) {
            const std::string wanted = explicitType ? explicitType->name : typeNameOf(r.type->componentType);
            ctx.fail(quoteText(text.path) + " has no " + wanted);
        }
    }
    storeReference(r, obj, comp);
}

/// A reference field or argument: checked now, resolved now or recorded for later.
void readReference(const TypeDesc& t, void* dst, const json& v, ValueContext& ctx, const ComponentType* need,
                   bool argument) {
    // Stores addresses of the type, the destination and the JSON value, not copies. When the
    // reference goes on the pending list, all three must stay where they are until
    // resolveReferences has run.
    PendingReference r{&t, dst, &v, {}, need, argument};
    if (v.is_null()) {
        // A null argument becomes "no argument" (monostate), while a null field is reset to an
        // empty reference. While checking, `dst` is null and must not be touched.
        if (!ctx.checking()) {
            if (argument)
                *static_cast<Arg*>(dst) = std::monostate{};
            else
                storeReference(r, nullptr, nullptr);
        }
        return;
    }
    if (!v.is_string()) ctx.expected(t.name, v);
    checkReferenceText(t, parseReference(v.get_ref<const std::string&>()), v, ctx);
    // Tested before checking(), so entries with a null destination can land on the list while
    // checking; resolveReferences throws those away.
    if (ctx.pending) {
        r.pointer = ctx.pointer;
        ctx.pending->push_back(std::move(r));
        return;
    }
    if (ctx.checking()) return;
    std::optional<WorldScope> fallback;
    const std::string here = ctx.pointer;
    resolveOne(r, ctx, scopeOf(ctx, fallback));
    ctx.pointer = here;
}

/// Reads an argument into `dst` (null while checking).
void readArgInto(const TypeDesc* param, const json& v, Arg* dst, ValueContext& ctx) {
    if (!param) {
        if (!v.is_null()) ctx.fail("the operation takes no argument, got " + describeJson(v));
        if (dst) *dst = std::monostate{};
        return;
    }
    Arg a;
    switch (param->kind) {
        case Kind::ObjectRef:
        // References write to `dst` themselves, perhaps later through the pending list, so they
        // must not go on to the common store at the end.
        case Kind::ComponentRef: readReference(*param, dst, v, ctx, nullptr, true); return;
        case Kind::Bool:
            if (!v.is_boolean()) ctx.expected(param->name, v);
            a = v.get<bool>();
            break;
        case Kind::Int:
            a = integerOf(v, param->name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), ctx);
            break;
        case Kind::Float: a = static_cast<double>(floatOf(v, param->name, ctx)); break;
        case Kind::Double: a = numberOf(v, *param, ctx); break;
        case Kind::String:
            if (!v.is_string()) ctx.expected(param->name, v);
            a = v.get<std::string>();
            break;
        case Kind::Enum: a = static_cast<int64_t>(enumOf(v, *param, ctx)); break;
        default: ctx.fail("an operation with a parameter of this kind cannot be called from content");
    }
    if (dst) *dst = std::move(a);
}

// Returns null for a null `dst`, which is how the checking pass tells readEvent to validate the
// calls without storing them.
std::vector<PersistentCall>* callsOf(Kind kind, void* dst) {
    if (!dst) return nullptr;
    switch (kind) {
        case Kind::Event: return &static_cast<InspectorEvent*>(dst)->calls;
        case Kind::FloatEvent: return &static_cast<ValueEvent<float>*>(dst)->calls;
        case Kind::BoolEvent: return &static_cast<ValueEvent<bool>*>(dst)->calls;
        default: return nullptr;
    }
}

// Decides whether "$value" may stand as the argument: a boolean event fits SetActive or a Bool
// parameter, a number event fits Float, Double or Int, and a plain event has no value to pass.
bool passesValue(Kind event, const TypeDesc* param, bool setActive) {
    if (event == Kind::BoolEvent) return setActive || (param && param->kind == Kind::Bool);
    if (event == Kind::FloatEvent)
        return !setActive && param && (param->kind == Kind::Float || param->kind == Kind::Double || param->kind == Kind::Int);
    return false;
}

// The order matters: the component gives the type, the type gives the method, the method gives the
// parameter that the argument is read against, and the target is checked for that component type.
// A null `call` means validate without storing.
void readCall(Kind event, const json& v, PersistentCall* call, ValueContext& ctx) {
    if (!v.is_object()) ctx.expected("a call {\"target\", \"component\", \"method\", \"arg\"}", v);
    for (const auto& [key, _] : v.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg") {
            ValueContext::Step s(ctx, key);
            ctx.fail("unknown key " + quoteText(key) + " in a call");
        }

    const ComponentType* type = nullptr;
    const MethodInfo* method = nullptr;
    // A null "component" counts as a missing one and makes the call the object's SetActive.
    // "method" may then be left out, and both stored pointers stay null.
    if (auto it = v.find("component"); it != v.end() && !it->is_null()) {
        ValueContext::Step s(ctx, "component");
        if (!it->is_string()) ctx.expected("a component type name", *it);
        type = TypeRegistry::instance().find(it->get_ref<const std::string&>());
        if (!type) ctx.fail("unknown component type " + quoteText(it->get<std::string>()));
    }
    {
        auto it = v.find("method");
        ValueContext::Step s(ctx, "method");
        if (type) {
            if (it == v.end() || !it->is_string()) ctx.expected("an operation name", it == v.end() ? json() : *it);
            method = type->findMethod(it->get_ref<const std::string&>());
            if (!method) ctx.fail(type->name + " has no operation " + quoteText(it->get<std::string>()));
        } else if (it != v.end() && *it != "SetActive") {
            ctx.fail("without a \"component\" the call is the object's SetActive, got " + describeJson(*it));
        }
    }
    const TypeDesc* param = method ? method->param : nullptr;
    // `arg` is bound by reference, so a missing key needs a null value that outlives the
    // expression. From here on a missing "arg" and an explicit null are the same.
    static const json kNull;
    const auto argIt = v.find("arg");
    const json& arg = argIt == v.end() ? kNull : *argIt;
    {
        ValueContext::Step s(ctx, "arg");
        // "$value" is recognised before the argument is read, so the literal text "$value" cannot
        // be given to a String parameter as a constant.
        if (arg.is_string() && arg.get_ref<const std::string&>() == "$value") {
            if (!passesValue(event, param, !type)) {
                if (event == Kind::Event) ctx.fail("\"$value\" passes a widget's value, and this event has none");
                ctx.fail(std::string("\"$value\" passes the widget's ") + (event == Kind::BoolEvent ? "boolean" : "number") +
                         ", which " + (type ? method->name : std::string("SetActive")) + " does not take");
            }
            if (call) call->passValue = true;
        } else if (!type) {
            if (!arg.is_boolean()) ctx.expected("true or false for SetActive", arg);
            if (call) call->arg = arg.get<bool>();
        } else {
            // Null is allowed for object and component parameters, where it means no argument. For
            // any other parameter it is refused here with a message naming the method, not as a
            // value of the wrong type.
            if (param && arg.is_null() && !isReferenceKind(param->kind))
                ctx.fail(method->name + " takes " + param->name + ", and the call gives none");
            readArgInto(param, arg, call ? &call->arg : nullptr, ctx);
        }
    }
    {
        auto it = v.find("target");
        ValueContext::Step s(ctx, "target");
        if (it == v.end() || !it->is_string()) ctx.expected("the target object's path", it == v.end() ? kNull : *it);
        readReference(typeOf<Ref<GameObject>>(), call ? &call->target : nullptr, *it, ctx, type, false);
    }
    if (call) {
        call->component = type;
        call->method = method;
    }
}

}  // namespace

namespace {

/// One element of a structured value: while checking with an error list, its
/// problem is noted and the caller goes on with the next element.
template <class Fn>
void element(ValueContext& ctx, Fn&& fn) {
    // On loading, or without an error list, the first problem escapes to the caller. Otherwise a
    // ContentError is noted and the loop goes on, so one check can report several mistakes; other
    // exceptions still pass through.
    if (!ctx.checking() || !ctx.errors) return fn();
    try {
        fn();
    } catch (const ContentError& e) {
        ctx.errors->emplace_back(e.what());
    }
}

/// Booleans, numbers, strings and enumerations: stored wherever `dst` is given.
void readPlain(const TypeDesc& t, void* dst, const json& v, ValueContext& ctx) {
    switch (t.kind) {
        case Kind::Bool:
            if (!v.is_boolean()) ctx.expected(t.name, v);
            if (dst) *static_cast<bool*>(dst) = v.get<bool>();
            return;
        case Kind::Int: {
            const auto i = integerOf(v, t.name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), ctx);
            if (dst) *static_cast<int32_t*>(dst) = static_cast<int32_t>(i);
            return;
        }
        case Kind::Float: {
            const float f = floatOf(v, t.name, ctx);
            if (dst) *static_cast<float*>(dst) = f;
            return;
        }
        case Kind::Double: {
            const double d = numberOf(v, t, ctx);
            if (dst) *static_cast<double*>(dst) = d;
            return;
        }
        case Kind::String:
            if (!v.is_string()) ctx.expected(t.name, v);
            if (dst) *static_cast<std::string*>(dst) = v.get<std::string>();
            return;
        case Kind::Enum: {
            const int32_t e = enumOf(v, t, ctx);
            if (dst) *static_cast<int32_t*>(dst) = e;
            return;
        }
        default: ctx.fail("this kind of value cannot be read");
    }
}

/// Vectors, colours and rotations: arrays of floats.
void readFloats(const TypeDesc& t, void* dst, const json& v, ValueContext& ctx) {
    switch (t.kind) {
        case Kind::Vec2: {
            const auto a = floatsOf<2>(v, t, ctx);
            if (dst) *static_cast<Vec2*>(dst) = Vec2(a[0], a[1]);
            return;
        }
        case Kind::Vec3: {
            const auto a = floatsOf<3>(v, t, ctx);
            if (dst) *static_cast<Vec3*>(dst) = Vec3(a[0], a[1], a[2]);
            return;
        }
        case Kind::Vec4: {
            const auto a = floatsOf<4>(v, t, ctx);
            if (dst) *static_cast<Vec4*>(dst) = Vec4(a[0], a[1], a[2], a[3]);
            return;
        }
        case Kind::Color: {
            const auto a = floatsOf<4>(v, t, ctx, 3);
            // Three numbers are enough for a colour. The fourth place of `a` is then 0, which
            // would make it fully transparent, so [1, 0, 0] takes alpha 1 instead.
            if (dst) *static_cast<Color*>(dst) = Color{a[0], a[1], a[2], v.size() == 4 ? a[3] : 1.f};
            return;
        }
        case Kind::Quat: {
            const auto a = floatsOf<3>(v, t, ctx);
            // Rotations are written in files as three Euler angles and turned into a quaternion
            // here; writeValue does the reverse.
            if (dst) *static_cast<Quat*>(dst) = math::fromEuler(Vec3(a[0], a[1], a[2]));
            return;
        }
        default: ctx.fail("this kind of value cannot be read");
    }
}

void readMaterial(const TypeDesc& t, void* linked, const json& v, ValueContext& ctx) {
    if (v.is_null()) {
        if (linked) *static_cast<Material**>(linked) = nullptr;
        return;
    }
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) ctx.expected(t.name, v);
    // The field holds a bare pointer to a material of the world's collection and does not own it.
    // `linked` is null while checking, which keeps this line from using a world that is not there.
    if (linked) *static_cast<Material**>(linked) = &ctx.world->materials().getOrCreate(v.get_ref<const std::string&>());
}

void readEvent(const TypeDesc& t, void* linked, const json& v, ValueContext& ctx) {
    if (!v.is_array()) ctx.expected(t.name, v);
    std::vector<PersistentCall>* calls = callsOf(t.kind, linked);
    if (calls) {
        // Clearing first drops the old calls, so the JSON replaces the list instead of merging
        // into it. The full size is set once, before any call is read, because pending references
        // keep addresses inside these elements and later growth could move them.
        calls->clear();
        calls->resize(v.size());
    }
    for (size_t i = 0; i < v.size(); ++i) {
        ValueContext::Step s(ctx, i);
        element(ctx, [&] { readCall(t.kind, v[i], calls ? &(*calls)[i] : nullptr, ctx); });
    }
}

void readArray(const TypeDesc& t, void* dst, const json& v, ValueContext& ctx) {
    if (!v.is_array()) ctx.expected(t.name, v);
    // Resized before the first element is read: t.at gives addresses into the array, and
    // references in the elements may be stored through them later. The array must not be resized
    // again until those are resolved.
    if (dst) t.resize(dst, v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        ValueContext::Step s(ctx, i);
        element(ctx, [&] { readValue(*t.element, dst ? t.at(dst, i) : nullptr, v[i], ctx); });
    }
}

// Fields the JSON does not name keep the value they had, so the destination's defaults show
// through. An unknown key is an error, not ignored.
void readRecord(const TypeDesc& t, void* dst, const json& v, ValueContext& ctx) {
    if (!v.is_object()) ctx.expected(t.name, v);
    for (const auto& item : v.items()) {
        // Named, not bound: clang before 16 cannot capture a structured binding.
        const std::string& key = item.key();
        const json& value = item.value();
        // The Step stands outside element(), so an error noted for one field leaves the pointer
        // fit for the next.
        ValueContext::Step s(ctx, key);
        element(ctx, [&] {
            const FieldInfo* f = t.field(key);
            if (!f) ctx.fail("unknown field " + quoteText(key));
            if (f->required && value.is_null()) ctx.fail("may not be empty (null): the record needs it");
            readValue(*f->type, dst ? f->access(dst) : nullptr, value, ctx);
        });
    }
    // A second pass finds required fields that are missing altogether; one present as null was
    // already refused above. The message points at the record, since the field has no place of its
    // own in the file.
    for (const FieldInfo& f : t.fields)
        if (f.required && !v.contains(f.name)) element(ctx, [&] { ctx.fail("needs " + quoteText(f.name)); });
}

}  // namespace

// `dst` must point to the C++ type that `t` describes, or be null to validate without storing.
// Arrays and records receive `dst` itself, not `linked`, so plain values inside them are stored
// while checking; the links inside are held back when the recursion reaches them.
void readValue(const TypeDesc& t, void* dst, const json& v, ValueContext& ctx) {
    // While checking there is no world: only plain values are stored.
    void* const linked = ctx.checking() ? nullptr : dst;
    switch (t.kind) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Float:
        case Kind::Double:
        case Kind::String:
        case Kind::Enum: return readPlain(t, dst, v, ctx);
        case Kind::Vec2:
        case Kind::Vec3:
        case Kind::Vec4:
        case Kind::Color:
        case Kind::Quat: return readFloats(t, dst, v, ctx);
        case Kind::ObjectRef:
        case Kind::TransformRef:
        case Kind::ComponentRef: return readReference(t, linked, v, ctx, nullptr, false);
        case Kind::MaterialRef: return readMaterial(t, linked, v, ctx);
        case Kind::Event:
        case Kind::FloatEvent:
        case Kind::BoolEvent: return readEvent(t, linked, v, ctx);
        case Kind::Array: return readArray(t, dst, v, ctx);
        case Kind::Record: return readRecord(t, dst, v, ctx);
    }
    ctx.fail("this kind of value cannot be read");
}

Arg readArg(const TypeDesc* param, const json& value, ValueContext& ctx) {
    // A reference recorded on the pending list would keep the address of this local, which is gone
    // after the return. Hence the list is taken away for the call, the reference is resolved at
    // once, and the list is put back on both the normal and the throwing path.
    Arg out;
    auto* pending = ctx.pending;
    ctx.pending = nullptr;  // the caller wants the argument itself
    try {
        readArgInto(param, value, ctx.checking() ? nullptr : &out, ctx);
    } catch (...) {
        ctx.pending = pending;
        throw;
    }
    ctx.pending = pending;
    return out;
}

void resolveReferences(std::vector<PendingReference>& refs, ValueContext& ctx) {
    // The form of each reference was checked when it was read, and without a world there is
    // nothing to look up. Entries recorded while checking have no destination, so they are
    // dropped.
    if (ctx.checking()) {
        refs.clear();
        return;
    }
    // Declared here so that one scope serves the whole list and stays alive until the loop is
    // done.
    std::optional<WorldScope> fallback;
    ReferenceScope& scope = scopeOf(ctx, fallback);
    const std::string here = ctx.pointer;
    // Index loop: resolving a template reference may read more values, never into this list.
    for (size_t i = 0; i < refs.size(); ++i) resolveOne(refs[i], ctx, scope);
    refs.clear();
    ctx.pointer = here;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

json pathOf(const GameObject* obj) {
    if (!obj) return nullptr;
    // The root of a template is written in the "prefab:NAME" form that parseReference understands.
    // Objects below the root, and ordinary objects, are written by their path.
    if (obj->isTemplate() && !obj->transform().parent()) return "prefab:" + obj->name();
    return obj->path();
}

json argJson(const Arg& a) {
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>)
                return pathOf(v.get());
            else if constexpr (std::is_same_v<V, Ref<Component>>) {
                const Component* c = v.get();
                // The type is always added for a component argument, whereas writeValue adds it to
                // a field just when the path would be ambiguous.
                return c ? json(c->gameObject().path() + "#" + c->typeName()) : json(nullptr);
            }
            else
                return v;
        },
        a);
}

json callsJson(const std::vector<PersistentCall>& calls) {
    json out = json::array();
    for (const auto& c : calls) {
        json j = json::object();
        j["target"] = pathOf(c.target.get());
        // A call without a component is written without both keys, the form readCall takes as
        // SetActive.
        if (c.component) j["component"] = c.component->name;
        if (c.method) j["method"] = c.method->name;
        // passValue wins over a stored argument. With neither, "arg" is left out, which readCall
        // treats like null.
        if (c.passValue)
            j["arg"] = "$value";
        else if (!std::holds_alternative<std::monostate>(c.arg))
            j["arg"] = argJson(c.arg);
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace

json writeValue(const TypeDesc& t, const void* src) {
    switch (t.kind) {
        case Kind::Bool: return *static_cast<const bool*>(src);
        case Kind::Int: return *static_cast<const int32_t*>(src);
        // Widening is exact, so 0.1f is written as 0.10000000149011612, and narrowing it again on
        // reading gives the same float.
        case Kind::Float: return static_cast<double>(*static_cast<const float*>(src));
        case Kind::Double: return *static_cast<const double*>(src);
        case Kind::String: return *static_cast<const std::string*>(src);
        case Kind::Vec2: {
            const Vec2 v = *static_cast<const Vec2*>(src);
            return json::array({v.x, v.y});
        }
        case Kind::Vec3: {
            const Vec3 v = *static_cast<const Vec3*>(src);
            return json::array({v.x, v.y, v.z});
        }
        case Kind::Vec4: {
            const Vec4 v = *static_cast<const Vec4*>(src);
            return json::array({v.x, v.y, v.z, v.w});
        }
        case Kind::Color: {
            const Color c = *static_cast<const Color*>(src);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case Kind::Quat: {
            const Vec3 e = math::toEuler(*static_cast<const Quat*>(src));
            return json::array({e.x, e.y, e.z});
        }
        case Kind::Enum: {
            const int32_t e = *static_cast<const int32_t*>(src);
            // Mirrors enumOf and sceneOf: an own name if the number has one, then for scene fields
            // the build-list name, and otherwise the bare number, which the reader also accepts.
            if (e >= 0 && static_cast<size_t>(e) < t.enumNames.size()) return t.enumNames[static_cast<size_t>(e)];
            if (t.sceneNames) {
                // Past its own names, by the name of the running world's build-list scene.
                const World* world = World::tryCurrent();
                const ContentProvider* content = world ? world->content() : nullptr;
                const std::string_view scene = sceneNamed(t, e, content ? &content->buildList() : nullptr);
                if (!scene.empty()) return std::string(scene);
            }
            return e;
        }
        case Kind::ObjectRef: return pathOf(static_cast<const Ref<GameObject>*>(src)->get());
        case Kind::TransformRef: {
            const Transform* tr = static_cast<const Ref<Transform>*>(src)->get();
            return pathOf(tr ? &tr->gameObject() : nullptr);
        }
        case Kind::ComponentRef: {
            Handled* h = t.getRef(src);
            if (!h) return nullptr;
            auto* c = static_cast<Component*>(h);
            json path = pathOf(&c->gameObject());
            // Name the type only when the path alone would pick another component.
            if (pickComponent(c->gameObject(), t, nullptr) != c)
                path = path.get<std::string>() + "#" + c->typeName();
            return path;
        }
        case Kind::MaterialRef: {
            const Material* m = *static_cast<Material* const*>(src);
            return m ? json(m->name) : json(nullptr);
        }
        case Kind::Event: return callsJson(static_cast<const InspectorEvent*>(src)->calls);
        case Kind::FloatEvent: return callsJson(static_cast<const ValueEvent<float>*>(src)->calls);
        case Kind::BoolEvent: return callsJson(static_cast<const ValueEvent<bool>*>(src)->calls);
        case Kind::Array: {
            json out = json::array();
            void* v = const_cast<void*>(src);  // `at` is shared with the reader; nothing is written
            // The size is read once, and each element goes through writeValue, so arrays of
            // records or of arrays come out nested the same way they are read.
            for (size_t i = 0, n = t.size(src); i < n; ++i) out.push_back(writeValue(*t.element, t.at(v, i)));
            return out;
        }
        case Kind::Record: {
            json out = json::object();
            void* v = const_cast<void*>(src);
            // Each field is written, including those still at their defaults, so the text does not
            // depend on what the defaults are when it is read again.
            for (const auto& f : t.fields) out[f.name] = writeValue(*f.type, f.access(v));
            return out;
        }
    }
    // Reached when the kind matches no case above; the value then comes out as null, where
    // readValue would throw.
    return nullptr;
}

}  // namespace zandori
