#pragma once
// The reflection registry: each component type describes its fields and
// operations once, in a static `reflect` function. Scene files, scenario scripts,
// delayed calls by name and editor events all go through it.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

namespace zandori {

class Component;
class GameObject;
class Transform;
class InspectorEvent;
template <class A>
class ValueEvent;
struct Material;

/// An operation's argument as it comes from a scene file or a script. Objects and
/// components are held weakly: an editor call kept for the life of a scene must
/// not point at something destroyed meanwhile.
using Arg = std::variant<std::monostate, bool, int64_t, double, std::string, Ref<GameObject>, Ref<Component>>;

enum class Kind : uint8_t {
    Bool, Int, Float, Double, String, Vec2, Vec3, Vec4, Color, Quat, Enum,
    ObjectRef, TransformRef, ComponentRef, MaterialRef,
    Event, FloatEvent, BoolEvent,
    Array, Record,
};

struct TypeDesc;

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void*)> access;  // object -> field
    /// A record's field that a file must give (and not as null): the record is of
    /// no use without it.
    bool required = false;
    /// An object field naming the template its component copies into the scene:
    /// content checks follow these to find copies that would never end.
    bool spawns = false;
};

struct TypeDesc {
    Kind kind;
    std::string name;  // what a value of it is called in error messages ("an integer")
    // Enum
    std::vector<std::string> enumNames;
    /// An enumeration of scenes: past its own names it also takes every scene
    /// of the build list by name, and a number past them is a build index.
    bool sceneNames = false;
    // ComponentRef
    std::type_index componentType = typeid(void);
    bool (*matches)(const Component&) = nullptr;
    void (*setRef)(void* field, Handled* target) = nullptr;
    Handled* (*getRef)(const void* field) = nullptr;
    // Array
    const TypeDesc* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Record
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const;
};

template <class E>
struct EnumNames;  // specialise with `static constexpr std::array names{"A", "B"};`
                   // (and `static constexpr bool sceneNames = true;` for scenes)

template <class T>
const TypeDesc& typeOf();

template <class R>
class RecordReflect {
public:
    explicit RecordReflect(TypeDesc& d) : d_(d) {}
    template <class F>
    RecordReflect& field(std::string name, F R::*member) {
        d_.fields.push_back({std::move(name), &typeOf<F>(),
                             [member](void* o) -> void* { return &(static_cast<R*>(o)->*member); }});
        return *this;
    }
    /// The field just declared must be given.
    RecordReflect& required() {
        d_.fields.back().required = true;
        return *this;
    }

private:
    TypeDesc& d_;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
};
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};
template <class T>
concept Record = requires(RecordReflect<T>& r) { T::reflect(r); };
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <class T>
TypeDesc makeTypeDesc();
}  // namespace detail

template <class T>
const TypeDesc& typeOf() {
    static const TypeDesc desc = detail::makeTypeDesc<T>();
    return desc;
}

/// The name a component type was registered under ("Text"), or the compiler's.
std::string typeNameOf(std::type_index type);

// ---------------------------------------------------------------------------
// Operations

struct MethodInfo {
    std::string name;
    const TypeDesc* param = nullptr;  // null: takes nothing
    bool routine = false;             // returns a TimedRoutine: started, not called
    std::function<void(Component&, const Arg&)> call;
    std::function<TimedRoutine(Component&, const Arg&)> start;
};

namespace detail {
[[noreturn]] void badArgument(const char* expected, const Arg& got);

template <class P>
std::decay_t<P> argAs(const Arg& a) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&a)) return *b;
        badArgument("a boolean", a);
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int64_t>(&a)) return static_cast<D>(*i);
        badArgument("an enumeration value", a);
    } else if constexpr (std::is_integral_v<D>) {
        if (auto* i = std::get_if<int64_t>(&a)) return static_cast<D>(*i);
        if (auto* d = std::get_if<double>(&a)) return static_cast<D>(*d);
        badArgument("an integer", a);
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* d = std::get_if<double>(&a)) return static_cast<D>(*d);
        if (auto* i = std::get_if<int64_t>(&a)) return static_cast<D>(*i);
        badArgument("a number", a);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        badArgument("a string", a);
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* g = std::get_if<Ref<GameObject>>(&a)) return g->get();
        if (std::holds_alternative<std::monostate>(a)) return nullptr;
        badArgument("an object path", a);
    } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
        if (auto* c = std::get_if<Ref<Component>>(&a)) return dynamic_cast<D>(c->get());
        if (std::holds_alternative<std::monostate>(a)) return nullptr;
        badArgument("a component path", a);
    } else {
        static_assert(sizeof(D) == 0, "unsupported operation parameter type");
    }
}

