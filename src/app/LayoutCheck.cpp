#include "app/LayoutCheck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_set>

#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "view/GameFont.hpp"
#include "view/WidgetLayout.hpp"

namespace zandori::app {

namespace {

using view::WidgetBox;

// Less than half a pixel is not seen, and floats that meet at an edge may
// cross it by that much.
constexpr float kSlack = 0.5f;

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v) + 0.0);
    return buf;
}

std::string pathOf(const GameObject& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// The objects from the root down to `o`.
std::vector<const GameObject*> lineage(const GameObject& o) {
    std::vector<const GameObject*> out;
    for (const Transform* t = &o.transform(); t; t = t->parent()) out.push_back(&t->gameObject());
    std::reverse(out.begin(), out.end());
    return out;
}

// Whether the game can show `a` and `b` at once. Where their lines part, the
// two objects that start them are siblings (or two roots); when either is
// hidden as the scene loads, they are panels the game shows in turn. One
// inside the other is one widget, not two.
bool togetherOnScreen(const GameObject& a, const GameObject& b) {
    const auto la = lineage(a), lb = lineage(b);
    size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size() || i == lb.size()) return false;
    return la[i]->activeSelf() && lb[i]->activeSelf();
}

// `o` is `owner` or below it.
bool partOf(const GameObject& o, const GameObject& owner) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &owner) return true;
    return false;
}

// The hidden object nearest above `o` (`o` itself when it is hidden): the
// panel the game opens to show it.
const GameObject* nearestHidden(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return &t->gameObject();
    return nullptr;
}

// `o` is shown while `panel` is: what hides it, if anything, hides the panel too.
bool shownWith(const GameObject& o, const GameObject& panel) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& above = t->gameObject();
        if (!above.activeSelf() && (&above == &panel || !partOf(panel, above))) return false;
    }
    return true;
}

// `o` is part of a button, slider or toggle (a lock marker on a level button).
bool insideWidget(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        const GameObject& above = t->gameObject();
        if (above.GetComponent<Button>() || above.GetComponent<Slider>() || above.GetComponent<Toggle>()) return true;
    }
    return false;
}

// What takes presses: buttons, toggles, and the sliders that can be dragged
// (one that cannot is a display, a statistic or a loading bar).
bool clickable(const WidgetBox& b) {
    if (b.kind == WidgetBox::Kind::Slider) return static_cast<const Slider*>(b.widget)->interactable;
    return b.kind == WidgetBox::Kind::Button || b.kind == WidgetBox::Kind::Toggle;
}

const char* kindName(WidgetBox::Kind k) {
    return k == WidgetBox::Kind::Slider ? "slider" : k == WidgetBox::Kind::Toggle ? "toggle" : "button";
}

struct Span {
    float lo, hi;
};
Span xs(const Vec4& r) { return {std::min(r.x, r.x + r.z), std::max(r.x, r.x + r.z)}; }
Span ys(const Vec4& r) { return {std::min(r.y, r.y + r.w), std::max(r.y, r.y + r.w)}; }
float shared(Span a, Span b) { return std::min(a.hi, b.hi) - std::max(a.lo, b.lo); }

