// What the page and its tests may ask the running game: where it is, what its
// save holds, where its widgets are on the screen. Answers are JSON texts,
// valid until the next question.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/web/WebGame.hpp"
#include "engine/GameObject.hpp"
#include "engine/Reflect.hpp"
#include "engine/content/Values.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "view/WidgetLayout.hpp"

namespace {

using zandori::app::web::currentGame;
using Json = nlohmann::json;

const char* answer(const Json& j) {
    static std::string text;
    text = j.dump();
    return text.c_str();
}

const char* kindName(zandori::view::WidgetBox::Kind k) {
    using Kind = zandori::view::WidgetBox::Kind;
    switch (k) {
        case Kind::Image: return "Image";
        case Kind::Text: return "Text";
        case Kind::Button: return "Button";
        case Kind::Slider: return "Slider";
        case Kind::Toggle: return "Toggle";
        case Kind::GuiLabel: return "GuiLabel";
        case Kind::GuiBox: return "GuiBox";
    }
    return "?";
}

}  // namespace

extern "C" {

/// {"scene", "frames", "time"}: the active scene, the frames run, the real time played.
EMSCRIPTEN_KEEPALIVE const char* zandori_state() {
    const auto* g = currentGame();
    if (!g) return answer(nullptr);
    return answer({{"scene", g->world.activeSceneName()},
                   {"frames", g->world.clocks().frameCount},
                   {"time", g->world.clocks().realTime},
                   {"ended", g->ended}});
}

/// A saved value as the save holds it, or null for a missing key.
EMSCRIPTEN_KEEPALIVE const char* zandori_pref(const char* key) {
    auto* g = currentGame();
    if (!g) return answer(nullptr);
    for (const zandori::PrefEntry& e : g->world.prefs().entries())
        if (e.key == key) return answer(std::visit([](const auto& v) { return Json(v); }, e.value));
    return answer(nullptr);
}

/// A reflected field of the component TYPE on the object at PATH, as JSON
/// (what a script's `expect field` reads), or null when there is none.
EMSCRIPTEN_KEEPALIVE const char* zandori_field(const char* path, const char* type, const char* field) {
    auto* g = currentGame();
    const zandori::ComponentType* t = zandori::TypeRegistry::instance().find(type);
    zandori::GameObject* o = g ? g->world.findPath(path) : nullptr;
    zandori::Component* c = o && t ? o->GetComponent(*t) : nullptr;
    const zandori::FieldInfo* f = c ? c->type()->findField(field) : nullptr;
    if (!f) return answer(nullptr);
    return answer(zandori::writeValue(*f->type, f->access(c)));
}

/// {"screen": [w, h], "widgets": [{"path", "kind", "label", "rect": [x, y, w, h]}]}:
/// every widget shown, as the window lays them out, in game-screen pixels
/// from the bottom-left corner.
EMSCRIPTEN_KEEPALIVE const char* zandori_widgets() {
    auto* g = currentGame();
    if (!g) return answer(nullptr);
    zandori::view::WidgetLayout layout;
    layout.build(g->world);
    Json widgets = Json::array();
    for (const auto& b : layout.boxes())
        widgets.push_back({{"path", b.object ? b.object->path() : ""},
                           {"kind", kindName(b.kind)},
                           {"label", b.label},
                           {"rect", {b.rect.x, b.rect.y, b.rect.z, b.rect.w}}});
    return answer({{"screen", {layout.screen().x, layout.screen().y}}, {"widgets", widgets}});
}

}  // extern "C"
