#pragma once
#include <string>

#include "engine/World.hpp"
#include "engine/scene/Animation.hpp"
#include "engine/ui/Text.hpp"

namespace zandori::game {

/// On a HUD number: whenever something else changes the text, plays the
/// widget's animation and tints it, then fades the tint back.
class AnimateTextOnChange : public Component {
public:
    Ref<Text> text;
    Ref<Animation> anim;
    bool changeColorOnChange = false;
    bool changeColorToRedOnLowerValue = false;  // wins over changeColorOnChange
    bool permanent = false;                     // keep the tint until the next change
    Color color = Color::white();
    Color defColor = Color::white();
    std::string oldText;

    void Awake() override;
    void Update() override;

    /// The number in `stringValue`, or `defaultValue` when it holds none.
    static float StringToFloat(const std::string& stringValue, float defaultValue);

    static void reflect(Reflect<AnimateTextOnChange>& r);
};

}  // namespace zandori::game