std::string quoted(const std::string& s) {
    size_t cut = s.size() > 60 ? 57 : s.size();
    while (cut > 0 && cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    std::string out = cut < s.size() ? s.substr(0, cut) + "..." : s;
    for (char& c : out)
        if (c == '\n') c = ' ';
    return "\"" + out + "\"";
}

// One problem, the same on every screen it is found on.
struct Issue {
    std::string key;
    std::string text;  // what follows "at SCREENS"
};

class SceneCheck {
public:
    SceneCheck(World& world, const std::vector<view::GlyphWidths>& font) : world_(world), font_(font) {
        for (GameObject* root : world.roots())
            if (!root->destroyed() && !root->isTemplate()) collectHidden(*root);
    }

    // The problems on the screen the world's gui is set to. Every panel is
    // laid out open at once: a rectangle does not depend on what else is
    // shown, and which widgets meet is the scene's hierarchy's to say.
    std::vector<Issue> run() {
        std::vector<Issue> out;
        layout_.build(world_, &hidden_);
        covered();
        drawnOver(out);
        overlaps(out);
        texts(out);
        return out;
    }

private:
    void collectHidden(GameObject& o) {
        if (!o.activeSelf()) hidden_.insert(&o);
        for (Transform* child : o.transform().children()) collectHidden(child->gameObject());
    }

    // Clickable widgets under an image drawn over the whole of them (a panel's
    // background over the screen behind it, a popup's backdrop) take no
    // presses: they meet nothing.
    void covered() {
        const auto& boxes = layout_.boxes();
        hiddenUnder_.assign(boxes.size(), false);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const WidgetBox& a = boxes[i];
            if (!clickable(a)) continue;
            for (size_t j = i + 1; j < boxes.size() && !hiddenUnder_[i]; ++j) {
                const WidgetBox& over = boxes[j];
                if (!view::blocksPresses(over)) continue;
                hiddenUnder_[i] = togetherOnScreen(*a.object, *over.object) &&
                                  shared(xs(a.rect), xs(over.rect)) >= std::abs(a.rect.z) - kSlack &&
                                  shared(ys(a.rect), ys(over.rect)) >= std::abs(a.rect.w) - kSlack;
            }
        }
    }

    // A panel hidden as the scene loads opens over the screen that is shown; a
    // button of that screen that comes after the panel in the file is drawn
    // over it, shows through it and takes the presses that land on it there.
    void drawnOver(std::vector<Issue>& out) const {
        const auto& boxes = layout_.boxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const WidgetBox& image = boxes[i];
            const GameObject* panel = view::blocksPresses(image) ? nearestHidden(*image.object) : nullptr;
            if (!panel || insideWidget(*image.object)) continue;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const WidgetBox& b = boxes[j];
                if (!clickable(b) || b.placedByView || partOf(*b.object, *panel) || !shownWith(*b.object, *panel))
                    continue;
                if (shared(xs(image.rect), xs(b.rect)) <= kSlack || shared(ys(image.rect), ys(b.rect)) <= kSlack)
                    continue;
                const std::string pp = pathOf(*panel), pb = pathOf(*b.object);
                out.push_back({"through " + pp + " " + pb, "the " + std::string(kindName(b.kind)) + " " + pb +
                                                                " shows through the panel " + pp +
                                                                ", which the game opens over it: the panel comes "
                                                                "before it in the file"});
            }
        }
    }

    // Pairs of clickable widgets the game shows at once that overlap. The
    // window stacks widgets without a rectangle of their own clear of each
    // other, wherever the panels put them, so only placed ones are compared.
    void overlaps(std::vector<Issue>& out) const {
        const auto& boxes = layout_.boxes();
        const auto compared = [&](size_t i) {
            return clickable(boxes[i]) && !boxes[i].placedByView && !hiddenUnder_[i];
        };
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!compared(i)) continue;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const WidgetBox& a = boxes[i];
                const WidgetBox& b = boxes[j];
                if (!compared(j) || !togetherOnScreen(*a.object, *b.object)) continue;
                const float w = shared(xs(a.rect), xs(b.rect)), h = shared(ys(a.rect), ys(b.rect));
                if (w <= kSlack || h <= kSlack) continue;
                const std::string pa = pathOf(*a.object), pb = pathOf(*b.object);
                out.push_back({"overlap " + pa + " " + pb, "the " + std::string(kindName(a.kind)) + " " + pa +
                                                                " and the " + kindName(b.kind) + " " + pb +
                                                                " overlap by " + number(w) + "x" + number(h) + " pixels"});
            }
        }
    }

    void texts(std::vector<Issue>& out) {
        if (font_.empty()) return;
        for (const WidgetBox& b : layout_.boxes()) {
            if (b.kind != WidgetBox::Kind::Text) continue;
            const auto& t = *static_cast<const Text*>(b.widget);
            if (t.text.empty()) continue;
            if (const std::string why = misfit(t, b.rect); !why.empty()) {
                const std::string path = pathOf(*b.object);
                out.push_back({"text " + path, "the text " + quoted(t.text) + " of " + path + " does not fit its " +
                                                   number(std::abs(b.rect.z)) + "x" + number(std::abs(b.rect.w)) +
                                                   " rectangle at font size " + std::to_string(t.fontSize) + ": " +
                                                   why});
            }
        }
    }

    // Why the text spills out of `rect` as the window draws it, or empty.
    std::string misfit(const Text& t, const Vec4& rect) {
        const float pixels = static_cast<float>(t.fontSize) * layout_.scale();
        const float width = std::abs(rect.z), height = std::abs(rect.w);
        if (pixels <= 0) return "";
        if (width <= kSlack) return "its rectangle has no width";
        const view::GlyphWidths& glyphs = font_[view::fontSizeFor(pixels)];
        view::setLines(t.text, glyphs, pixels, width, lines_);
        for (const view::TextLine& line : lines_) {
            if (!line.cutWord) continue;
            // The whole word the window cuts, to say how wide it is.
            const std::string& s = t.text;
            size_t from = line.end, to = line.end;
            while (from > 0 && s[from - 1] != ' ' && s[from - 1] != '\n') --from;
            while (to < s.size() && s[to] != ' ' && s[to] != '\n') ++to;
            std::vector<view::TextLine> word;
            view::setLines(std::string_view(s).substr(from, to - from), glyphs, pixels, 0, word);
            return "the word " + quoted(s.substr(from, to - from)) + " is " +
                   number(word.empty() ? 0 : word[0].width) + " wide";
        }
        const float needed = pixels * static_cast<float>(lines_.size());
        if (needed <= height + kSlack) return "";
        return lines_.size() == 1 ? "its line is " + number(needed) + " high"
                                  : "its " + std::to_string(lines_.size()) + " lines are " + number(needed) + " high";
    }

    World& world_;
    const std::vector<view::GlyphWidths>& font_;
    std::unordered_set<const GameObject*> hidden_;  // every object hidden as the scene loads
    view::WidgetLayout layout_;
    std::vector<bool> hiddenUnder_;  // by box: under an opaque image that covers it whole
    std::vector<view::TextLine> lines_;
};

