#include "engine/content/JsonContent.hpp"

#include <algorithm>
#include <optional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "engine/GameObject.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/SceneDataError.hpp"
#include "engine/Quoting.hpp"
#include "engine/World.hpp"
#include "engine/content/ContentFile.hpp"
#include "engine/content/JsonText.hpp"
#include "engine/content/Values.hpp"

namespace zandori {

using nlohmann::json;

namespace {

enum class FileKind { Scene, Prefab, Asset };

struct File;
struct CompiledObject;

// A component as the file declares it. It holds no values of its own: `fields` pairs a field with
// the JSON value to read, and that value is read again for each object built.
struct CompiledComponent {
    const ComponentType* type = nullptr;
    int8_t enabled = -1;  // -1: as constructed
    // The values live in the owning File's doc, so they must not be moved or erased while this
    // component can still be built.
    std::vector<std::pair<const FieldInfo*, const json*>> fields;
    std::string pointer;
};

/// A component field naming a template the component copies into the scene.
struct Spawner {
    const CompiledObject* owner = nullptr;
    const json* value = nullptr;  // the reference text, in the cached document
    std::string pointer;          // the field's, for messages
};

/// An object of a file, checked and with its plain values read, ready to build.
struct CompiledObject {
    const File* file = nullptr;
    const CompiledObject* parent = nullptr;  // set once the file is compiled
    std::string name;
    std::string tag = "Untagged";
    std::string path;     // from the file's root ("Canvas/Panel")
    std::string pointer;  // JSON pointer, for messages
    std::string layerName;
    int layer = 0;
    bool active = true;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    std::vector<CompiledComponent> components;
    std::vector<CompiledObject> children;
};

struct File {
    FileKind kind = FileKind::Scene;
    std::string name;
    std::string label;  // the file as messages name it
    bool missing = false;
    json doc;
    enum class State { Fresh, Compiling, Compiled } state = State::Fresh;
    bool prepared = false;  // a scene whose references (and its prefabs') were checked
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // doubtful values that still load
    std::vector<std::string> faults;    // errors to a check, but the file still loads

    std::vector<std::pair<std::string, Color>> materials;
    std::vector<CompiledObject> objects;  // a prefab has exactly one
    size_t objectCount = 0;
    std::unordered_map<std::string_view, const CompiledObject*> index;  // by path; the first of a name wins
    std::vector<PendingReference> refs;                                  // every reference, found while checking
    std::vector<const PendingReference*> external;                       // a prefab's paths outside itself
    std::vector<File*> prefabsNamed;                                     // templates its references name
    std::vector<Spawner> spawners;                                       // components that copy a template
};

// The name becomes part of a file path, so separators and a leading dot are refused: "../x" fails
// on its first character, "a/b" on the slash. The explicit length 3 is needed because the set
// contains a NUL, which would otherwise end the literal early.
bool validName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// Turns a thrown ContentError into an entry of `errors` and lets the caller go on, so that one run
// finds many problems. The rest of `fn` is skipped after the throw, and other exception types pass
// through.
template <class Fn>
void collect(std::vector<std::string>& errors, Fn&& fn) {
    try {
        fn();
    } catch (const ContentError& e) {
        errors.emplace_back(e.what());
    }
}

// Goes by isA, so a component of a derived type satisfies a need for its base.
bool hasType(const CompiledObject& o, const ComponentType& need) {
    return std::any_of(o.components.begin(), o.components.end(),
                       [&](const CompiledComponent& c) { return c.type && c.type->isA(need); });
}

/// The components a reference needs on its target: the one an event calls, and
/// the one a component field names (explicitly or by the field's type).
std::vector<const ComponentType*> neededTypes(const PendingReference& r, const ReferenceText& text) {
    std::vector<const ComponentType*> out;
    if (r.need) out.push_back(r.need);
    // A type written in the reference text takes the place of the field's own type; the two are
    // not both demanded.
    if (r.type->kind == Kind::ComponentRef) {
        const ComponentType* t = text.typeName.empty() ? TypeRegistry::instance().find(r.type->componentType)
                                                       : TypeRegistry::instance().find(text.typeName);
        if (t) out.push_back(t);
    }
    return out;
}

// What one build has made so far. The keys of byPath are views of compiled paths, which outlive
// the build because the files stay cached.
struct BuildState {
    explicit BuildState(World& w) : world(w) {}
    World& world;
    std::unordered_map<std::string_view, GameObject*> byPath;
    std::vector<GameObject*> tops;  // what to take down again when the build fails
};


/// A data asset names its type with "type", as a component does; its other keys
/// are the type's fields. Takes "type" out of `fields` and returns the type to
/// read: the one asked for, or (when none is) the registered one the file names.
/// Throws ContentError when "type" is not a string, names no known asset type,
/// or names another type than the one asked for.
const TypeDesc* takeAssetType(json& fields, const TypeDesc* asked, const std::string& label) {
    if (!fields.is_object()) return asked;  // the read reports the shape
    auto it = fields.find("type");
    if (it == fields.end()) return asked;
    ValueContext ctx(label);
    ValueContext::Step step(ctx, "type");
    if (!it->is_string()) ctx.expected("the name of a data asset type", *it);
    const std::string name = it->get<std::string>();
    const auto& registry = TypeRegistry::instance();
    const TypeDesc* named = registry.findAsset(name);
    // With a type asked for, a registered name must match the file's exactly. A type without a
    // registered name accepts an unknown name too, and is refused only when the file names some
    // other registered type.
    if (asked) {
        const std::string* askedName = registry.assetName(*asked);
        if ((askedName && *askedName != name) || (!askedName && named && named != asked))
            ctx.fail("expected a \"" + (askedName ? *askedName : std::string("other")) + "\" asset, got \"" + name + "\"");
    } else if (!named) {
        ctx.fail("unknown data asset type \"" + name + "\"");
    }
    // "type" is not a field, so it must be gone before the remaining keys are read as fields.
    fields.erase(it);
    return asked ? asked : named;
}
}  // namespace

// ---------------------------------------------------------------------------

struct JsonContent::Impl {
    // The cache of files and templates behind JsonContent. Files are added on first use and are
    // not dropped while it lives, which is what keeps the addresses in `sources` valid.
    std::filesystem::path dir;
    std::vector<std::string> buildList;
    // Held by unique_ptr so that a File stays where it is when the map rehashes.
    std::unordered_map<std::string, std::unique_ptr<File>> files;  // "scenes/NAME", "prefabs/NAME", ...
    std::unordered_set<const void*> sources;                       // every CompiledObject, for instantiate
    // One template for a prefab name. An empty Ref means that none is alive and the next request
    // builds it.
    std::unordered_map<std::string, Ref<GameObject>> templates;
    // Set while buildScene runs; a template requested through the public calls meanwhile is not
    // marked to outlive the scene.
    bool buildingScene = false;

