/*
 * Shows and hides the tooltip object on pointer events, and moves it beside the pointer each frame
 * while it is visible. The info reference is used without a check, so the scene has to set it.
 */
#include "game/behaviours/ShowInfoOnMouseEnter.hpp"

#include <algorithm>

namespace zandori::game {

void ShowInfoOnMouseEnter::Start() { info->SetActive(false); }

void ShowInfoOnMouseEnter::OnPointerEnter() { info->SetActive(true); }

void ShowInfoOnMouseEnter::OnPointerExit() { info->SetActive(false); }

void ShowInfoOnMouseEnter::Update() {
    GameObject& tip = *info;
    // Tests the whole hierarchy, so a tooltip under an inactive parent is not moved either.
    if (!tip.activeInHierarchy()) return;
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    // Thrown only once the tooltip is showing, because a hidden one returns earlier.
    if (!own) throw SceneDataError("ShowInfoOnMouseEnter needs a RectTransform on its own object");
    const auto corners = own->GetWorldCorners();
    float lo = corners[0].x, hi = corners[0].x;
    for (const Vec3& c : corners) lo = std::min(lo, c.x), hi = std::max(hi, c.x);
    const Vec2 pointer = world().input().mousePosition();
    const bool offScreen = hi < 0 || lo > static_cast<float>(world().gui().screenHeight);
    // With the default offsets and no flip, a pointer at (400, 300) puts the tooltip at (535,
    // 250).
    const Vec3 at{offScreen ? pointer.x - offsetX : pointer.x + offsetX, pointer.y + offsetY, 0};
    tip.transform().setPosition(at);
    // Widgets are drawn at their rectangle, so the tooltip's follows too.
    if (auto* r = tip.GetComponent<RectTransform>()) r->rect.x = at.x, r->rect.y = at.y;
}

void ShowInfoOnMouseEnter::reflect(Reflect<ShowInfoOnMouseEnter>& r) {
    r.field("info", &ShowInfoOnMouseEnter::info)
        .field("offsetX", &ShowInfoOnMouseEnter::offsetX)
        .field("offsetY", &ShowInfoOnMouseEnter::offsetY);
}

}  // namespace zandori::game
