#pragma once
#include <array>
#include <string>

#include "engine/ui/Graphic.hpp"

namespace zandori {

/// Where a text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

/// A text label on the canvas. `fontSize` is in layout units (the 1920x1080
/// design), scaled with the screen like the widget's rectangle.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void reflect(Reflect<Text>& r);
};

}  // namespace zandori

template <>
struct zandori::EnumNames<zandori::TextAnchor> {
    static constexpr std::array names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