    // --- files ---------------------------------------------------------------
    File& file(FileKind kind, std::string_view name) {
        static constexpr const char* folders[] = {"scenes", "prefabs", "resources"};
        const char* folder = folders[static_cast<int>(kind)];
        std::string key = std::string(folder) + "/" + std::string(name);
        auto& slot = files[key];
        if (slot) return *slot;
        slot = std::make_unique<File>();
        File& f = *slot;
        f.kind = kind;
        f.name = std::string(name);
        f.label = kind == FileKind::Scene ? f.name + ".json" : key + ".json";
        std::string text;
        const ContentFileRead read = readContentFile(dir / folder / (f.name + ".json"), text);
        if (read != ContentFileRead::Read) {
            f.missing = read == ContentFileRead::Missing;
            f.errors.push_back(contentFileProblem(read, f.label));
            return f;
        }
        try {
            f.doc = readJson(text, f.label);
        } catch (const ContentError& e) {
            f.errors.push_back(e.what());
        }
        return f;
    }

    // Returns null for a bad name or an unreadable file. A prefab with errors is still returned,
    // so callers must look at `errors`, and one that is already being compiled comes back in state
    // Compiling.
    File* prefabFile(std::string_view name) {
        if (!validName(name)) return nullptr;
        File& f = file(FileKind::Prefab, name);
        if (f.missing) return nullptr;
        compile(f);
        return &f;
    }

    // --- checking ------------------------------------------------------------
    void compile(File& f) {
        if (f.state != File::State::Fresh) return;
        f.state = File::State::Compiling;
        if (f.errors.empty()) {
            ValueContext ctx(f.label);
            ctx.pending = &f.refs;
            ctx.warnings = &f.warnings;
            ctx.errors = &f.errors;
            ctx.faults = &f.faults;
            ctx.buildList = &buildList;
            if (f.kind == FileKind::Scene)
                compileScene(f, ctx);
            else
                collect(f.errors, [&] {
                    f.objects.emplace_back();
                    compileObject(f.doc, f.objects.back(), {}, ctx, f);
                });
            for (CompiledObject& o : f.objects) indexObject(f, o, nullptr);
            if (f.kind == FileKind::Prefab) sortPrefabReferences(f);
            if (f.errors.empty()) prune(f);
        }
        f.state = File::State::Compiled;
    }

    // Building reads only the components' field values from the document (the
    // reference paths among them); everything else went into the compiled
    // objects and is let go here, so a big scene is not held twice. Values that
    // stay are never moved: erasing a key of an object leaves the others in place.
    static void prune(File& f) {
        if (f.kind == FileKind::Scene) {
            f.doc.erase("scene");
            f.doc.erase("materials");  // a scene's objects went as they were compiled
        } else {
            pruneObject(f.doc);
        }
    }

    // One walk over each object's keys: everything but its components' fields
    // and its children goes.
    // A value of the wrong shape was reported as it was compiled and is let be here.
    static void pruneObject(json& o) {
        if (!o.is_object()) return;
        for (auto it = o.begin(); it != o.end();) {
            const std::string& key = it.key();
            if (key == "components") {
                if (it->is_array())
                    for (json& c : *it)
                        if (c.is_object())
                            for (auto f = c.begin(); f != c.end();)
                                f = f.key() == "type" || f.key() == "enabled" ? c.erase(f) : std::next(f);
                ++it;
            } else if (key == "children") {
                if (it->is_array())
                    for (json& child : *it) pruneObject(child);
                ++it;
            } else {
                it = o.erase(it);
            }
        }
    }

