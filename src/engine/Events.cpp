/*
 * Runs the callbacks behind events: calls wired in the editor, listeners added by code, and change
 * notifications stored as object and function pairs. Editor calls are resolved against the current
 * world when invoked and report broken wiring to its log. Listeners and handlers run from a copy
 * of their list, each with its own catch for standard exceptions. Notifications also keep an index
 * from handler to list position, which must stay in step with the list.
 */
#include "engine/Events.hpp"

#include <algorithm>

#include "engine/World.hpp"

namespace zandori {

std::string PersistentCall::describe() const {
    std::string target = this->target.get() ? this->target.get()->path() : "(missing object)";
    if (!component) return target + ".SetActive";
    return target + "#" + component->name + "." + (method ? method->name : "?");
}

namespace detail {
void invokePersistent(const PersistentCall& call, const Arg& value) {
    GameObject* obj = call.target.get();
    World& world = World::current();
    if (!obj) {
        world.log().error("An editor event calls " + call.describe() + " on an object that no longer exists");
        return;
    }
    // InspectorEvent supplies an empty Arg as value, so a call with passValue set gets a real
    // value only through ValueEvent.
    const Arg& arg = call.passValue ? value : call.arg;
    if (!call.component) {
        // The variant must hold a bool exactly; a number is not converted and ends in the error
        // below.
        if (const bool* on = std::get_if<bool>(&arg))
            obj->SetActive(*on);
        else
            world.log().error("An editor event calls " + call.describe() + " without a boolean");
        return;
    }
    Component* c = obj->GetComponent(*call.component);
    if (!c) {
        world.log().error("An editor event calls " + call.describe() + " but the object has no " + call.component->name);
        return;
    }
    world.call(*c, *call.method, arg);
}
}  // namespace detail

void detail::guardListener(const std::function<void()>& run) {
    // A failing listener stops itself, not the event or the listeners after it.
    try {
        run();
    } catch (const std::exception& e) {
        World::current().log().error(std::string("An event listener failed: ") + e.what());
    }
}

void InspectorEvent::Invoke() const {
    for (const auto& c : calls) detail::invokePersistent(c, Arg{});
    const auto copy = listeners_;  // a listener may add or remove listeners
    for (const auto& f : copy) detail::guardListener(f);
}

void Notification::invoke() const {
    // Changes made while handlers run reach handlers_ only, so they take effect at the next
    // invoke.
    const auto copy = handlers_;  // a handler may remove itself
    for (const auto& h : copy) {
        if (!h.obj) continue;
        // A failing handler stops itself, not the write that announced the change.
        try {
            h.fn(h.obj);
        } catch (const std::exception& e) {
            World::current().log().error(std::string("A change notification handler failed: ") + e.what());
        }
    }
}

void Notification::addOne(const Handler& h) {
    // The size before the push is the index the new entry will get, so this must come first.
    places_.emplace(h, static_cast<uint32_t>(handlers_.size()));
    handlers_.push_back(h);
}

void Notification::removeOne(const Handler& h) {
    // One added twice is listed twice: the first listing goes.
    auto [first, last] = places_.equal_range(h);
    if (first == last) return;
    auto earliest = first;
    for (auto it = first; it != last; ++it)
        if (it->second < earliest->second) earliest = it;
    // Copied out because the erase below invalidates the iterator.
    const uint32_t place = earliest->second;
    places_.erase(earliest);
    if (place + 1 == handlers_.size()) {
        handlers_.pop_back();
    } else {
        // Leaving a hole keeps every later index in places_ valid; erasing from the middle would
        // shift them all.
        handlers_[place].obj = nullptr;
        ++holes_;
    }
    // Compacting waits until holes are the majority, which spreads its linear cost over many
    // removals. With 40 slots, 20 holes stay (40 > 40 fails) and the 21st triggers it.
    if (holes_ > 16 && holes_ * 2 > handlers_.size()) closeHoles();
}

void Notification::closeHoles() {
    std::erase_if(handlers_, [](const Handler& h) { return h.obj == nullptr; });
    holes_ = 0;
    // Compacting moved the survivors down, so every recorded index is rebuilt; their order is
    // unchanged.
    places_.clear();
    for (size_t i = 0; i < handlers_.size(); ++i) places_.emplace(handlers_[i], static_cast<uint32_t>(i));
}

void Notification::clear() {
    handlers_.clear();
    holes_ = 0;
    places_.clear();
}

}  // namespace zandori
