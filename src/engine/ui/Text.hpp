#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

namespace zandori {

/// A text label on the canvas.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;

    static void reflect(Reflect<Text>& r);
};

}  // namespace zandori