    void compileScene(File& f, ValueContext& ctx) {
        // The loop below goes through keys, which makes sense for an object alone, so any other
        // shape is reported and ends here.
        if (!f.doc.is_object()) {
            collect(f.errors, [&] { ctx.expected("a scene {\"scene\", \"materials\", \"objects\"}", f.doc); });
            return;
        }
        for (const auto& item : f.doc.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            ValueContext::Step s(ctx, key);
            if (key == "scene") {
                collect(f.errors, [&] {
                    // The name is checked for its type but not kept; a scene is known by its file
                    // name.
                    if (!value.is_string()) ctx.expected("the scene's name", value);
                });
            } else if (key == "materials") {
                collect(f.errors, [&] {
                    if (!value.is_object()) ctx.expected("materials by name {\"NAME\": {\"color\": [r, g, b, a]}}", value);
                });
                // collect has swallowed the error, so the loop has to be left explicitly before
                // the value is used as an object.
                if (!value.is_object()) continue;
                for (const auto& material : value.items())
                    collect(f.errors, [&] {
                        const std::string& name = material.key();
                        const json& m = material.value();
                        ValueContext::Step s2(ctx, name);
                        if (!m.is_object()) ctx.expected("a material {\"color\": [r, g, b, a]}", m);
                        // Stays white when the material gives no color.
                        Color color = Color::white();
                        for (const auto& entry : m.items()) {
                            const std::string& k = entry.key();
                            const json& c = entry.value();
                            ValueContext::Step s3(ctx, k);
                            if (k != "color") ctx.fail("unknown key " + quoteText(k) + " of a material");
                            readValue(typeOf<Color>(), &color, c, ctx);
                        }
                        f.materials.emplace_back(name, color);
                    });
            } else if (key == "objects") {
                collect(f.errors, [&] {
                    if (!value.is_array()) ctx.expected("an array of objects", value);
                });
                if (!value.is_array()) continue;
                f.objects.reserve(value.size());
                for (size_t i = 0; i < value.size(); ++i) {
                    ValueContext::Step s2(ctx, i);
                    collect(f.errors, [&] {
                        // Compiled into a local first, so an object that fails as a whole leaves
                        // no half-filled entry, and its siblings are still judged.
                        CompiledObject o;
                        compileObject(value[i], o, {}, ctx, f);
                        f.objects.push_back(std::move(o));
                        // Let go of what went into the compiled object now, not once
                        // all are compiled: a big scene is never held whole twice.
                        pruneObject(const_cast<json&>(value[i]));
                    });
                }
            } else {
                collect(f.errors, [&] { ctx.fail("unknown key " + quoteText(key) + " of a scene"); });
            }
        }
    }

