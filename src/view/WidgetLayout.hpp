#pragma once
// Where each widget of the world is on the game's screen, in drawing order,
// and which one the pointer is over. No drawing here: the window paints these
// boxes, and the input bridge picks from them.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Gui.hpp"
#include "engine/Math.hpp"

namespace zandori {
class Component;
class GameObject;
class Image;
class Toggle;
class World;
}  // namespace zandori

namespace zandori::view {

struct WidgetBox {
    enum class Kind { Image, Text, Button, Slider, Toggle, GuiLabel, GuiBox };
    Kind kind = Kind::Image;
    GameObject* object = nullptr;
    Component* widget = nullptr;  // the Image, Text, Button, Slider or Toggle
    Image* face = nullptr;        // a button's, slider's or toggle's own image: its tint
    Toggle* tick = nullptr;       // a button that also carries a toggle: shown with its tick box
    Vec4 rect{0};                 // game-screen pixels from the bottom-left corner
    /// A button or toggle with no text of its own is labelled with its object's name.
    std::string label;
    bool placedByView = false;    // no RectTransform: the view found it a place
    const Gui::Draw* gui = nullptr;  // the immediate-mode draw, for GuiLabel and GuiBox
    int inheritFrom = -1;         // a widget inside another widget without a place of its own
};

class WidgetLayout {
public:
    /// Lays out every shown widget of the world on its screen
    /// (`world.gui().screenWidth` x `screenHeight`), parents before children,
    /// then the frame's immediate-mode labels and boxes on top. Objects in
    /// `alsoShown` are laid out as if their own active flag were set: how a
    /// hidden panel would look, without running the game to open it.
    void build(World& world, const std::unordered_set<const GameObject*>* alsoShown = nullptr);
    const std::vector<WidgetBox>& boxes() const { return boxes_; }
    /// What a press at `p` (game-screen pixels) lands on: the topmost button,
    /// slider or toggle there, or null. An image drawn over it takes the press
    /// instead, as a panel's background does: for its own widget when it is
    /// part of one (an icon on a button), else for nothing.
    const WidgetBox* pick(Vec2 p) const;
    /// The button, slider or toggle that the box at `index` is part of (an
    /// ancestor of its object), or -1.
    int ownerOf(size_t index) const;
    /// Layout units (the 1920x1080 design) to game-screen pixels.
    float scale() const { return scale_; }
    Vec2 screen() const { return screen_; }

private:
    void visit(GameObject& obj, int parentBox);
    void flow();
    std::vector<WidgetBox> boxes_;
    const std::unordered_set<const GameObject*>* alsoShown_ = nullptr;
    float scale_ = 1;
    Vec2 screen_{1920, 1080};
};

/// An image that takes the presses landing on it: one with a place of its own
/// that draws something (neither clear nor empty).
bool blocksPresses(const WidgetBox& b);

/// The side of the tick box a ticked button shows at its left end, half a
/// side in from the edge; its label starts one and a half sides in.
float tickBoxSide(const Vec4& rect);

/// Inside the left and bottom edges, outside the right and top ones.
bool contains(const Vec4& rect, Vec2 p);

}  // namespace zandori::view
