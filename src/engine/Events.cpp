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
    const Arg& arg = call.passValue ? value : call.arg;
    if (!call.component) {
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
    const auto copy = handlers_;  // a handler may remove itself
    for (const auto& h : copy) {
        // A failing handler stops itself, not the write that announced the change.
        try {
            h.fn(h.obj);
        } catch (const std::exception& e) {
            World::current().log().error(std::string("A change notification handler failed: ") + e.what());
        }
    }
}

void Notification::removeOne(const Handler& h) {
    auto it = std::find(handlers_.begin(), handlers_.end(), h);
    if (it != handlers_.end()) handlers_.erase(it);
}

}  // namespace zandori