    // Recursion is bounded: readJson refuses files nested deeper than its limit.
    void compileObject(const json& v, CompiledObject& o, const std::string& parentPath, ValueContext& ctx, File& f) {
        // A wrong shape or a bad name throws, since nothing below could be given a path. Problems
        // in the other keys are collected and the object is kept, so that references to it can
        // still be judged.
        o.file = &f;
        o.pointer = ctx.pointer;
        if (!v.is_object()) ctx.expected("an object {\"name\", \"components\", \"children\", ...}", v);
        {
            // Read ahead of the loop because the children's paths are built on it, and the JSON
            // library walks keys in sorted order, where "children" comes before "name".
            auto it = v.find("name");
            if (it == v.end()) ctx.fail("an object needs a \"name\"");
            ValueContext::Step s(ctx, "name");
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) ctx.expected("a name", *it);
            o.name = it->get<std::string>();
            // Both characters have a meaning in reference paths.
            if (o.name.find_first_of("/#") != std::string::npos) ctx.fail("a name may not contain '/' or '#'");
        }
        // A root "Canvas" keeps that as its path; its child "Panel" gets "Canvas/Panel".
        o.path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            if (key == "name") continue;
            ValueContext::Step s(ctx, key);
            if (key == "components") {
                collect(f.errors, [&] {
                    if (!value.is_array()) ctx.expected("an array of components", value);
                });
                if (!value.is_array()) continue;
                o.components.reserve(value.size());
                for (size_t i = 0; i < value.size(); ++i) {
                    ValueContext::Step s2(ctx, i);
                    collect(f.errors, [&] {
                        CompiledComponent c;
                        compileComponent(value[i], c, ctx, f.errors);
                        o.components.push_back(std::move(c));
                    });
                }
            } else if (key == "children") {
                collect(f.errors, [&] {
                    if (!value.is_array()) ctx.expected("an array of objects", value);
                });
                if (!value.is_array()) continue;
                o.children.reserve(value.size());
                for (size_t i = 0; i < value.size(); ++i) {
                    ValueContext::Step s2(ctx, i);
                    collect(f.errors, [&] {
                        // As with a scene's objects, a child that throws is left out while the
                        // children after it are still compiled.
                        CompiledObject child;
                        compileObject(value[i], child, o.path, ctx, f);
                        o.children.push_back(std::move(child));
                    });
                }
            } else {
                collect(f.errors, [&] { compileObjectKey(key, value, o, ctx); });
            }
        }
        // Waits until the whole component list is compiled, since a check may ask whether the
        // object also has a component that is declared later. The type cannot be null here:
        // compileComponent throws before such a component is added.
        for (const CompiledComponent& c : o.components)
            if (c.type->check) collect(f.errors, [&] { checkComponent(c, o, ctx); });
    }

    /// Runs a type's own check on a component built from the file's values.
    static void checkComponent(const CompiledComponent& c, const CompiledObject& o, ValueContext& ctx) {
        // The context is shared with the rest of the walk, so its pointer has to be put back even
        // when a read or the check throws.
        struct Restore {
            ValueContext& ctx;
            std::string pointer;
            ~Restore() { ctx.pointer = pointer; }
        } restore{ctx, ctx.pointer};
        // A throwaway instance that is not attached to an object. The fields are read into it so
        // the check sees the file's values on top of the constructor's defaults.
        std::unique_ptr<Component> probe = c.type->create();
        for (const auto& [field, value] : c.fields) {
            ctx.pointer = c.pointer;
            ValueContext::Step s(ctx, field->name);
            readValue(*field->type, field->access(static_cast<void*>(probe.get())), *value, ctx);
        }
        LoadFacts facts;
        // Lets a check tell a value given in the file from a default that happens to be equal.
        facts.written = [&](std::string_view name) {
            return std::any_of(c.fields.begin(), c.fields.end(), [&](const auto& fv) { return fv.first->name == name; });
        };
        facts.objectHas = [&](const ComponentType& t) { return hasType(o, t); };
        try {
            c.type->check(*probe, facts);
        } catch (const FieldError& e) {
            // Turns the FieldError into a ContentError that says where: a component at
            // "/objects/0/components/1" with the field "radius" gives
            // "/objects/0/components/1/radius". Without a field name the component itself is
            // blamed.
            ValueContext at(ctx.file);
            at.pointer = e.field.empty() ? c.pointer : c.pointer + "/" + e.field;
            at.fail(e.what());
        }
    }

    // Handles the keys with plain values. It throws on the first problem and the caller collects
    // it; a key that is absent leaves the default of CompiledObject.
    static void compileObjectKey(const std::string& key, const json& value, CompiledObject& o, ValueContext& ctx) {
        if (key == "tag") {
            if (!value.is_string()) ctx.expected("a tag", value);
            o.tag = value.get<std::string>();
        } else if (key == "layer") {
            // A name is kept as text, because its number comes from the physics of the World being
            // built in, and compiling has none.
            if (value.is_string() && !value.get_ref<const std::string&>().empty())
                o.layerName = value.get<std::string>();
            else if (value.is_number())
                o.layer = layerNumber(value, ctx);
            else
                ctx.expected("a layer name or number", value);
        } else if (key == "active") {
            readValue(typeOf<bool>(), &o.active, value, ctx);
        } else if (key == "position") {
            readValue(typeOf<Vec3>(), &o.position, value, ctx);
        } else if (key == "rotation") {
            readValue(typeOf<Quat>(), &o.rotation, value, ctx);
        } else if (key == "scale") {
            readValue(typeOf<Vec3>(), &o.scale, value, ctx);
        } else {
            ctx.fail("unknown key " + quoteText(key) + " of an object");
        }
    }

    static int layerNumber(const json& value, ValueContext& ctx) {
        int32_t n = 0;
        readValue(typeOf<int32_t>(), &n, value, ctx);
        // 0 and 31 are both allowed, 32 is not.
        if (n < 0 || n > 31) ctx.expected("a layer number from 0 to 31", value);
        return n;
    }

    /// A component whose type is known is kept even when some of its fields are
    /// wrong (each reported on its own), so references to it are still judged.
    static void compileComponent(const json& v, CompiledComponent& c, ValueContext& ctx, std::vector<std::string>& errors) {
        c.pointer = ctx.pointer;
        if (!v.is_object()) ctx.expected("a component {\"type\", \"enabled\", FIELD: VALUE, ...}", v);
        {
            // The type has to be known before the loop, because it decides which fields exist.
            auto it = v.find("type");
            if (it == v.end()) ctx.fail("a component needs a \"type\"");
            ValueContext::Step s(ctx, "type");
            if (!it->is_string()) ctx.expected("a component type name", *it);
            c.type = TypeRegistry::instance().find(it->get_ref<const std::string&>());
            if (!c.type) ctx.fail("unknown component type " + quoteText(it->get<std::string>()));
            // A type without a create function cannot be instantiated, and both checkComponent and
            // building depend on getting an instance.
            if (!c.type->create) ctx.fail(c.type->name + " cannot be added: it only serves as a base");
        }
        c.fields.reserve(v.size());
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            const json& value = item.value();
            if (key == "type") continue;
            ValueContext::Step s(ctx, key);
            collect(errors, [&] {
                if (key == "enabled") {
                    bool on = true;
                    readValue(typeOf<bool>(), &on, value, ctx);
                    // Stored as 1 or 0, so that -1 can go on meaning that the file said nothing
                    // and the constructor's choice stands.
                    c.enabled = on ? 1 : 0;
                    return;
                }
                const FieldInfo* field = c.type->findField(key);
                if (!field) ctx.fail(c.type->name + " has no field " + quoteText(key));
                // With a null target the value is checked but written nowhere; references met on
                // the way go to ctx.pending. A field that throws here is not added to c.fields, so
                // later reads do not meet it again.
                readValue(*field->type, nullptr, value, ctx);
                c.fields.emplace_back(field, &value);
            });
        }
    }

    void indexObject(File& f, CompiledObject& o, const CompiledObject* parent) {
        ++f.objectCount;
        o.parent = parent;
        f.index.emplace(o.path, &o);
        sources.insert(&o);
        for (const CompiledComponent& c : o.components)
            for (const auto& [field, value] : c.fields)
                if (field->spawns && value->is_string()) f.spawners.push_back({&o, value, c.pointer + "/" + field->name});
        for (CompiledObject& c : o.children) indexObject(f, c, &o);
    }

    // --- copies that never end -----------------------------------------------
    // A template whose copy holds a spawner of that same template (itself, an
    // ancestor, or a prefab naming itself, over any number of templates) makes
    // copies for ever. The check follows every spawner to its template, then the
    // spawners inside that template, and so on.
    using Node = std::pair<File*, const CompiledObject*>;  // a template: a prefab's root or an object of a scene

    static bool holds(const Node& n, const CompiledObject* o) {
        for (; o; o = o->parent)
            if (o == n.second) return true;
        return false;
    }

    /// The template a spawner in `f` copies; `scene` is where a prefab's outside paths lead.
    std::optional<Node> templateOf(const Spawner& s, File& f, File* scene) {
        const ReferenceText text = parseReference(s.value->get_ref<const std::string&>());
        if (text.prefab) {
            File* p = prefabFile(text.path);
            if (!p || !p->errors.empty() || p->objects.empty()) return std::nullopt;
            return Node{p, &p->objects.front()};
        }
        if (const CompiledObject* o = findIn(f, text.path)) return Node{&f, o};
        if (scene && scene != &f)
            if (const CompiledObject* o = findIn(*scene, text.path)) return Node{scene, o};
        return std::nullopt;
    }

    static std::string nodeName(const Node& n) {
        return n.first->kind == FileKind::Prefab ? "prefab:" + n.first->name : n.second->path;
    }

    /// Every spawner of `f` whose copies never end, as errors naming the templates that go round.
    std::vector<std::string> endlessCopies(File& f, File* scene) {
        std::vector<std::string> out;
        for (const Spawner& s : f.spawners) {
            const std::optional<Node> first = templateOf(s, f, scene);
            if (!first) continue;
            // Breadth first, so the shortest round is the one named.
            std::vector<std::pair<Node, size_t>> seen{{*first, SIZE_MAX}};  // a template, and whence it was reached
            std::optional<size_t> found;
            for (size_t i = 0; i < seen.size() && !found; ++i) {
                const Node n = seen[i].first;
                if (n.first == &f && holds(n, s.owner)) {
                    found = i;
                    break;
                }
                for (const Spawner& inner : n.first->spawners) {
                    if (!holds(n, inner.owner)) continue;
                    const std::optional<Node> next = templateOf(inner, *n.first, scene);
                    if (next && std::none_of(seen.begin(), seen.end(), [&](const auto& e) { return e.first == *next; }))
                        seen.push_back({*next, i});
                }
            }
            if (!found) continue;
            std::string round = nodeName(*first);
            for (size_t i = *found; i != SIZE_MAX; i = seen[i].second) round = nodeName(seen[i].first) + " -> " + round;
            out.push_back(locatedMessage(f.label, s.pointer,
                                         "copies " + quoteText(s.value->get_ref<const std::string&>()) +
                                             ", and each copy makes another for ever (" + shortened(round, 400) + ")"));
        }
        return out;
    }

    static const CompiledObject* findIn(const File& f, std::string_view path) {
        if (auto it = f.index.find(path); it != f.index.end()) return it->second;
        // Inside a prefab the root's name may be left out: with a root "Door", the path "Handle"
        // is tried as it stands and then as "Door/Handle".
        if (f.kind == FileKind::Prefab && !f.objects.empty()) {
            const std::string rooted = f.objects.front().name + "/" + std::string(path);
            if (auto it = f.index.find(rooted); it != f.index.end()) return it->second;
        }
        return nullptr;
    }

    /// Splits a prefab's references into its own (checked now) and the scene's
    /// (checked with each scene that builds it).
    void sortPrefabReferences(File& f) {
        for (const PendingReference& r : f.refs)
            collect(f.errors, [&] {
                // False means that the path is not in this prefab and no scene is known yet. The
                // reference is set aside, and preparedScene judges it for a scene that uses the
                // prefab.
                if (!checkReference(r, f, nullptr, f.prefabsNamed)) f.external.push_back(&r);
            });
    }

    /// Checks one reference found in `f` against what the files declare. `scene` is
    /// the scene `f` is built in (null: none known yet); returns false when the
    /// path is outside `f` and there is no scene to look in.
    bool checkReference(const PendingReference& r, File& f, File* scene, std::vector<File*>& reached) {
        // A context of its own, because the walk that found the reference is over; the saved
        // pointer still leads messages to the right place.
        ValueContext ctx(f.label);
        ctx.pointer = r.pointer;
        const ReferenceText text = parseReference(r.value->get_ref<const std::string&>());
        const CompiledObject* target = nullptr;
        if (text.prefab) {
            File* p = prefabFile(text.path);
            if (!p) ctx.fail("no prefab " + quoteText(text.path) + " (prefabs/" + shortened(text.path) + ".json)");
            // Passes on the prefab's own message unchanged, so a report that drops repeated lines
            // shows it once however many references lead there.
            if (!p->errors.empty()) throw ContentError(p->errors.front());
            if (std::find(reached.begin(), reached.end(), p) == reached.end()) reached.push_back(p);
            // This also covers two prefabs that name each other: while A compiles, B asks for A
            // and finds it in state Compiling, so the reference is accepted without a look at A's
            // components.
            if (p->state != File::State::Compiled || p->objects.empty()) return true;  // a prefab naming itself
            target = &p->objects.front();
        } else {
            target = findIn(f, text.path);
            // The file's own objects come first, so a prefab's path means its own part even when
            // the scene has an object of the same path.
            if (!target && scene && scene != &f) target = findIn(*scene, text.path);
            if (!target) {
                if (!scene) return false;
                if (persistentHas(r, text)) return true;
                ctx.fail("no object at path " + quoteText(text.path));
            }
        }
        for (const ComponentType* need : neededTypes(r, text))
            if (!hasType(*target, *need)) ctx.fail(quoteText(text.path) + " has no " + need->name);
        return true;
    }

    /// An object kept from an earlier scene that the reference may name.
    static bool persistentHas(const PendingReference& r, const ReferenceText& text) {
        // With no World running there is nothing kept, and the answer is no.
        World* w = World::tryCurrent();
        GameObject* o = w ? w->findPath(text.path) : nullptr;
        // The root is asked, not the object itself, because persistence is judged for the whole
        // tree.
        if (!o || !o->transform().root().gameObject().persistent()) return false;
        for (const ComponentType* need : neededTypes(r, text))
            if (!o->GetComponent(*need)) return false;
        return true;
    }

    // Compiles a scene and judges its references, once for each file. A bad name or an unreadable
    // file throws; other problems stay in the file's errors, and callers that want to build must
    // go through throwFirst.
    File& preparedScene(std::string_view name) {
        // build.json lies in the same folder as the scenes but is the build list, so its name is
        // refused.
        if (!validName(name) || name == "build") throw ContentError("no scene named '" + shortened(name) + "'");
        File& f = file(FileKind::Scene, name);
        if (f.missing) throw ContentError("no scene named '" + shortened(name) + "' (scenes/" + shortened(f.name) + ".json)");
        compile(f);
        // References are judged even in a file with other errors, so one check
        // names every problem and not only the first kind.
        if (!f.prepared) {
            std::vector<File*> reached;
            for (const PendingReference& r : f.refs) collect(f.errors, [&] { checkReference(r, f, &f, reached); });
            // Templates are built in this scene: their outside paths are the scene's.
            for (size_t i = 0; i < reached.size(); ++i) {
                File* p = reached[i];
                for (const PendingReference* r : p->external)
                    collect(f.errors, [&] { checkReference(*r, *p, &f, reached); });
                for (File* q : p->prefabsNamed)
                    if (std::find(reached.begin(), reached.end(), q) == reached.end()) reached.push_back(q);
            }
        }
        // Keeps a second call from adding the same reference errors again.
        f.prepared = true;
        return f;
    }

    static void throwFirst(const File& f) {
        if (f.errors.empty()) return;
        std::string text = f.errors.front();
        // Three errors give the first one followed by "(and 2 more problems)".
        if (const size_t more = f.errors.size() - 1; more > 0)
            text += " (and " + std::to_string(more) + (more == 1 ? " more problem)" : " more problems)");
        throw ContentError(text);
    }

    // --- building ------------------------------------------------------------
    GameObject& buildObject(const CompiledObject& o, Transform* parent, BuildState& st, ValueContext& ctx,
                            bool asTemplate, bool top) {
        World& world = st.world;
        GameObject& obj = world.createObject(o.name, parent);
        // Only the top is recorded, since takeDown removes the tree through it.
        if (top) st.tops.push_back(&obj);
        // Remembers the compiled object, so that instantiate can later build another from the same
        // data.
        obj.setSource(&o);
        if (asTemplate) obj.setTemplate(true);
        if (o.tag != "Untagged") obj.setTag(o.tag);
        if (!o.layerName.empty()) {
            // Turns the name into this World's layer number; a negative result means that no layer
            // is left for a new name.
            const int layer = world.physics().layer(o.layerName);
            if (layer < 0) {
                ctx.pointer = o.pointer + "/layer";
                ctx.fail("no room for the layer " + quoteText(o.layerName) + ": all 32 are named");
            }
            obj.setLayer(layer);
        } else {
            obj.setLayer(o.layer);
        }
        // A template's root is inactive whatever its file says, while its children keep their own
        // setting. A copy is built with asTemplate false and so follows the file.
        if (!o.active || (asTemplate && top)) obj.SetActive(false);
        Transform& t = obj.transform();
        t.setLocalPosition(o.position);
        t.setLocalRotation(o.rotation);
        t.setLocalScale(o.scale);
        // The first object of a path wins, as in File::index, so building resolves a path to the
        // same object that checking judged.
        st.byPath.emplace(o.path, &obj);
        for (const CompiledComponent& cc : o.components) {
            Component& c = obj.AddComponent(*cc.type);
            if (cc.enabled >= 0) c.setEnabled(cc.enabled == 1);
            if (cc.fields.empty()) continue;
            ctx.pointer = cc.pointer;
            // While ctx.pending is set, references are put aside instead of resolved, because
            // their targets may not have been created yet. Plain values are written at once.
            for (const auto& [field, value] : cc.fields) {
                ValueContext::Step s(ctx, field->name);
                readValue(*field->type, field->access(static_cast<void*>(&c)), *value, ctx);
            }
        }
        for (const CompiledObject& child : o.children) buildObject(child, &t, st, ctx, asTemplate, false);
        return obj;
    }

    static void takeDown(World& world, BuildState& st) {
        // Goes backwards, newest first, and skips a top that is already destroyed.
        for (auto it = st.tops.rbegin(); it != st.tops.rend(); ++it)
            if (!(*it)->destroyed()) world.DestroyImmediate(**it);
        st.tops.clear();
    }

    // `outer` is where paths go that the prefab does not contain (null: the World's own lookup).
    // `keep` makes the template outlive scene loads.
    GameObject& templateFor(World& world, std::string_view name, ReferenceScope* outer, bool keep);

    /// Paths in a scene: the objects just built, then objects kept from earlier scenes.
    class SceneScope final : public ReferenceScope {
    public:
        SceneScope(Impl& impl, BuildState& st) : impl_(impl), st_(st) {}
        GameObject* find(std::string_view path) override {
            if (auto it = st_.byPath.find(path); it != st_.byPath.end()) return it->second;
            return st_.world.findPath(path);
        }
        // Passes itself as the outer scope, so a template's outside paths are looked up in the
        // scene being built.
        GameObject* prefab(std::string_view name) override { return &impl_.templateFor(st_.world, name, this, false); }

    private:
        Impl& impl_;
        BuildState& st_;
    };

    /// Paths in a template or a copy: its own objects first (from its root, or
    /// relative to it for a prefab), then the scene.
    class CopyScope final : public ReferenceScope {
    public:
        CopyScope(Impl& impl, BuildState& st, std::string prefabRoot, ReferenceScope* outer, bool keep)
            : impl_(impl), st_(st), prefabRoot_(std::move(prefabRoot)), outer_(outer), keep_(keep) {}
        GameObject* find(std::string_view path) override {
            if (auto it = st_.byPath.find(path); it != st_.byPath.end()) return it->second;
            if (!prefabRoot_.empty()) {
                const std::string rooted = prefabRoot_ + "/" + std::string(path);
                if (auto it = st_.byPath.find(rooted); it != st_.byPath.end()) return it->second;
            }
            // The scene's scope is there only while a scene is being built; without one the World
            // is searched directly.
            return outer_ ? outer_->find(path) : st_.world.findPath(path);
        }
        // Hands on `outer_` and not itself: a template named by this one must not find paths
        // inside this prefab, just as checkReference looks in the named prefab and the scene
        // alone.
        GameObject* prefab(std::string_view name) override { return &impl_.templateFor(st_.world, name, outer_, keep_); }

    private:
        Impl& impl_;
        BuildState& st_;
        std::string prefabRoot_;
        ReferenceScope* outer_;
        bool keep_;
    };
};