template <class P>
const TypeDesc* paramDesc() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>)
        return &typeOf<Ref<std::remove_pointer_t<D>>>();
    else if constexpr (std::is_same_v<D, GameObject*>)
        return &typeOf<Ref<GameObject>>();
    else
        return &typeOf<D>();
}
}  // namespace detail

// ---------------------------------------------------------------------------
// Component types

struct ComponentType;

/// What a load-time check of a component may ask about the file it comes from.
struct LoadFacts {
    std::function<bool(std::string_view field)> written;        // the file sets this field
    std::function<bool(const ComponentType& type)> objectHas;  // its object carries such a component
};

/// Thrown by a load-time check: the loader reports it at the component, or at
/// `field` below it ("wheels/0/radius"), as an error of the file.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string fieldPath, const std::string& message)
        : std::runtime_error(message), field(std::move(fieldPath)) {}
    std::string field;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    const ComponentType* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;  // null for bases that cannot stand alone
    uint8_t phases = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Checks the values a file gives, on a component built from them outside
    /// any world; throws FieldError. Empty: nothing beyond the fields' types.
    std::function<void(const Component&, const LoadFacts&)> check;

    const FieldInfo* findField(std::string_view n) const;
    const MethodInfo* findMethod(std::string_view n) const;
    bool isA(const ComponentType& other) const;
};

template <class T>
class Reflect {
public:
    explicit Reflect(ComponentType& t) : t_(t) {}

    template <class F, class C>
        requires std::is_base_of_v<C, T>
    Reflect& field(std::string name, F C::*member) {
        t_.fields.push_back({std::move(name), &typeOf<F>(), [member](void* o) -> void* {
                                 return &(static_cast<C*>(static_cast<T*>(static_cast<Component*>(o)))->*member);
                             }});
        return *this;
    }

    /// The object field just declared names a template the component copies.
    Reflect& spawns() {
        t_.fields.back().spawns = true;
        return *this;
    }

    template <class C>
        requires std::is_base_of_v<C, T>
    Reflect& method(std::string name, void (C::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.call = [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); };
        t_.methods.push_back(std::move(m));
        return *this;
    }
    template <class C, class P>
        requires std::is_base_of_v<C, T>
    Reflect& method(std::string name, void (C::*fn)(P)) {
        MethodInfo m;
        m.name = std::move(name);
        m.param = detail::paramDesc<P>();
        m.call = [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(detail::argAs<P>(a)); };
        t_.methods.push_back(std::move(m));
        return *this;
    }
    template <class C>
        requires std::is_base_of_v<C, T>
    Reflect& method(std::string name, TimedRoutine (C::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.routine = true;
        m.start = [fn](Component& c, const Arg&) { return (static_cast<T&>(c).*fn)(); };
        t_.methods.push_back(std::move(m));
        return *this;
    }
    template <class C, class P>
        requires std::is_base_of_v<C, T>
    Reflect& method(std::string name, TimedRoutine (C::*fn)(P)) {
        MethodInfo m;
        m.name = std::move(name);
        m.param = detail::paramDesc<P>();
        m.routine = true;
        m.start = [fn](Component& c, const Arg& a) { return (static_cast<T&>(c).*fn)(detail::argAs<P>(a)); };
        t_.methods.push_back(std::move(m));
        return *this;
    }

    /// A load-time check of the values a scene or template file gives.
    Reflect& check(void (*fn)(const T&, const LoadFacts&)) {
        t_.check = [fn](const Component& c, const LoadFacts& f) { fn(static_cast<const T&>(c), f); };
        return *this;
    }

private:
    ComponentType& t_;
};

namespace detail {
template <class T>
uint8_t phaseMaskOf();
}

/// Every component type known to scene files and scripts. Type descriptions do
/// not change while the process runs, so one registry serves every world.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    ComponentType& add(std::string name) {
        if (auto* existing = find(typeid(T))) return *existing;
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->type = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        t->phases = detail::phaseMaskOf<T>();
        if constexpr (requires(Reflect<T>& r) { T::reflect(r); }) {
            Reflect<T> r(*t);
            T::reflect(r);
        }
        return insert(std::move(t));
    }
    /// Declares B as the base of T, so T's type inherits B's fields and operations.
    template <class T, class B>
    void setBase() {
        find(typeid(T))->base = find(typeid(B));
    }

    const ComponentType* find(std::string_view name) const;
    ComponentType* find(std::type_index type) const;
    std::vector<const ComponentType*> all() const;

    /// A data asset type (a record read from resources/NAME.json), known by the
    /// name its files give as "type".
    template <class T>
    void addAsset(std::string name) {
        addAssetType(std::move(name), typeOf<T>());
    }
    const TypeDesc* findAsset(std::string_view name) const;
    /// The name a data asset type was registered under, or null.
    const std::string* assetName(const TypeDesc& type) const;

