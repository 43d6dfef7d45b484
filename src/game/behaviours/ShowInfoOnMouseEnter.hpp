#pragma once
#include "engine/World.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zandori::game {

/// A tooltip that shows while the pointer is over this widget and follows the
/// pointer, flipped to the pointer's other side when the widget is off screen.
class ShowInfoOnMouseEnter : public Component, public PointerHandler {
public:
    Ref<GameObject> info;
    float offsetX = 135;
    float offsetY = -50;

    void Start() override;
    void Update() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;

    static void reflect(Reflect<ShowInfoOnMouseEnter>& r);
};

}  // namespace zandori::game