GameObject& JsonContent::Impl::templateFor(World& world, std::string_view name, ReferenceScope* outer, bool keep) {
    // The reference stays good while nested calls add other templates, because an unordered_map
    // does not move its elements when it rehashes.
    Ref<GameObject>& slot = templates[std::string(name)];
    if (GameObject* t = slot.get()) {
        // A template first built for one scene is promoted when something longer-lived asks for
        // it.
        if (keep && !t->persistent()) world.DontDestroyOnLoad(*t);
        return *t;
    }
    File* p = prefabFile(name);
    if (!p) throw ContentError("no prefab " + quoteText(name) + " (prefabs/" + shortened(name) + ".json)");
    // Thrown before construction begins, so there is nothing to undo.
    throwFirst(*p);
    // Must be matched by finishConstruction on both ways out, the normal one and the catch below.
    world.beginConstruction();
    BuildState st(world);
    std::vector<PendingReference> pending;
    ValueContext ctx(world, p->label);
    ctx.pending = &pending;
    GameObject* root = nullptr;
    try {
        root = &buildObject(p->objects.front(), nullptr, st, ctx, true, true);
        slot.reset(root);  // before its references: a template may name itself
        if (keep) world.DontDestroyOnLoad(*root);
        CopyScope scope(*this, st, p->objects.front().name, outer, keep);
        ctx.scope = &scope;
        // From here on references are looked up through the scope instead of being put aside.
        ctx.pending = nullptr;
        resolveReferences(pending, ctx);
    } catch (...) {
        world.finishConstruction({});
        takeDown(world, st);
        // The slot may already hold the root that was just taken down; emptied, it makes the next
        // request build afresh.
        templates[std::string(name)].reset();
        throw;
    }
    world.finishConstruction({});
    return *root;
}

