#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Reflect.hpp"

namespace zandori {

/// One call wired in the scene editor: an operation of a component, or
/// `SetActive` on an object when `component` is empty.
struct PersistentCall {
    Ref<GameObject> target;
    const ComponentType* component = nullptr;
    const MethodInfo* method = nullptr;  // null with no component: SetActive
    Arg arg;
    bool passValue = false;  // "$value": the widget's own value is the argument
    std::string describe() const;
};

namespace detail {
void invokePersistent(const PersistentCall& call, const Arg& value);
void guardListener(const std::function<void()>& run);
}

/// A list of callbacks wired in the scene editor (and added by code) that code
/// invokes without arguments.
class InspectorEvent {
public:
    void Invoke() const;
    void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t count() const { return calls.size() + listeners_.size(); }

    std::vector<PersistentCall> calls;

private:
    std::vector<std::function<void()>> listeners_;
};

/// A widget's value-changed event: editor calls may take the new value.
template <class A>
class ValueEvent {
public:
    void Invoke(A value) const {
        for (const auto& c : calls) detail::invokePersistent(c, Arg{toArg(value)});
        const auto copy = listeners_;  // a listener may add or remove listeners
        for (const auto& f : copy) detail::guardListener([&] { f(value); });
    }
    void AddListener(std::function<void(A)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }

    std::vector<PersistentCall> calls;

private:
    static auto toArg(A v) {
        if constexpr (std::is_same_v<A, bool>) return v;
        else return static_cast<double>(v);
    }
    std::vector<std::function<void(A)>> listeners_;
};

/// A process-wide change notification: handlers are (object, member) pairs so
/// one registration can be removed again; they run in the order they were added,
/// and one added twice runs twice. Removing one costs the same however many
/// there are: a scene of many displays comes and goes in linear time.
class Notification {
public:
    template <class T, void (T::*M)()>
    void add(T* obj) {
        addOne({obj, &thunk<T, M>});
    }
    template <class T, void (T::*M)()>
    void remove(T* obj) {
        removeOne({obj, &thunk<T, M>});
    }
    void invoke() const;
    bool empty() const { return size() == 0; }
    size_t size() const { return handlers_.size() - holes_; }
    void clear();

private:
    using Fn = void (*)(void*);
    struct Handler {
        void* obj;  // null: removed, a hole until the list is closed up
        Fn fn;
        bool operator==(const Handler&) const = default;
    };
    struct HandlerHash {
        size_t operator()(const Handler& h) const {
            return std::hash<const void*>{}(h.obj) ^ (std::hash<uintptr_t>{}(reinterpret_cast<uintptr_t>(h.fn)) << 1);
        }
    };
    template <class T, void (T::*M)()>
    static void thunk(void* o) {
        (static_cast<T*>(o)->*M)();
    }
    void addOne(const Handler& h);
    void removeOne(const Handler& h);
    void closeHoles();
    std::vector<Handler> handlers_;
    size_t holes_ = 0;
    std::unordered_multimap<Handler, uint32_t, HandlerHash> places_;  // where each handler is listed
};

}  // namespace zandori
