#pragma once
#include <string>
#include <vector>

#include "engine/Slots.hpp"

namespace zandori::game {

/// A process-wide notification that passes one string to its handlers: object
/// and member pairs or plain functions, run in the order they were added. It is
/// emptied whenever a world starts or ends, like every process-wide slot.
class StringNotification final : public SlotBase {
public:
    template <class T, void (T::*M)(const std::string&)>
    void add(T* obj) {
        handlers_.push_back({obj, &member<T, M>});
    }
    template <class T, void (T::*M)(const std::string&)>
    void remove(T* obj) {
        removeOne({obj, &member<T, M>});
    }
    template <void (*F)(const std::string&)>
    void add() {
        handlers_.push_back({nullptr, &function<F>});
    }
    template <void (*F)(const std::string&)>
    void remove() {
        removeOne({nullptr, &function<F>});
    }
    template <void (*F)(const std::string&)>
    bool contains() const {
        for (const auto& h : handlers_)
            if (h == Handler{nullptr, &function<F>}) return true;
        return false;
    }

    /// Calls every handler with `value`. A failing handler is logged and the
    /// others still run.
    void invoke(const std::string& value) const;
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    void reset() override { handlers_.clear(); }

private:
    using Fn = void (*)(void*, const std::string&);
    struct Handler {
        void* obj;
        Fn fn;
        bool operator==(const Handler&) const = default;
    };
    template <class T, void (T::*M)(const std::string&)>
    static void member(void* o, const std::string& v) {
        (static_cast<T*>(o)->*M)(v);
    }
    template <void (*F)(const std::string&)>
    static void function(void*, const std::string& v) {
        F(v);
    }
    void removeOne(const Handler& h);
    std::vector<Handler> handlers_;
};

}  // namespace zandori::game