// ---------------------------------------------------------------------------

JsonContent::JsonContent(std::filesystem::path dir, bool readBuildList) : impl_(std::make_unique<Impl>()) {
    impl_->dir = std::move(dir);
    std::error_code ec;
    if (!std::filesystem::is_directory(impl_->dir, ec))
        throw ContentError("no content folder " + impl_->dir.string());
    if (!readBuildList) return;
    std::string text;
    const ContentFileRead read = readContentFile(impl_->dir / "scenes" / "build.json", text);
    if (read == ContentFileRead::Missing) return;
    if (read != ContentFileRead::Read) throw ContentError(contentFileProblem(read, "build.json"));
    const json doc = readJson(text, "build.json");
    ValueContext ctx("build.json");
    if (!doc.is_array()) ctx.expected("an array of scene names", doc);
    for (size_t i = 0; i < doc.size(); ++i) {
        ValueContext::Step s(ctx, i);
        if (!doc[i].is_string() || !validName(doc[i].get_ref<const std::string&>())) ctx.expected("a scene name", doc[i]);
        impl_->buildList.push_back(doc[i].get<std::string>());
    }
}

JsonContent::~JsonContent() = default;

const std::vector<std::string>& JsonContent::buildList() const { return impl_->buildList; }

const std::filesystem::path& JsonContent::dir() const { return impl_->dir; }

