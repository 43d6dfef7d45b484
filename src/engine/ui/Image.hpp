#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

namespace zandori {

/// A picture on the canvas. Progress bars are images filled to a fraction;
/// whether it is drawn at all is the component's own enabled flag.
class Image : public Graphic {
public:
    std::string sprite;     // the picture's name; empty draws a plain tinted box
    float fillAmount = 1;   // 0..1, how much of a filled image shows

    /// Keeps the fill inside 0..1, as a bar can never be over- or under-full.
    void setFillAmount(float f) { fillAmount = math::clamp01(f); }

    static void reflect(Reflect<Image>& r);
};

}  // namespace zandori
