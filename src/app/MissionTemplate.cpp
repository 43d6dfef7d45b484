/*
 * Builds a one-minute driving mission as a JSON scene, and turns a JSON value into text laid out
 * for people. missionScene assembles the scene from small builders: components go into objects,
 * objects into the children of others, and every top-level object passes through tidy at the end.
 * The parts refer to each other by plain strings, object paths such as "Canvas/Hud/Clock" and
 * material names, which nothing here checks, so a rename has to be made on both sides. No file is
 * touched: callers get a value back, and readableJson makes its text.
 */
#include "app/MissionTemplate.hpp"

#include <utility>

namespace zandori::app {

namespace {

using J = nlohmann::ordered_json;

// --- the world --------------------------------------------------------------

J object(const std::string& name, J components, J children = J::array()) {
    // Empty components or children are left out rather than written as empty arrays, so a bare
    // group such as Tilt is nothing but its name. Keys set on the result later (position, tag,
    // active) land after the components, and tidy moves them up.
    J o{{"name", name}};
    if (!components.empty()) o["components"] = std::move(components);
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

J at(J o, J position) {
    o["position"] = std::move(position);
    return o;
}

// An object's keys in the order the content format lists them, below it too.
J tidy(const J& o) {
    // Only these keys, components and children survive the copy: another key set on an object by a
    // builder is dropped silently until it is listed here.
    static const char* const kOrder[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};
    J out;
    for (const char* key : kOrder)
        if (o.contains(key)) out[key] = o[key];
    if (o.contains("components")) out["components"] = o["components"];
    if (o.contains("children")) {
        out["children"] = J::array();
        for (const J& child : o["children"]) out["children"].push_back(tidy(child));
    }
    return out;
}

// A brace list passed for a J, such as {12, 0.02, 200} or {"Asphalt"}, becomes a JSON array, so
// one material is still a list of one. A null center writes no meshCenter.
J shape(const char* mesh, J size, J materials, J center = J()) {
    J r{{"type", "Renderer"}, {"mesh", mesh}, {"meshSize", std::move(size)}, {"materials", std::move(materials)}};
    if (!center.is_null()) r["meshCenter"] = std::move(center);
    return r;
}

J box(J size, bool trigger = false) {
    J c{{"type", "BoxCollider"}, {"size", std::move(size)}};
    if (trigger) c["isTrigger"] = true;
    return c;
}

// Posts either side of the road at a trigger volume's place, a bar across
// them when it is the finish.
J posts(const char* material, bool bar) {
    // The posts stand at x -6 and 6, the two ends of the 12 wide trigger box, and are as tall as
    // it is (4).
    J g = J::array({at(object("PostL", J::array({shape("Box", {0.4, 4, 0.4}, {material})})), {-6, 0, 0}),
                    at(object("PostR", J::array({shape("Box", {0.4, 4, 0.4}, {material})})), {6, 0, 0})});
    // Each post reaches 0.2 past its centre, so 12.4 takes the bar to the outer faces of both. At
    // 2 above the centre it lies on the tops of the 4 high posts.
    if (bar) g.push_back(at(object("Bar", J::array({shape("Box", {12.4, 0.4, 0.4}, {material})})), {0, 2, 0}));
    return g;
}

// Raised by 2, half the height of the box, so the trigger and its posts start at ground level.
J checkpoint(const std::string& name, int z) {
    J c = object(name, J::array({box({12, 4, 2}, true)}), posts("Checkpoint", false));
    c["tag"] = "respawn";
    return at(c, {0, 2, z});
}

// On the middle of the road, z being the distance along it. The trigger's radius equals its height
// above the ground, 0.8, so it reaches down to the ground.
J coin(const std::string& name, int z) {
    return at(object(name, J::array({{{"type", "SphereCollider"}, {"radius", 0.8}, {"isTrigger", true}},
                                      shape("Cylinder", {1, 0.15, 1}, {"Gold"}),
                                      {{"type", "Items"}, {"particleDuration", 1}}})),
              {0, 0.8, z});
}

// --- the widgets ------------------------------------------------------------

// A rectangle pinned at `anchor` of its parent (0,0 bottom-left, 1,1 top-right),
// that point of it `offset` away, in units of the 1920x1080 design.
// What is left out is the middle of the parent, where a RectTransform's own
// defaults put it.
J rect(J anchor, J offset, J size) {
    // A middle anchor with no offset leaves just the type and sizeDelta, as in panel.
    J r{{"type", "RectTransform"}};
    const J middle{0.5, 0.5};
    if (anchor != middle) r["anchorMin"] = r["anchorMax"] = r["pivot"] = anchor;
    if (offset != J{0, 0}) r["anchoredPosition"] = std::move(offset);
    r["sizeDelta"] = std::move(size);
    return r;
}

// Anchored to two opposite corners, the rectangle takes its size from the parent, so unlike rect
// it gives no sizeDelta.
J fill() { return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}; }

J image(J color) { return {{"type", "Image"}, {"color", std::move(color)}}; }

// White unless told (white is a text's own colour).
J text(const std::string& words, int size, J color = J(), const char* alignment = "MiddleCenter") {
    J t{{"type", "Text"}, {"text", words}, {"fontSize", size}, {"alignment", alignment}};
    if (!color.is_null()) t["color"] = std::move(color);
    return t;
}

// The default component is the type manager() puts on the object "GameManager", spelled exactly as
// there; change the two together.
J call(const char* target, const char* method, const char* component = "ZandoriGameStudio_GameManger") {
    return {{"target", target}, {"component", component}, {"method", method}};
}

// These are built when the program starts, not at compile time, so missionScene must not be called
// from the initializer of a global in another source file, which may run first.
const J kTop{0.5, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kMiddle{0.5, 0.5}, kBottom{0.5, 0}, kBottomLeft{0, 0},
    kBottomRight{1, 0};
const J kPanel{0.11, 0.14, 0.24, 0.96}, kGreen{0.16, 0.62, 0.3, 1}, kBlue{0.16, 0.42, 0.78, 1},
    kShade{0, 0, 0, 0.45}, kGold{1, 0.82, 0.2, 1}, kGem{0.45, 0.85, 1, 1};

// With an empty onClick the key is left out. Respawn is made that way: the car's PlayerRespawn
// component names that button by its path instead.
J button(const std::string& name, J place, const std::string& label, J face, J onClick) {
    J b{{"type", "Button"}};
    if (!onClick.empty()) b["onClick"] = std::move(onClick);
    return object(name, J::array({std::move(place), std::move(b), image(std::move(face)), text(label, 40)}));
}

// A label above a number, on a dark plate: a balance a player can read.
J counter(const std::string& name, J place, const std::string& label, const std::string& value, J color, J more) {
    // Inside the 100 high plate the label takes 6 to 36 from the top and the number 40 to 96, so
    // they stay 4 apart; a larger font size needs these rectangles changed too.
    J components = J::array({std::move(place), image(kShade)});
    // The script that owns the number sits on the plate itself and is given the path of the Amount
    // child, so that path must follow the counter's name.
    for (auto& c : more) components.push_back(std::move(c));
    return object(name, std::move(components),
                  J::array({object("Label", J::array({rect(kTop, {0, -6}, {280, 30}), text(label, 24)})),
                            object("Amount", J::array({rect(kBottom, {0, 4}, {280, 56}), text(value, 48, color)}))}));
}

// The plates on the right are 100 high at offsets -30 and -150, which leaves 20 between them. The
// clock's 01:00 matches the Minutes and Seconds set in manager().
J hud() {
    return object(
        "Hud", J::array(),
        J::array({object("Clock", J::array({rect(kTop, {0, -30}, {300, 100}), image(kShade)}),
                         J::array({object("Time", J::array({fill(), text("01:00", 60)}))})),
                  counter("Coins", rect(kTopRight, {-30, -30}, {300, 100}), "COINS", "0", kGold,
                          J::array({{{"type", "CashVariations"}, {"cash", true}, {"CashText", "Canvas/Hud/Coins/Amount"}}})),
                  counter("PickedUp", rect(kTopRight, {-30, -150}, {300, 100}), "PICKED UP", "0", kGold,
                          J::array({{{"type", "CoinBarController"}, {"coinBarText", "Canvas/Hud/PickedUp/Amount"}}})),
                  button("Respawn", rect(kTopLeft, {30, -30}, {280, 100}), "Respawn", kBlue, J::array())}));
}

// A pedal or button of the phone's controls: a see-through pad with its name on it.
J pad(const std::string& name, J place, const std::string& label, int size, J color) {
    // There is no Button component here: MobileControls is given the path of each pad.
    return object(name, J::array({std::move(place), image(std::move(color)), text(label, size)}));
}

// The pedals run leftwards from the right edge with 20 between them: Gas covers 40 to 220, Brake
// 240 to 420, Handbrake 440 to 640. The touch pads and the steering wheel share the bottom left
// corner and would lie over each other, so they sit in separate layouts that MobileControls is
// given by path.
J controls() {
    const auto layout = [](const char* name, J children) { return object(name, J::array(), std::move(children)); };
    return object(
        "Controls",
        J::array({{{"type", "MobileControls"},
                   {"gasButton", "Canvas/Controls/Pedals/Gas"},
                   {"brakeButton", "Canvas/Controls/Pedals/Brake"},
                   {"handbrakeButton", "Canvas/Controls/Pedals/Handbrake"},
                   {"leftButton", "Canvas/Controls/Touch/Left"},
                   {"rightButton", "Canvas/Controls/Touch/Right"},
                   {"steeringWheel", "Canvas/Controls/Wheel/SteeringWheel"},
                   {"touchLayout", "Canvas/Controls/Touch"},
                   {"tiltLayout", "Canvas/Controls/Tilt"},
                   {"steeringWheelLayout", "Canvas/Controls/Wheel"}}}),
        J::array({layout("Pedals", J::array({pad("Gas", rect(kBottomRight, {-40, 40}, {180, 220}), "GAS", 44, {0.3, 1, 0.3, 0.35}),
                                             pad("Brake", rect(kBottomRight, {-240, 40}, {180, 160}), "BRAKE", 36,
                                                 {1, 0.3, 0.3, 0.35}),
                                             pad("Handbrake", rect(kBottomRight, {-440, 40}, {200, 120}), "HANDBRAKE", 30,
                                                 {1, 1, 1, 0.35})})),
                  layout("Touch", J::array({pad("Left", rect(kBottomLeft, {40, 40}, {180, 180}), "<", 96, {1, 1, 1, 0.35}),
                                            pad("Right", rect(kBottomLeft, {240, 40}, {180, 180}), ">", 96, {1, 1, 1, 0.35})})),
                  layout("Tilt", J::array()),
                  layout("Wheel", J::array({pad("SteeringWheel", rect(kBottomLeft, {40, 40}, {360, 360}), "STEER", 40,
                                                {1, 1, 1, 0.35})}))}));
}

// Written inactive, so it is hidden as the scene loads; manager() lists its path among the
// Game_Elements. The same goes for the result panels.
J banner(const std::string& name, const std::string& words, J color) {
    J b = object(name, J::array({rect(kMiddle, {0, 200}, {1400, 160}), text(words, 100, std::move(color))}));
    b["active"] = false;
    return b;
}

J panel(const std::string& name, J size, J children) {
    J p = object(name, J::array({rect(kMiddle, {0, 0}, std::move(size)), image(kPanel)}), std::move(children));
    p["active"] = false;
    return p;
}

// What a result panel offers: the mission again, or the level list.
J retry(double x) {
    // Anchored at the bottom middle, so x is the button's centre. At -175 and 175 with a width of
    // 320, Retry ends at -15 and Levels starts at 15.
    return button("Retry", rect(kBottom, {x, 50}, {320, 110}), "Retry", kGreen, J::array({call("GameManager", "restart")}));
}
J levels(double x) {
    return button("Levels", rect(kBottom, {x, 50}, {320, 110}), "Levels", kBlue,
                  J::array({call("GameManager", "Go_GameMenu")}));
}

// The label's 240 from the left and the amount's 340 from the right leave 20 free in the 600 wide
// row. Rows are 90 high, so the 100 between the y of CoinLine and GemLine keeps them 10 apart.
J line(const std::string& name, double y, const std::string& label, J color) {
    return object(name, J::array({rect(kMiddle, {0, y}, {600, 90})}),
                  J::array({object("Label", J::array({rect({0, 0.5}, {0, 0}, {240, 60}), text(label, 36, J(), "MiddleLeft")})),
                            object("Amount", J::array({rect({1, 0.5}, {0, 0}, {340, 90}), text("0", 60, std::move(color), "MiddleRight")}))}));
}

// The objective is the same string that manager() puts in the mission, so the briefing and the
// mission agree. GO hides the briefing through SetActive, a call that names no component and
// carries an argument, which is why it is not made with call().
J canvas(const std::string& objective) {
    J briefing = object(
        "Briefing", J::array({rect(kMiddle, {0, 0}, {1100, 420}), image(kPanel), {{"type", "HideTime"}, {"time", 4}}}),
        J::array({object("Objective", J::array({rect(kMiddle, {0, 70}, {1000, 160}), text(objective, 56)})),
                  button("Go", rect(kBottom, {0, 50}, {360, 120}), "GO", kGreen,
                         J::array({{{"target", "Canvas/Briefing"}, {"method", "SetActive"}, {"arg", false}}}))}));
    J loading = object("Loading", J::array({fill(), image({0.04, 0.05, 0.09, 1})}),
                       J::array({object("Label", J::array({rect(kMiddle, {0, 0}, {900, 120}), text("Loading...", 64)}))}));
    loading["active"] = false;
    // Order matters: later children are drawn over earlier ones. Controls and HUD come first so
    // that the panels cover them, and the loading screen comes last to cover everything.
    return object(
        "Canvas", J::array({fill()}),
        J::array({controls(), hud(), std::move(briefing), banner("WinBanner", "Mission complete", kGold),
                  banner("LoseBanner", "Mission failed", {0.78, 0.22, 0.2, 1}),
                  panel("WinPanel", {1000, 560},
                        J::array({object("Title", J::array({rect(kTop, {0, -40}, {920, 100}), text("Mission complete", 64)})),
                                  line("CoinLine", 90, "COINS", kGold), line("GemLine", -10, "GEMS", kGem), retry(-175),
                                  levels(175)})),
                  panel("LosePanel", {1000, 460},
                        J::array({object("Title", J::array({rect(kTop, {0, -40}, {920, 100}), text("Time is up", 64)})),
                                  object("Reason", J::array({rect(kMiddle, {0, 30}, {920, 100}),
                                                             text("The clock ran out before the finish.", 36)})),
                                  retry(-175), levels(175)})),
                  std::move(loading)}));
}

// --- the mission ------------------------------------------------------------

J manager(const std::string& name, const std::string& objective) {
    J mission{{"MissionObject", "Mission"}, {"PlayerSpawnPoint", "Mission/Spawn"}, {"Objectives", objective},
              {"isTimeBased", true},        {"Minutes", 1},                      {"Seconds", 0},
              {"isRewardBase", true},       {"coinReward", 150},                 {"gemReward", 1}};
    // Each path follows the names given in canvas(), hud() and line(), from the Canvas down.
    J widgets{{"gameCompleteRewardCoinsObj", "Canvas/WinPanel/CoinLine"},
              {"gameCompleteRewardGemsObj", "Canvas/WinPanel/GemLine"},
              {"MissionAccomplishGem", "Canvas/WinPanel/GemLine/Amount"},
              {"MissionAccomplishReward", "Canvas/WinPanel/CoinLine/Amount"},
              {"MissionLoseText", "Canvas/LoseBanner"},
              {"MissionLose", "Canvas/LosePanel"},
              {"MissionAccomplishText", "Canvas/WinBanner"},
              {"MissionAccomplish", "Canvas/WinPanel"},
              {"LoadingScreen", "Canvas/Loading"},
              {"Timer", "Canvas/Hud/Clock"},
              {"Timer_txt", "Canvas/Hud/Clock/Time"},
              {"objectivePanel", "Canvas/Briefing"},
              {"objectiveText", "Canvas/Briefing/Objective"}};
    // The result banners close the briefing's controls: a mission is over.
    J hideControls = J::array({{{"target", "Canvas/Controls"}, {"method", "SetActive"}, {"arg", false}},
                               {{"target", "Canvas/Hud/Respawn"}, {"method", "SetActive"}, {"arg", false}}});
    // GamePlay is the scene's own name, the one missionScene writes under "scene". The
    // hideControls list is copied, not moved, because both events use it.
    return object("GameManager", J::array({{{"type", "ZandoriGameStudio_GameManger"},
                                            {"GameMenu", "Select_Level"},
                                            {"GamePlay", name},
                                            {"MissionCanPlay", 1},
                                            {"Missions", J::array({std::move(mission)})},
                                            {"Game_Elements", std::move(widgets)},
                                            {"MissionLoseEvent", hideControls},
                                            {"MissionAccomplishEvent", hideControls}}}));
}

// The road is 200 long and centred on z 80, so it runs from -20 to 180 and holds the spawn at 0,
// the checkpoints at 40 and 80 and the finish at 130. Mission and Coins have no position of their
// own, so these numbers can be read as places along the road.
J missionObjects() {
    J finish = object("Finish", J::array({box({12, 4, 2}, true), {{"type", "MISSION_ACCOMPOLIS"}}}), posts("Finish", true));
    // The painted line is 0.03 thick against the road's 0.02 around the same centre, so its top
    // stands 0.005 above the asphalt instead of sharing its plane.
    return object("Mission", J::array(),
                  J::array({at(object("Spawn", J::array()), {0, 0.6, 0}),
                            at(object("Road", J::array({shape("Box", {12, 0.02, 200}, {"Asphalt"})}),
                                      J::array({object("Line", J::array({shape("Box", {0.3, 0.03, 200}, {"Line"})}))})),
                               {0, 0.01, 80}),
                            checkpoint("Checkpoint1", 40), checkpoint("Checkpoint2", 80),
                            object("Coins", J::array(), J::array({coin("Coin1", 20), coin("Coin2", 55), coin("Coin3", 95)})),
                            at(std::move(finish), {0, 2, 130})}));
}

// The car starts where Mission/Spawn is, {0, 0.6, 0}; keep the two equal. Its collider is 1 high,
// so it begins 0.1 above the ground.
J car() {
    J c = object("Car", J::array({{{"type", "Rigidbody"}, {"mass", 1200}},
                                  box({2, 1, 4}),
                                  {{"type", "VehicleController"}, {"paintMaterial", "Paint"}},
                                  {{"type", "CheckpointManager"}, {"fallThreshold", -10}},
                                  {{"type", "PlayerRespawn"}, {"respawnButton", "Canvas/Hud/Respawn"}},
                                  shape("Car", {1.9, 1.3, 4.2}, {"Paint", "Glass"})}));
    c["tag"] = "Player";
    return at(c, {0, 0.6, 0});
}

}  // namespace

J missionScene(const std::string& name) {
    const std::string objective = "Reach the finish before the clock runs out";
    // Every material name a shape uses must have an entry here, and "Paint" is also what the car's
    // VehicleController names as its paintMaterial.
    J materials{{"Grass", {{"color", {0.33, 0.55, 0.28, 1}}}},  {"Asphalt", {{"color", {0.22, 0.22, 0.25, 1}}}},
                {"Line", {{"color", {0.92, 0.92, 0.9, 1}}}},    {"Paint", {{"color", {0.15, 0.45, 0.85, 1}}}},
                {"Glass", {{"color", {0.6, 0.8, 1, 1}}}},       {"Gold", {{"color", {1, 0.8, 0.2, 1}}}},
                {"Checkpoint", {{"color", {0.2, 0.6, 1, 1}}}}, {"Finish", {{"color", {1, 1, 1, 1}}}}};
    J camera = object("Main Camera",
                      J::array({{{"type", "Camera"}}, {{"type", "VehicleCamera"}, {"followPlayer", true}}}),
                      J::array({object("CoinSparkle", J::array({{{"type", "ParticleSystem"}, {"duration", 1},
                                                                 {"playOnAwake", false}}}))}));
    camera["tag"] = "MainCamera";
    J sun = object("Sun", J::array({{{"type", "Light"}, {"intensity", 1.1}}}));
    sun["rotation"] = {50, -30, 0};
    // The box is 1 thick and centred at -0.5, which puts its top at height 0, and the plane is
    // lifted by 0.5 to lie there. The road has no collider, so this box is what the car stands on.
    J ground = at(object("Ground", J::array({box({600, 1, 600}), shape("Plane", {600, 1, 600}, {"Grass"}, {0, 0.5, 0})})),
                  {0, -0.5, 80});
    J objects = J::array({manager(name, objective), at(std::move(camera), {0, 3, -7}), std::move(sun), std::move(ground),
                          missionObjects(), car(), canvas(objective),
                          object("Saver", J::array({{{"type", "AutoSaver"}, {"saveInterval", 5}}}))});
    // Done once, when all keys are set; tidy goes down into the children itself.
    for (J& o : objects) o = tidy(o);
    return {{"scene", name}, {"materials", std::move(materials)}, {"objects", std::move(objects)}};
}

// --- writing it -------------------------------------------------------------

namespace {

constexpr size_t kLineWidth = 120;

// Writes v on one line when it fits, or else one element per line, each by the same rule. The
// caller has already written the indent and key before v, and adds the comma or line break after
// it.
void write(const J& v, size_t indent, size_t keyWidth, std::string& out) {
    // Text outside ASCII stays as it is, not escaped, so widths below count bytes rather than
    // characters. A string that is not valid UTF-8 makes dump throw.
    const std::string inline_ = v.dump(-1, ' ', false);
    // Compact JSON has no blanks after its commas and colons; people's has.
    std::string spaced;
    // Commas and colons inside strings must stay untouched: {"a":"x,y","b":1} becomes {"a": "x,y",
    // "b": 1}.
    bool inString = false;
    for (size_t i = 0; i < inline_.size(); ++i) {
        const char c = inline_[i];
        spaced += c;
        if (inString && c == '\\' && i + 1 < inline_.size()) {
            // Taking both characters at once keeps an escaped quote from ending the string, and
            // keeps the second backslash of an escaped pair from hiding the real closing quote.
            spaced += inline_[++i];  // an escaped character, a quote among them
        } else if (c == '"') {
            inString = !inString;
        } else if (!inString && (c == ',' || c == ':')) {
            spaced += ' ';
        }
    }
    // Plain values and empty arrays or objects cannot be split, so they go on one line however
    // long. At indent 4 after a 10 character key, an array of up to 106 characters stays whole. A
    // comma that follows is not counted.
    if (!v.is_structured() || v.empty() || indent + keyWidth + spaced.size() <= kLineWidth) {
        out += spaced;
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        // Asked for only on objects, since key() throws on an array's iterator. Dumping the key
        // quotes and escapes it, and its size with the colon and blank is the width passed down.
        const std::string key = v.is_object() ? J(it.key()).dump() + ": " : "";
        out += key;
        write(*it, indent + 2, key.size(), out);
    }
    out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

// Key order is the value's own, as ordered_json keeps insertion order. The text ends with a single
// line break.
std::string readableJson(const J& value) {
    std::string out;
    write(value, 0, 0, out);
    return out + "\n";
}

}  // namespace zandori::app