// Looks at the disk and not at the cache, and does not open the file, so a scene with errors still
// counts as present.
bool JsonContent::hasScene(std::string_view name) const {
    if (!validName(name) || name == "build") return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(impl_->dir / "scenes" / (std::string(name) + ".json"), ec);
}

// Brings out a scene's errors without building anything. The work is not lost, because buildScene
// finds the file already prepared.
void JsonContent::prepareScene(std::string_view name) { Impl::throwFirst(impl_->preparedScene(name)); }

std::vector<GameObject*> JsonContent::buildScene(World& world, std::string_view name) {
    File& f = impl_->preparedScene(name);
    Impl::throwFirst(f);
    for (const auto& [material, color] : f.materials) world.materials().loadColor(material, color);

    struct Flag {
        bool& on;
        explicit Flag(bool& b) : on(b) { on = true; }
        ~Flag() { on = false; }
    } building(impl_->buildingScene);

    BuildState st(world);
    st.byPath.reserve(f.objectCount);
    std::vector<PendingReference> pending;
    pending.reserve(f.refs.size());
    ValueContext ctx(world, f.label);
    ctx.pending = &pending;
    try {
        for (const CompiledObject& o : f.objects) impl_->buildObject(o, nullptr, st, ctx, false, true);
        // Every object exists now: references may point anywhere in the scene.
        Impl::SceneScope scope(*impl_, st);
        ctx.scope = &scope;
        ctx.pending = nullptr;
        resolveReferences(pending, ctx);
    } catch (...) {
        Impl::takeDown(world, st);
        throw;
    }
    return st.tops;
}

GameObject* JsonContent::instantiate(World& world, const GameObject& original, Transform* parent) {
    // The copy is built from the compiled file data, so changes made to `original` while running
    // are not carried over.
    const void* source = original.source();
    // Must come before the cast: the source is an untyped pointer, and only one found in this set
    // is known to be a CompiledObject of this content. A null source is not in it either.
    if (!impl_->sources.contains(source))
        throw ContentError(original.path() + " was not built from this content");
    const auto& o = *static_cast<const CompiledObject*>(source);
    BuildState st(world);
    std::vector<PendingReference> pending;
    ValueContext ctx(world, o.file->label);
    ctx.pending = &pending;
    ctx.emptyWhenMissing = true;
    try {
        GameObject& copy = impl_->buildObject(o, parent, st, ctx, false, true);
        // byPath holds paths from the file's root even when only a part is copied. Copying
        // "Door/Handle" registers "Door/Handle", and a reference written as "Handle" finds it once
        // the root's name is put in front.
        const std::string prefabRoot = o.file->kind == FileKind::Prefab ? o.file->objects.front().name : std::string();
        // There is no outer scope, so paths outside the copy go to the World. Templates it needs
        // are kept across scene loads unless a scene is being built right now.
        Impl::CopyScope scope(*impl_, st, prefabRoot, nullptr, !impl_->buildingScene);
        ctx.scope = &scope;
        ctx.pending = nullptr;
        resolveReferences(pending, ctx);
        return &copy;
    } catch (...) {
        Impl::takeDown(world, st);
        throw;
    }
}