private:
    ComponentType& insert(std::unique_ptr<ComponentType> t);
    void addAssetType(std::string name, const TypeDesc& type);
    std::vector<std::pair<std::string, const TypeDesc*>> assets_;
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

namespace detail {

template <class T>
TypeDesc makeTypeDesc() {
    TypeDesc d{};
    if constexpr (std::is_same_v<T, bool>) {
        d.kind = Kind::Bool, d.name = "a boolean";
    } else if constexpr (NamedEnum<T>) {
        static_assert(sizeof(T) == sizeof(int32_t), "enumerations are stored as 32-bit integers");
        d.kind = Kind::Enum, d.name = "an enumeration name or number";
        for (const char* n : EnumNames<T>::names) d.enumNames.emplace_back(n);
        if constexpr (requires { EnumNames<T>::sceneNames; }) d.sceneNames = EnumNames<T>::sceneNames;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        d.kind = Kind::Int, d.name = "an integer";
    } else if constexpr (std::is_same_v<T, float>) {
        d.kind = Kind::Float, d.name = "a number";
    } else if constexpr (std::is_same_v<T, double>) {
        d.kind = Kind::Double, d.name = "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        d.kind = Kind::String, d.name = "a string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        d.kind = Kind::Vec2, d.name = "a vector [x, y]";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        d.kind = Kind::Vec3, d.name = "a vector [x, y, z]";
    } else if constexpr (std::is_same_v<T, Vec4>) {
        d.kind = Kind::Vec4, d.name = "a vector [x, y, z, w]";
    } else if constexpr (std::is_same_v<T, Color>) {
        d.kind = Kind::Color, d.name = "a colour [r, g, b, a]";
    } else if constexpr (std::is_same_v<T, Quat>) {
        d.kind = Kind::Quat, d.name = "Euler angles [x, y, z]";
    } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
        d.kind = Kind::ObjectRef, d.name = "an object path";
    } else if constexpr (std::is_same_v<T, Ref<Transform>>) {
        d.kind = Kind::TransformRef, d.name = "an object path";
    } else if constexpr (std::is_same_v<T, Material*>) {
        d.kind = Kind::MaterialRef, d.name = "a material name";
    } else if constexpr (IsRef<T>::value) {
        using C = typename IsRef<T>::Target;
        d.kind = Kind::ComponentRef, d.name = "a component path";
        d.componentType = typeid(C);
        d.matches = [](const Component& c) {
            if constexpr (std::is_same_v<C, Component>)
                return true;  // a field of any component type
            else
                return dynamic_cast<const C*>(&c) != nullptr;
        };
        d.setRef = [](void* f, Handled* h) {
            static_cast<Ref<C>*>(f)->reset(h ? dynamic_cast<C*>(static_cast<typename C::ComponentBase*>(h)) : nullptr);
        };
        d.getRef = [](const void* f) -> Handled* { return static_cast<const Ref<C>*>(f)->get(); };
    } else if constexpr (std::is_same_v<T, InspectorEvent>) {
        d.kind = Kind::Event, d.name = "a list of calls";
    } else if constexpr (std::is_same_v<T, ValueEvent<float>>) {
        d.kind = Kind::FloatEvent, d.name = "a list of calls";
    } else if constexpr (std::is_same_v<T, ValueEvent<bool>>) {
        d.kind = Kind::BoolEvent, d.name = "a list of calls";
    } else if constexpr (IsVector<T>::value) {
        using U = typename IsVector<T>::Element;
        d.kind = Kind::Array, d.name = "an array";
        d.element = &typeOf<U>();
        d.size = [](const void* v) { return static_cast<const T*>(v)->size(); };
        d.resize = [](void* v, size_t n) { static_cast<T*>(v)->resize(n); };
        d.at = [](void* v, size_t i) -> void* { return &(*static_cast<T*>(v))[i]; };
    } else if constexpr (Record<T>) {
        d.kind = Kind::Record, d.name = "an object of fields";
        RecordReflect<T> r(d);
        T::reflect(r);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
    return d;
}

}  // namespace detail
}  // namespace zandori
