#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

#include "engine/World.hpp"

namespace zandori {

bool RectTransform::Contains(Vec2 p) const {
    // Negative sizes still describe the same box.
    const float x0 = std::min(rect.x, rect.x + rect.z), x1 = std::max(rect.x, rect.x + rect.z);
    const float y0 = std::min(rect.y, rect.y + rect.w), y1 = std::max(rect.y, rect.y + rect.w);
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const float l = rect.x, b = rect.y, r = rect.x + rect.z, t = rect.y + rect.w;
    return {Vec3{l, b, 0}, Vec3{l, t, 0}, Vec3{r, t, 0}, Vec3{r, b, 0}};
}

void RectTransform::Update() {
    const bool now = Contains(world().input().mousePosition());
    if (now == inside_) return;
    inside_ = now;
    notify(now);
}

void RectTransform::notify(bool enter) {
    // Collect first: a handler may add or remove components on this object.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().components())
        if (dynamic_cast<PointerHandler*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        const char* what = enter ? "OnPointerEnter" : "OnPointerExit";
        // One failing handler must not keep the others from hearing it.
        try {
            enter ? h->OnPointerEnter() : h->OnPointerExit();
        } catch (const std::exception& e) {
            world().reportError(*c, what, e);
        }
    }
}

void RectTransform::reflect(Reflect<RectTransform>& r) { r.field("rect", &RectTransform::rect); }

}  // namespace zandori
