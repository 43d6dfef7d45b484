#pragma once
#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Slots.hpp"

namespace zandori::game {

namespace detail {
void reportDriftListenerError(const std::exception& e);
}

/// A process-wide event of the drift layer: listeners are component members (or
/// plain functions, for tools), called synchronously in the order they were
/// added. Adding and removing are allowed at any time, also from a listener;
/// one invocation calls the listeners present when it began, leaving out those
/// whose component has gone meanwhile. Emptied whenever a world starts or ends.
template <class... A>
class DriftEvent final : public SlotBase {
public:
    template <class T, void (T::*M)(A...)>
    void add(T* obj) {
        handlers_.push_back({Ref<Component>(static_cast<Component*>(obj)), obj, &member<T, M>, {}, 0});
    }
    /// Removes one registration of that member on that object, if any.
    template <class T, void (T::*M)(A...)>
    void remove(T* obj) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(),
                               [&](const Handler& h) { return h.obj == obj && h.fn == &member<T, M>; });
        if (it != handlers_.end()) handlers_.erase(it);
    }
    /// A plain listener; the number it returns removes it again.
    int listen(std::function<void(A...)> f) {
        handlers_.push_back({{}, nullptr, nullptr, std::move(f), ++nextToken_});
        return nextToken_;
    }
    void unlisten(int token) {
        std::erase_if(handlers_, [&](const Handler& h) { return h.token == token; });
    }

    /// A failing listener is logged and the others still run.
    void invoke(A... args) const {
        const auto copy = handlers_;
        for (const Handler& h : copy) {
            try {
                if (h.fn) {
                    if (h.owner.get()) h.fn(h.obj, args...);
                } else {
                    h.function(args...);
                }
            } catch (const std::exception& e) {
                detail::reportDriftListenerError(e);
            }
        }
    }
    size_t size() const { return handlers_.size(); }
    void reset() override {
        handlers_.clear();
        nextToken_ = 0;
    }

private:
    using Fn = void (*)(void*, A...);
    struct Handler {
        Ref<Component> owner;
        void* obj;
        Fn fn;
        std::function<void(A...)> function;
        int token;
    };
    template <class T, void (T::*M)(A...)>
    static void member(void* o, A... args) {
        (static_cast<T*>(o)->*M)(args...);
    }
    std::vector<Handler> handlers_;
    int nextToken_ = 0;
};

}  // namespace zandori::game
