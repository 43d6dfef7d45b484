#pragma once
#include <string>
#include <vector>

#include "engine/Math.hpp"

namespace zandori {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GuiStyle {
    int fontSize = 12;
    Color textColor = Color::white();
    enum class Align { UpperLeft, UpperCenter, MiddleCenter, MiddleLeft, LowerCenter } alignment = Align::UpperLeft;
};

/// The immediate-mode GUI pass: each frame's labels and boxes are recorded as a
/// list of draws, which the renderer (or a test) reads.
class Gui {
public:
    struct Draw {
        enum class Kind { Label, Box } kind;
        GuiRect rect;
        std::string text;
        GuiStyle style;
    };
    void Label(GuiRect r, std::string text, const GuiStyle& style = {}) {
        draws_.push_back({Draw::Kind::Label, r, std::move(text), style});
    }
    void Box(GuiRect r, std::string text, const GuiStyle& style = {}) {
        draws_.push_back({Draw::Kind::Box, r, std::move(text), style});
    }
    const std::vector<Draw>& draws() const { return draws_; }
    void beginPass() { draws_.clear(); }
    int screenWidth = 1920;
    int screenHeight = 1080;

private:
    std::vector<Draw> draws_;
};

}  // namespace zandori
