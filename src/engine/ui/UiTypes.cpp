/*
 * Enters the canvas widgets into the shared type registry and links the derived ones to their
 * bases.
 */
#include "engine/ui/UiTypes.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace zandori {

void registerUiTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<Graphic>("Graphic");
    reg.add<Text>("Text");
    reg.add<Image>("Image");
    // Text and Image list only their own fields in reflect(); color is listed by Graphic, so the
    // link records where it belongs.
    reg.setBase<Text, Graphic>();
    reg.setBase<Image, Graphic>();

    reg.add<Selectable>("Selectable");
    reg.add<Button>("Button");
    reg.add<Slider>("Slider");
    reg.add<Toggle>("Toggle");
    // Likewise, interactable and colors are listed by Selectable alone.
    reg.setBase<Button, Selectable>();
    reg.setBase<Slider, Selectable>();
    reg.setBase<Toggle, Selectable>();

    reg.add<RectTransform>("RectTransform");
}

}  // namespace zandori
