/*
 * Looks up type descriptions at run time: fields and methods by name, component types by name or
 * C++ type, and asset types by name or description. The registry owns the component types, while
 * its two maps and the base links point into them. typeNameOf() turns a C++ type into a name for
 * messages and asks the registry before falling back on the compiler's name.
 */
#include "engine/Reflect.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"

namespace zandori {

const FieldInfo* TypeDesc::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const FieldInfo* ComponentType::findField(std::string_view n) const {
    // The walk starts at the most derived type, so a field declared there hides one of the same
    // name in a base.
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool ComponentType::isA(const ComponentType& other) const {
    // Compares addresses, which works because add() keeps one description per C++ type; a type
    // counts as its own kind.
    for (const ComponentType* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::insert(std::unique_ptr<ComponentType> t) {
    // Taken before the move below empties t. The description stays at its heap address when types_
    // grows, so the map pointers hold.
    ComponentType& ref = *t;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    types_.push_back(std::move(t));
    return ref;
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::addAssetType(std::string name, const TypeDesc& type) {
    // The first registration wins: a known description or a taken name leaves the list as it was.
    for (const auto& a : assets_)
        if (a.second == &type || a.first == name) return;
    assets_.emplace_back(std::move(name), &type);
}

const TypeDesc* TypeRegistry::findAsset(std::string_view name) const {
    for (const auto& a : assets_)
        if (a.first == name) return a.second;
    return nullptr;
}

const std::string* TypeRegistry::assetName(const TypeDesc& type) const {
    for (const auto& a : assets_)
        if (a.second == &type) return &a.first;
    return nullptr;
}

std::vector<const ComponentType*> TypeRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

std::string typeNameOf(std::type_index type) {
    if (type == typeid(GameObject)) return "GameObject";
    if (type == typeid(Transform)) return "Transform";
    if (const ComponentType* t = TypeRegistry::instance().find(type)) return t->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw compiler name is used.
    std::string out = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Keeps what follows the last "::", so "zandori::Rigidbody" becomes "Rigidbody".
    if (auto pos = out.rfind("::"); pos != std::string::npos) out = out.substr(pos + 2);
    return out;
}

namespace detail {
void badArgument(const char* expected, const Arg& got) {
    // Indexed by the variant's active alternative, so the order must match Arg: an int64_t has
    // index 2 and reads "an integer".
    static constexpr const char* kinds[] = {"nothing", "a boolean", "an integer", "a number", "a string",
                                            "an object", "a component"};
    throw SceneDataError(std::string("expected ") + expected + " as the argument, got " + kinds[got.index()]);
}
}  // namespace detail

}  // namespace zandori
