#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <vector>

#include "engine/World.hpp"

namespace zandori {

namespace {

Vec2 screenSize() {
    if (World* w = World::tryCurrent()) return Vec2(w->gui().screenWidth, w->gui().screenHeight);
    return Vec2(RectTransform::kReferenceWidth, RectTransform::kReferenceHeight);
}

// The nearest ancestor's rectangle; a chain of parents is short, so it is
// worked out again on every call rather than cached and kept in step.
const RectTransform* parentRect(const GameObject& obj) {
    for (Transform* t = obj.transform().parent(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

bool holds(const Vec4& r, Vec2 p) {
    // Negative sizes still describe the same box.
    const float x0 = std::min(r.x, r.x + r.z), x1 = std::max(r.x, r.x + r.z);
    const float y0 = std::min(r.y, r.y + r.w), y1 = std::max(r.y, r.y + r.w);
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

}  // namespace

bool RectTransform::anchored() const {
    return anchorMin != anchorMax || sizeDelta != Vec2(0, 0);
}

float RectTransform::layoutScale(Vec2 screen) {
    const float s = std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
    return s > 0 ? s : 1.0f;
}

Vec4 RectTransform::screenRect() const {
    if (!anchored()) return rect;
    const Vec2 screen = screenSize();
    const RectTransform* parent = parentRect(gameObject());
    const Vec4 p = parent ? parent->screenRect() : Vec4(0, 0, screen.x, screen.y);
    const float scale = layoutScale(screen);
    const Vec2 lo{p.x + anchorMin.x * p.z, p.y + anchorMin.y * p.w};
    const Vec2 hi{p.x + anchorMax.x * p.z, p.y + anchorMax.y * p.w};
    const Vec2 size = hi - lo + sizeDelta * scale;
    const Vec2 at = lo + (hi - lo) * pivot + anchoredPosition * scale;
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

bool RectTransform::Contains(Vec2 p) const { return holds(screenRect(), p); }

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Vec4 r = screenRect();
    const float l = r.x, b = r.y, rt = r.x + r.z, t = r.y + r.w;
    return {Vec3{l, b, 0}, Vec3{l, t, 0}, Vec3{rt, t, 0}, Vec3{rt, b, 0}};
}

void RectTransform::Update() {
    // The layout is worked out once a frame, for the rectangle and the pointer alike.
    const Vec4 r = screenRect();
    if (anchored()) rect = r;
    const bool now = holds(r, world().input().mousePosition());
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

void RectTransform::reflect(Reflect<RectTransform>& r) {
    r.field("rect", &RectTransform::rect)
     .field("anchorMin", &RectTransform::anchorMin)
     .field("anchorMax", &RectTransform::anchorMax)
     .field("pivot", &RectTransform::pivot)
     .field("anchoredPosition", &RectTransform::anchoredPosition)
     .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace zandori