std::string screenName(const LayoutScreen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

}  // namespace

void checkLayout(World& world, const std::string& file, const std::vector<view::GlyphWidths>& font,
                 std::vector<std::string>& warnings) {
    Gui& gui = world.gui();
    const int width = gui.screenWidth, height = gui.screenHeight;
    SceneCheck check(world, font);
    // Each problem once, with every screen it shows on.
    std::vector<std::pair<Issue, std::string>> found;
    for (const LayoutScreen& screen : kLayoutScreens) {
        gui.screenWidth = screen.width;
        gui.screenHeight = screen.height;
        for (Issue& issue : check.run()) {
            auto it = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first.key == issue.key; });
            if (it == found.end())
                found.emplace_back(std::move(issue), screenName(screen));
            else if (it->second.find(screenName(screen)) == std::string::npos)
                it->second += " and " + screenName(screen);
        }
    }
    gui.screenWidth = width;
    gui.screenHeight = height;
    for (const auto& [issue, screens] : found) warnings.push_back(file + ": at " + screens + " " + issue.text);
}

std::vector<std::string> checkLayouts(const std::string& contentDir) {
    std::vector<std::string> warnings;
    std::shared_ptr<JsonContent> content;
    // A broken build list is the content check's error; the scenes are still looked at.
    for (const bool withBuildList : {true, false}) {
        try {
            content = std::make_shared<JsonContent>(contentDir, withBuildList);
            break;
        } catch (const std::exception&) {
        }
    }
    if (!content) return warnings;
    std::string fontError;
    const std::vector<view::GlyphWidths> font = view::readGlyphWidths(view::gameFontPath(), fontError);
    if (font.empty()) warnings.push_back("texts were not measured: " + fontError);
    std::vector<std::string> scenes;
    for (const std::string& name : content->buildList())
        if (content->hasScene(name) && std::find(scenes.begin(), scenes.end(), name) == scenes.end())
            scenes.push_back(name);
    for (const std::string& name : content->sceneFiles())
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
    for (const std::string& name : scenes) {
        try {
            World world;
            world.setContent(content);
            world.loadSceneNow(name);
            checkLayout(world, name + ".json", font, warnings);
        } catch (const std::exception&) {
            // A scene that does not load is the content check's error, not a layout's.
        }
    }
    return warnings;
}

}  // namespace zandori::app
