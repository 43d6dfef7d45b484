#include "view/WidgetLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace zandori::view {

namespace {

template <class T>
T* enabledOn(GameObject& obj) {
    T* c = obj.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

bool selectableKind(WidgetBox::Kind k) {
    return k == WidgetBox::Kind::Button || k == WidgetBox::Kind::Slider || k == WidgetBox::Kind::Toggle;
}

// Heights, in layout units, of widgets the view has to place itself.
float flowHeight(const WidgetBox& b) {
    switch (b.kind) {
        case WidgetBox::Kind::Text:
            return std::max(36.f, static_cast<float>(static_cast<const Text*>(b.widget)->fontSize) * 1.6f);
        case WidgetBox::Kind::Button: return 76;
        case WidgetBox::Kind::Slider:
        case WidgetBox::Kind::Toggle: return 52;
        default: return 56;
    }
}

}  // namespace

float tickBoxSide(const Vec4& rect) { return std::min(std::abs(rect.w) * 0.5f, std::abs(rect.z) * 0.3f); }

bool contains(const Vec4& r, Vec2 p) {
    const float x0 = std::min(r.x, r.x + r.z), x1 = std::max(r.x, r.x + r.z);
    const float y0 = std::min(r.y, r.y + r.w), y1 = std::max(r.y, r.y + r.w);
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

void WidgetLayout::build(World& world, const std::unordered_set<const GameObject*>* alsoShown) {
    boxes_.clear();
    alsoShown_ = alsoShown;
    screen_ = Vec2(std::max(1, world.gui().screenWidth), std::max(1, world.gui().screenHeight));
    scale_ = RectTransform::layoutScale(screen_);
    for (GameObject* root : world.roots())
        if (!root->destroyed() && !root->isTemplate()) visit(*root, -1);
    flow();
    for (WidgetBox& b : boxes_) {
        if (b.inheritFrom < 0) continue;
        const WidgetBox& owner = boxes_[static_cast<size_t>(b.inheritFrom)];
        b.rect = owner.rect;
        // A ticked button's own text sits beside its tick box, not over it.
        if (owner.tick && b.kind == WidgetBox::Kind::Text) {
            const float side = tickBoxSide(owner.rect);
            b.rect.x += 1.5f * side;
            b.rect.z -= 1.5f * side;
        }
    }
    alsoShown_ = nullptr;
    for (const Gui::Draw& d : world.gui().draws()) {
        WidgetBox b;
        b.kind = d.kind == Gui::Draw::Kind::Label ? WidgetBox::Kind::GuiLabel : WidgetBox::Kind::GuiBox;
        // The immediate-mode pass measures from the top-left corner.
        b.rect = {d.rect.x, screen_.y - d.rect.y - d.rect.height, d.rect.width, d.rect.height};
        b.gui = &d;
        boxes_.push_back(b);
    }
}

void WidgetLayout::visit(GameObject& obj, int parentBox) {
    // The walk goes down from the roots, so an object's own flag is enough
    // once its parent is shown.
    if (alsoShown_ ? !obj.activeSelf() && !alsoShown_->count(&obj) : !obj.activeInHierarchy()) return;
    // An object with a rectangle of its own starts a new frame for its
    // children; one without lends its parent's to them.
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    if (rt) parentBox = -1;
    const auto place = [&](WidgetBox& b) {
        b.object = &obj;
        if (rt) {
            b.rect = rt->screenRect();
        } else if (parentBox >= 0) {
            b.inheritFrom = parentBox;
        } else {
            b.placedByView = true;
        }
    };
    int own = -1;
    WidgetBox b;
    b.kind = WidgetBox::Kind::Image;
    if (auto* button = enabledOn<Button>(obj)) {
        // A toggle pressed through a button of its own shows its state on it.
        b.kind = WidgetBox::Kind::Button, b.widget = button, b.tick = enabledOn<Toggle>(obj);
    } else if (auto* slider = enabledOn<Slider>(obj)) {
        b.kind = WidgetBox::Kind::Slider, b.widget = slider;
    } else if (auto* toggle = enabledOn<Toggle>(obj)) {
        b.kind = WidgetBox::Kind::Toggle, b.widget = toggle;
    }
    Image* image = enabledOn<Image>(obj);
    Text* text = enabledOn<Text>(obj);
    // A widget whose own image is switched off has nothing to draw and nothing
    // to press on, as on a phone: the game hides a button that way.
    if (b.widget && !image && obj.GetComponent<Image>()) b.widget = nullptr;
    if (b.widget) {
        b.face = image;
        bool hasText = text != nullptr;
        for (Transform* child : obj.transform().children())
            hasText = hasText || child->gameObject().GetComponentInChildren<Text>(true) != nullptr;
        if (!hasText && b.kind != WidgetBox::Kind::Slider) b.label = obj.name();
        place(b);
        own = static_cast<int>(boxes_.size());
        boxes_.push_back(b);
    } else if (image) {
        b.kind = WidgetBox::Kind::Image, b.widget = image;
        place(b);
        own = static_cast<int>(boxes_.size());
        boxes_.push_back(b);
    }
    if (text) {
        WidgetBox t;
        t.kind = WidgetBox::Kind::Text;
        t.widget = text;
        t.object = &obj;
        if (own >= 0) {
            t.inheritFrom = own;  // a button's own text is its label
        } else {
            place(t);
            own = static_cast<int>(boxes_.size());
        }
        boxes_.push_back(t);
    }
    // Only a button, slider or toggle lends its place: its texts and images are
    // its label and its face. Anything else without a place of its own is
    // placed by the view.
    const bool lends = own >= 0 && selectableKind(boxes_[static_cast<size_t>(own)].kind);
    const int forChildren = lends ? own : own >= 0 ? -1 : parentBox;
    // Laying out only reads the scene, so the child list holds still under the walk.
    for (Transform* child : obj.transform().children()) visit(child->gameObject(), forChildren);
}

// Widgets without a rectangle of their own go in columns down the middle of
// the screen, in the order the scene lists them, so content without a layout
// can still be read and clicked.
void WidgetLayout::flow() {
    const float margin = 40 * scale_, gap = 10 * scale_, width = 640 * scale_, columnGap = 24 * scale_;
    const float top = screen_.y - margin, bottom = margin;
    std::vector<WidgetBox*> placed;
    for (WidgetBox& b : boxes_)
        if (b.placedByView) placed.push_back(&b);
    if (placed.empty()) return;
    int column = 0;
    float y = top;
    for (WidgetBox* b : placed) {
        const float h = flowHeight(*b) * scale_;
        if (y - h < bottom && y < top) {
            ++column;
            y = top;
        }
        b->rect = {static_cast<float>(column), y - h, width, h};
        y -= h + gap;
    }
    const float total = static_cast<float>(column + 1) * width + static_cast<float>(column) * columnGap;
    const float left = (screen_.x - total) / 2;
    for (WidgetBox* b : placed) b->rect.x = left + b->rect.x * (width + columnGap);
}

bool blocksPresses(const WidgetBox& b) {
    if (b.kind != WidgetBox::Kind::Image || b.inheritFrom >= 0) return false;
    const auto& image = *static_cast<const Image*>(b.widget);
    return image.color.a > 0 && image.fillAmount > 0;
}

int WidgetLayout::ownerOf(size_t index) const {
    const GameObject* object = boxes_.at(index).object;
    for (const Transform* t = object ? object->transform().parent() : nullptr; t; t = t->parent())
        for (size_t i = 0; i < index; ++i)
            if (boxes_[i].object == &t->gameObject() && selectableKind(boxes_[i].kind)) return static_cast<int>(i);
    return -1;
}

const WidgetBox* WidgetLayout::pick(Vec2 p) const {
    for (size_t i = boxes_.size(); i-- > 0;) {
        const WidgetBox& b = boxes_[i];
        if (!contains(b.rect, p)) continue;
        if (selectableKind(b.kind)) return &b;
        if (blocksPresses(b)) {
            const int owner = ownerOf(i);
            return owner >= 0 ? &boxes_[static_cast<size_t>(owner)] : nullptr;
        }
    }
    return nullptr;
}

}  // namespace zandori::view
