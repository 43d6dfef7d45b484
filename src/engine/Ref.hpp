#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ObjectHeap.hpp"
#include "engine/SceneDataError.hpp"

namespace zandori {

/// Base of everything a weak reference can point at (objects and components).
/// The handle is an index into the world's table plus a serial that is never
/// reused in the process, so a reference to something destroyed reads empty,
/// even across worlds.
class Handled {
public:
    Handled() = default;
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;
    uint32_t handleIndex() const { return handleIndex_; }
    uint64_t handleSerial() const { return handleSerial_; }

    // Objects and components lie on the object heap, each size side by side
    // in the order made (a component is deleted through its virtual
    // destructor, which passes its own size).
    static void* operator new(std::size_t size) { return ObjectHeap::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ObjectHeap::release(p, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

private:
    friend class HandleTable;
    uint32_t handleIndex_ = 0;
    uint64_t handleSerial_ = 0;
};

class HandleTable {
public:
    HandleTable();
    void add(Handled& h);
    void remove(Handled& h);
    Handled* get(uint32_t index, uint64_t serial) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.serial == serial ? s.target : nullptr;
    }
    /// The table of the world that is running, or null between worlds.
    static HandleTable* current;

private:
    struct Slot {
        Handled* target = nullptr;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// Throws SceneDataError naming the referenced type by its registered name.
[[noreturn]] void throwMissingReference(const std::type_info& type);

namespace detail {
inline Handled* resolve(uint32_t index, uint64_t serial) {
    return serial && HandleTable::current ? HandleTable::current->get(index, serial) : nullptr;
}
}  // namespace detail

/// A weak reference to an object or component. Reads empty once its target is
/// destroyed. `get()` is for optional collaborators; `->` and `*` are for
/// required ones and throw SceneDataError when empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    Ref(T& p) { reset(&p); }

    void reset(T* p = nullptr) {
        if (p) {
            index_ = p->handleIndex();
            serial_ = p->handleSerial();
        } else {
            index_ = 0;
            serial_ = 0;
        }
    }
    T* get() const { return static_cast<T*>(detail::resolve(index_, serial_)); }
    T& operator*() const { return required(); }
    T* operator->() const { return &required(); }
    explicit operator bool() const { return get() != nullptr; }
    T& required() const {
        if (T* p = get()) return *p;
        throwMissingReference(typeid(T));
    }
    /// True when the reference was never set (as opposed to set and destroyed).
    bool unset() const { return serial_ == 0; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    uint32_t index_ = 0;
    uint64_t serial_ = 0;
};

class Transform;
/// A transform is reached through its object's handle (defined in GameObject.hpp).
template <>
class Ref<Transform>;

/// Bounds-checked element access for editor-filled arrays: an index past the
/// end is bad scene data, not undefined behaviour.
template <class V>
auto& at(V& v, long long i) {
    if (i < 0 || static_cast<size_t>(i) >= v.size())
        throw SceneDataError("index " + std::to_string(i) + " is outside an array of " +
                             std::to_string(v.size()));
    return v[static_cast<size_t>(i)];
}

}  // namespace zandori