GameObject& JsonContent::templateFor(World& world, std::string_view name) {
    return impl_->templateFor(world, name, nullptr, !impl_->buildingScene);
}

// Builds a new value on every call; only the parsed file is cached. Asset files do not go through
// compile, so their document is never pruned and can be read again. `make` must create an object
// of the type that `type` describes, because the fields are written through an untyped pointer.
std::shared_ptr<void> JsonContent::loadAsset(std::string_view name, const TypeDesc& type,
                                             std::shared_ptr<void> (*make)()) {
    if (!validName(name)) throw ContentError("no data asset " + quoteText(name));
    File& f = impl_->file(FileKind::Asset, name);
    if (f.missing) throw ContentError("no data asset " + quoteText(name) + " (" + f.label + ")");
    Impl::throwFirst(f);
    // References in the asset resolve to live objects, so there has to be a World to look in.
    World* world = World::tryCurrent();
    if (!world) throw ContentError("the data asset " + quoteText(name) + " is read into a running world, and none is");

    /// Templates named by an asset outlive scene loads, as the asset does.
    class AssetScope final : public ReferenceScope {
    public:
        AssetScope(Impl& impl, World& w) : impl_(impl), world_(w) {}
        GameObject* find(std::string_view path) override { return world_.findPath(path); }
        GameObject* prefab(std::string_view n) override { return &impl_.templateFor(world_, n, nullptr, true); }

    private:
        Impl& impl_;
        World& world_;
    } scope(*impl_, *world);

    // A copy, because takeAssetType erases "type" and the cached document must keep it for the
    // next load.
    json fields = f.doc;
    takeAssetType(fields, &type, f.label);
    auto value = make();
    ValueContext ctx(*world, f.label);
    // The scope is set from the start and nothing is put aside: the targets already exist or are
    // built on demand as templates.
    ctx.scope = &scope;
    readValue(type, value.get(), fields, ctx);
    return value;
}

// ---------------------------------------------------------------------------
// Checking

namespace {
std::vector<std::string> filesIn(const std::filesystem::path& folder, std::string_view leaveOut = {}) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return out;
    // Every NAME.json that is not a folder: one that is no regular file is
    // listed too, so the check reports it instead of passing over it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code typeEc;
        if (entry.is_directory(typeEc) || entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        if (stem != leaveOut) out.push_back(std::move(stem));
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> JsonContent::sceneFiles() const { return filesIn(impl_->dir / "scenes", "build"); }
std::vector<std::string> JsonContent::prefabFiles() const { return filesIn(impl_->dir / "prefabs"); }
std::vector<std::string> JsonContent::assetFiles() const { return filesIn(impl_->dir / "resources"); }

namespace {
// What a check reports as errors: what stops the file from loading, then what
// the game meets only as it runs. Endless copies are among the latter: such
// content still loads, and the spawn limits stop the copies.
std::vector<std::string> withFaults(const File& f) {
    std::vector<std::string> all = f.errors;
    all.insert(all.end(), f.faults.begin(), f.faults.end());
    return all;
}
}  // namespace

ContentReport JsonContent::checkScene(std::string_view name) {
    try {
        File& f = impl_->preparedScene(name);
        ContentReport report{withFaults(f), f.warnings};
        for (std::string& e : impl_->endlessCopies(f, &f)) report.errors.push_back(std::move(e));
        return report;
    } catch (const ContentError& e) {
        return {{e.what()}, {}};
    }
}

ContentReport JsonContent::checkPrefab(std::string_view name) {
    if (!validName(name)) return {{"no prefab " + quoteText(name)}, {}};
    File& f = impl_->file(FileKind::Prefab, name);
    impl_->compile(f);
    ContentReport report{withFaults(f), f.warnings};
    for (std::string& e : impl_->endlessCopies(f, nullptr)) report.errors.push_back(std::move(e));
    return report;
}

ContentReport JsonContent::checkAsset(std::string_view name, const TypeDesc* type) {
    if (!validName(name)) return {{"no data asset " + quoteText(name)}, {}};
    File& f = impl_->file(FileKind::Asset, name);
    if (!f.errors.empty()) return {f.errors, {}};
    ContentReport report;
    json fields = f.doc;
    collect(report.errors, [&] {
        // Every asset type is a record: nothing else can load.
        if (!fields.is_object()) ValueContext(f.label).expected("a data asset {\"type\": TYPE, FIELD: VALUE, ...}", fields);
        type = takeAssetType(fields, type, f.label);
    });
    if (!report.errors.empty()) return report;
    if (!type) {
        report.warnings.push_back(f.label + ": names no type (\"type\": \"Settings\", ...) and no asset type is " +
                                  quoteText(name) + ": only its form is checked");
        return report;
    }
    std::vector<PendingReference> refs;
    ValueContext ctx(f.label);
    ctx.pending = &refs;
    ctx.warnings = &report.warnings;
    ctx.errors = &report.errors;
    collect(report.errors, [&] { readValue(*type, nullptr, fields, ctx); });
    // Templates can be checked; paths depend on the scene the asset is read in.
    std::vector<File*> reached;
    for (const PendingReference& r : refs)
        collect(report.errors, [&] { impl_->checkReference(r, f, nullptr, reached); });
    return report;
}

}  // namespace zandori
