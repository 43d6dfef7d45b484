/*
 * Carries out the lines of a scenario script against a World. Each entry of kTable ties a command
 * name and its argument specs to a run function, and in some entries to an extra check function;
 * commandTable() hands that table out. A run function reads the already checked arguments by
 * position, finds its object or component through the lookup helpers and acts on the world, the
 * physics, the input or the ad and popup classes. It reports by throwing: LineError when a line
 * cannot be carried out, such as an unknown path, and LineFail when the world is not as the line
 * demands. The run functions rely on the argument checks having come first, so several ignore the
 * result of a second parse.
 */
#include "app/ScriptCommands.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ClockText.hpp"
#include "app/Numbers.hpp"
#include "app/StartMission.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/Quoting.hpp"
#include "engine/SceneDataError.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonText.hpp"
#include "engine/content/Values.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "packages/adnetwork/AdNetwork.hpp"
#include "packages/vehiclemenu/InfoPopup.hpp"
#include "view/InputBridge.hpp"
#include "view/View.hpp"

namespace zandori::app {

namespace {

using nlohmann::json;

// Ranges for numeric arguments: wide enough for any real script, narrow enough
// that a typo cannot run for ever or overflow what the engine keeps.
constexpr double kMaxFrames = 1'000'000;
constexpr double kMaxSeconds = 3600;  // one hour of simulated time per line
constexpr double kMaxFrameRate = 1000;
constexpr double kMaxTimeScale = 100;
constexpr double kMaxCoordinate = 1e7;
constexpr double kMaxAngle = 1e6;
constexpr double kMaxSpeed = 1e5;
constexpr double kMaxInput = 1e6;
constexpr double kMaxFinger = 99;  // finger ids a script may use: 0 to 99
// The largest signed 32-bit integer, so a count that passes the range check also fits an int.
constexpr double kMaxCount = 2147483647;
constexpr double kMaxValue = 1e9;  // any other number compared or given
// An absolute difference, not a relative one. Floats near 100000 are about 0.008 apart, so at that
// size only an equal value passes.
constexpr double kTolerance = 1e-4;

// Six significant digits: 0.12345678 becomes 0.123457 and 1234567 becomes 1.23457e+06. Two values
// that differ further down look the same in a message, so compare the numbers and never this text.
std::string fmt(double v) {
    if (v == 0) v = 0;  // no "-0" in messages
    std::ostringstream o;
    o << std::setprecision(6) << v;
    return o.str();
}

// The parts are parted by blanks, the way a script line writes a vector.
std::string fmt(Vec3 v) { return fmt(v.x) + " " + fmt(v.y) + " " + fmt(v.z); }

// Any other word counts as false, so this relies on the argument having been held to true or false
// beforehand.
bool isTrue(const std::string& s) { return s == "true"; }

// Turns the reader's ContentError into a LineError, so bad JSON is reported like the other
// mistakes of a line.
json parseJson(const std::string& text) {
    try {
        return readJson(text, "a JSON value");
    } catch (const ContentError&) {
        throw LineError("not a JSON value: " + quoteText(text));
    }
}

/// An operation's argument as written on the line: a JSON scalar, else a word.
json argumentJson(const std::string& word, const TypeDesc* param) {
    // A string parameter takes the word untouched; otherwise 123 or true would arrive as a number
    // or a boolean.
    if (param && param->kind == Kind::String) return json(word);
    try {
        // 5 becomes a number and true a boolean. A bare word such as hello is not JSON, so the
        // exception caught here is its normal way to the text fallback. [1,2] does parse but is no
        // scalar, so it too is passed on as text.
        json j = readJson(word, "an argument");
        if (j.is_primitive()) return j;
    } catch (const ContentError&) {
    }
    return json(word);
}

/// Numbers within the tolerance, everything else exactly. NaN never matches.
bool sameJson(const json& want, const json& got) {
    // Covers integers and fractions alike, so 1 matches 1.0 and 1.00005, but not 1.001.
    if (want.is_number() && got.is_number())
        return std::abs(want.get<double>() - got.get<double>()) <= kTolerance;
    if (want.is_array() && got.is_array()) {
        if (want.size() != got.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!sameJson(want[i], got[i])) return false;
        return true;
    }
    // With equal sizes and unique keys, finding each wanted key in `got` proves that the key sets
    // are the same; the order of the keys plays no part.
    if (want.is_object() && got.is_object()) {
        if (want.size() != got.size()) return false;
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!got.contains(it.key()) || !sameJson(it.value(), got[it.key()])) return false;
        return true;
    }
    // Reached by strings, booleans, null and values of different kinds, so the text "1" does not
    // match the number 1.
    return want == got;
}

/// Two texts that differ, as a message shows them: each cut to about 80
/// characters, from a little before where they first differ when that lies
/// further in, so a long text still shows its difference. In double quotes
/// when `quoted`.
std::pair<std::string, std::string> apart(std::string_view want, std::string_view got, bool quoted = true) {
    // Counts the leading bytes the two texts share. When one is a prefix of the other, this ends
    // at the length of the shorter.
    size_t same = 0;
    while (same < want.size() && same < got.size() && want[same] == got[same]) ++same;
    // Keeps a quarter of the limit as context before the difference. With a limit of 80, texts
    // that part at byte 100 are shown from byte 80, and texts that part at byte 40 or earlier from
    // their start. The loop below then steps back over UTF-8 continuation bytes so that no
    // character is split. Both texts are equal up to the difference, so one starting point serves
    // both.
    size_t from = same > kQuotedTextLimit / 2 ? same - kQuotedTextLimit / 4 : 0;
    while (from > 0 && from < want.size() && (static_cast<unsigned char>(want[from]) & 0xC0) == 0x80) --from;
    const auto cut = [&](std::string_view t) {
        // The leading dots tell the reader that the start was left out.
        const std::string shown = (from ? "..." : "") + shortened(t.substr(std::min(from, t.size())));
        return quoted ? "\"" + shown + "\"" : shown;
    };
    return {cut(want), cut(got)};
}

// Throws instead of returning null, so callers can use the reference at once. The path is looked
// up anew for each line and no function here stores the result.
GameObject& objectAt(World& world, const std::string& path) {
    GameObject* o = world.findPath(path);
    if (!o) throw LineError("no object at " + quoteText(path));
    return *o;
}

// Kept apart from the component lookup so that a misspelt type is told from an object that merely
// lacks that component.
const ComponentType& typeNamed(const std::string& name) {
    const ComponentType* t = TypeRegistry::instance().find(name);
    if (!t) throw LineError("no component type " + quoteText(name));
    return *t;
}

// Fails on the first thing missing, in this order: the object, the type name, the component on the
// object.
Component& componentAt(World& world, const std::string& path, const std::string& type) {
    GameObject& o = objectAt(world, path);
    Component* c = o.GetComponent(typeNamed(type));
    if (!c) throw LineError(quoteText(path) + " has no " + shortened(type));
    return *c;
}

// For commands tied to one component class: the type is fixed in the code, so no registry lookup
// is needed and `what` serves only the message.
template <class T>
T& componentOf(World& world, const std::string& path, const char* what) {
    T* w = objectAt(world, path).GetComponent<T>();
    if (!w) throw LineError(quoteText(path) + " has no " + what);
    return *w;
}

/// A component's field as JSON; `enabled` is the component's own flag.
json fieldJson(Component& c, const std::string& type, const std::string& field) {
    // Tested before the reflected fields, so this name reaches the component's own flag whatever
    // the type declares.
    if (field == "enabled") return c.enabled();
    const FieldInfo* f = c.type()->findField(field);
    if (!f) throw LineError(shortened(type) + " has no field " + quoteText(field));
    // access() yields the address of the field inside this component, and the field's type
    // descriptor tells writeValue how to read what lies there. The `type` parameter serves only
    // the error message.
    return writeValue(*f->type, f->access(&c));
}

// Returns a copy of the entry, or nothing when the key is absent. That lets the expectations tell
// a missing key from a stored 0 or an empty string.
std::optional<PrefEntry> prefEntry(World& world, const std::string& key) {
    for (auto& e : world.prefs().entries())
        if (e.key == key) return e;
    return std::nullopt;
}

// The cases follow the order of the alternatives in PrefValue: int, float, string. runExpectPref
// reads them by the same indices, so a change of order must be made in both places.
std::string describe(const PrefValue& v) {
    switch (v.index()) {
        case 0: return "int " + std::to_string(std::get<0>(v));
        case 1: return "float " + fmt(std::get<1>(v));
        default: return "string " + quoteText(std::get<2>(v));
    }
}

// `what` names the subject and the state, giving for example "expected Panel active true, got
// false".
void expectBool(const std::string& what, bool want, bool got) {
    if (want != got)
        throw LineFail("expected " + what + " " + (want ? "true" : "false") + ", got " + (got ? "true" : "false"));
}

// The comparison is written as "not within" so that a NaN, which fails every comparison, is
// reported as a mismatch instead of passing.
void expectNear(const std::string& what, double want, double got, double tol = kTolerance) {
    if (!(std::abs(want - got) <= tol)) throw LineFail("expected " + what + " " + fmt(want) + ", got " + fmt(got));
}

// ---- checks the table cannot express ------------------------------------------

/// `pref set TYPE KEY VALUE` and `expect pref TYPE KEY VALUE`: the value must be of its type.
std::string checkTypedValue(const ScriptCommand& c) {
    // Both forms put TYPE, KEY and VALUE at positions 0, 1 and 2, which is why one check serves
    // them. An empty result means the line is accepted, and a string value is accepted as it is.
    const std::string& type = c.args[0];
    const std::string& value = c.args[2];
    if (type == "int") {
        int32_t v;
        if (!parseInt32(value, v)) return c.name + ": " + quoteText(value) + " is not a 32-bit integer";
    } else if (type == "float") {
        float v;
        if (!parseFloat(value, v)) return c.name + ": " + quoteText(value) + " is not a finite number";
    }
    return {};
}

// Only tests that the text can be read; the time itself is thrown away and runClock reads it again
// when the line runs.
std::string checkClock(const ScriptCommand& c) {
    std::tm tm;
    if (!readClock(c.args[0], tm)) return "clock: expected \"YYYY-MM-DD HH:MM:SS\", got " + quoteText(c.args[0]);
    return {};
}

// ---- driving the world ----------------------------------------------------------

void runLoad(ScriptContext& s, const ScriptCommand& c) { s.world.loadSceneNow(c.args[0]); }
// The cast cannot overflow, since the table caps N at kMaxFrames.
void runFrames(ScriptContext& s, const ScriptCommand& c) { s.world.runFrames(static_cast<int>(c.integer(0))); }
void runAdvance(ScriptContext& s, const ScriptCommand& c) { s.world.advance(c.number(0)); }
// Turns frames per second into seconds per frame: 50 gives 0.02. The table's lower limit of 1
// keeps zero out of the division.
void runFramerate(ScriptContext& s, const ScriptCommand& c) { s.world.setRealFrameTime(1.0 / c.number(0)); }
void runTimescale(ScriptContext& s, const ScriptCommand& c) { s.world.clocks().timeScale = c.real(0); }

// A missing object or Button is a LineError, while a button that cannot be pressed at this moment
// is a LineFail. The two states are tested before Click() so that the message names the reason.
void runClick(ScriptContext& s, const ScriptCommand& c) {
    const std::string& path = c.args[0];
    auto& b = componentOf<Button>(s.world, path, "Button");
    if (!b.gameObject().activeInHierarchy()) throw LineFail("the button " + quoteText(path) + " is not active");
    if (!b.interactable) throw LineFail("the button " + quoteText(path) + " is not interactable");
    if (!b.Click()) throw LineFail("the button " + quoteText(path) + " did not take the press");
}

void runCall(ScriptContext& s, const ScriptCommand& c) {
    Component& comp = componentAt(s.world, c.args[0], c.args[1]);
    // Looked up on the type of the component that was found, so the name must be an operation of
    // that type.
    const MethodInfo* m = comp.type()->findMethod(c.args[2]);
    if (!m) throw LineError(shortened(c.args[1]) + " has no operation " + quoteText(c.args[2]));
    // The table has to leave ARG optional because some operations take none, so whether it is
    // needed can only be decided here, once the method is known.
    if (m->param && !c.has(3)) throw LineError(shortened(c.args[2]) + " takes an argument");
    ValueContext ctx(s.world, s.file);
    // The parameter's type steers both steps: how the word becomes JSON, and how that JSON becomes
    // the argument. Without a word on the line an empty Arg is passed.
    const Arg arg = c.has(3) ? readArg(m->param, argumentJson(c.args[3], m->param), ctx) : Arg{};
    s.world.call(comp, *m, arg);
}

void runSet(ScriptContext& s, const ScriptCommand& c) {
    Component& comp = componentAt(s.world, c.args[0], c.args[1]);
    const json value = parseJson(c.json);
    // The flag goes through setEnabled and not through the raw write below, and it returns before
    // the physics notice that follows such a write.
    if (c.args[2] == "enabled") {
        if (!value.is_boolean()) throw LineError("enabled takes true or false");
        comp.setEnabled(value.get<bool>());
        return;
    }
    const FieldInfo* f = comp.type()->findField(c.args[2]);
    if (!f) throw LineError(shortened(c.args[1]) + " has no field " + quoteText(c.args[2]));
    ValueContext ctx(s.world, s.file);
    // Writes straight into the component's memory, in the form the field's type descriptor gives.
    // The change is announced only afterwards, since the physics is handed just the component and
    // must find the new value there.
    readValue(*f->type, f->access(&comp), value, ctx);
    // Written past the component's setters: a collider is built again with it.
    s.world.physics().onComponentChanged(comp);
}

// Changes the object's own flag only: under an inactive parent it stays out of sight, so `expect
// active` holds while `expect visible` does not.
void runActivate(ScriptContext& s, const ScriptCommand& c) { objectAt(s.world, c.args[0]).SetActive(true); }
void runDeactivate(ScriptContext& s, const ScriptCommand& c) { objectAt(s.world, c.args[0]).SetActive(false); }

// Reads three numbers in a row from position `first`: 1 when a PATH comes before them, 0 for
// `tilt`. The doubles are narrowed to float here.
Vec3 vec3At(const ScriptCommand& c, size_t first) { return {c.real(first), c.real(first + 1), c.real(first + 2)}; }

void runMove(ScriptContext& s, const ScriptCommand& c) {
    GameObject& o = objectAt(s.world, c.args[0]);
    // The transform comes first: onTeleported is given only the object, so the new pose must
    // already be in place when the physics is told.
    o.transform().setPosition(vec3At(c, 1));
    s.world.physics().onTeleported(o);
}

void runRotate(ScriptContext& s, const ScriptCommand& c) {
    GameObject& o = objectAt(s.world, c.args[0]);
    // Same order as in runMove: first the pose, then the notice to the physics.
    o.transform().setEulerAngles(vec3At(c, 1));
    s.world.physics().onTeleported(o);
}

// The shared lookup of the velocity, drive and spin commands; an object without a Rigidbody ends
// the line with an error.
Rigidbody& bodyAt(World& world, const std::string& path) { return componentOf<Rigidbody>(world, path, "Rigidbody"); }

void runVelocity(ScriptContext& s, const ScriptCommand& c) {
    // Sets the velocity once, so later physics steps may change it; `drive` holds it instead.
    s.world.physics().setVelocity(bodyAt(s.world, c.args[0]), vec3At(c, 1));
}

// The velocity stays in force on each physics step until a `drive PATH stop` line replaces it with
// nullopt.
void runDrive(ScriptContext& s, const ScriptCommand& c) { s.world.physics().holdVelocity(bodyAt(s.world, c.args[0]), vec3At(c, 1)); }
void runDriveStop(ScriptContext& s, const ScriptCommand& c) {
    // nullopt means that nothing is held any more, which differs from holding a velocity of zero:
    // that would pin the body in place.
    s.world.physics().holdVelocity(bodyAt(s.world, c.args[0]), std::nullopt);
}
void runSpin(ScriptContext& s, const ScriptCommand& c) {
    // The turning counterpart of `drive`, held separately, so either can be stopped without the
    // other.
    s.world.physics().holdAngularVelocity(bodyAt(s.world, c.args[0]), vec3At(c, 1));
}
void runSpinStop(ScriptContext& s, const ScriptCommand& c) {
    s.world.physics().holdAngularVelocity(bodyAt(s.world, c.args[0]), std::nullopt);
}
void runTilt(ScriptContext& s, const ScriptCommand& c) { s.world.input().setAcceleration(vec3At(c, 0)); }

// Every line is a press or a release, as given; a direction key also moves the
// driving axes as the window's keyboard does (a later `axis` line overrides).
void runKeyDown(ScriptContext& s, const ScriptCommand& c) {
    s.world.input().pressKey(c.args[0]);
    // Must come before the axes are set, since those are worked out from the whole set of held
    // keys and would otherwise miss this one.
    s.heldKeys.insert(c.args[0]);
    // Other keys leave the axes alone, so a value given by an earlier `axis` line stands.
    if (view::isDirectionKey(c.args[0])) view::setDirectionAxes(s.world, s.heldKeys);
}
void runKeyUp(ScriptContext& s, const ScriptCommand& c) {
    s.world.input().releaseKey(c.args[0]);
    // Taken out before the axes are worked out again, so that they follow the keys still down:
    // with two direction keys held, releasing one leaves the other in effect. A key that was not
    // held changes nothing in the set.
    s.heldKeys.erase(c.args[0]);
    if (view::isDirectionKey(c.args[0])) view::setDirectionAxes(s.world, s.heldKeys);
}
void runAxis(ScriptContext& s, const ScriptCommand& c) { s.world.input().setAxis(c.args[0], c.real(1)); }
void runPointer(ScriptContext& s, const ScriptCommand& c) { s.world.input().setPointer(Vec2{c.real(0), c.real(1)}); }
void runTouch(ScriptContext& s, const ScriptCommand& c) {
    s.world.input().setTouch(static_cast<int>(c.integer(0)), Vec2{c.real(1), c.real(2)});
}
void runTouchUp(ScriptContext& s, const ScriptCommand& c) {
    const int finger = static_cast<int>(c.integer(0));
    // Lifting a finger that is not down is an error, so a wrong id in a script shows up instead of
    // passing unnoticed.
    if (!s.world.input().isTouching(finger)) throw LineError("finger " + c.args[0] + " is not on the screen");
    s.world.input().releaseTouch(finger);
}
void runMemory(ScriptContext& s, const ScriptCommand& c) {
    s.world.device().setSystemMemoryMB(static_cast<int>(c.integer(0)));
}

void runClock(ScriptContext& s, const ScriptCommand& c) {
    std::tm tm;
    // The result is not looked at because checkClock has already accepted this same text.
    readClock(c.args[0], tm);
    // The time is handed over together with the present real time, which gives the clock the point
    // from which it runs on.
    s.world.device().setLocalClock(tm, s.world.clocks().realTime);
}

// The table allows 0 to 4294967295, the full range of uint32_t. A double holds each of these whole
// numbers exactly, so no seed is altered on the way.
void runSeed(ScriptContext& s, const ScriptCommand& c) { s.world.random().seed(static_cast<uint32_t>(c.integer(0))); }

// The parse results below are ignored on purpose: checkTypedValue has already refused a VALUE that
// does not read as its TYPE. A new type needs a branch in that check as well as here.
void runPrefSet(ScriptContext& s, const ScriptCommand& c) {
    const std::string& type = c.args[0];
    if (type == "int") {
        int32_t v = 0;
        parseInt32(c.args[2], v);
        s.world.prefs().SetInt(c.args[1], v);
    } else if (type == "float") {
        float v = 0;
        parseFloat(c.args[2], v);
        s.world.prefs().SetFloat(c.args[1], v);
    } else {
        s.world.prefs().SetString(c.args[1], c.args[2]);
    }
}

void runPrefDelete(ScriptContext& s, const ScriptCommand& c) { s.world.prefs().DeleteKey(c.args[0]); }
void runPrefClear(ScriptContext& s, const ScriptCommand&) { s.world.prefs().DeleteAll(); }

// The ad settings are static members of AdNetwork, not part of s.world, which is why these
// functions leave the context unused.
void runAdsFill(ScriptContext&, const ScriptCommand& c) { adnetwork::AdNetwork::setFill(c.args[0] == "on"); }
void runAdsLatency(ScriptContext&, const ScriptCommand& c) { adnetwork::AdNetwork::setLatency(c.number(0)); }
void runAdsWatch(ScriptContext&, const ScriptCommand& c) { adnetwork::AdNetwork::setWatchFull(c.args[0] == "full"); }
void runAdsPaid(ScriptContext&, const ScriptCommand& c) {
    // The table's limit of 1e15 lies below 2^53, about 9e15, so the whole number survives being
    // kept as a double.
    adnetwork::AdNetwork::setPaidEvents(c.integer(0), c.args[1]);
}

// ---- looking ------------------------------------------------------------------------

void printObject(std::ostream& out, const GameObject& o, const std::string& path) {
    const Transform& t = o.transform();
    // Prints both flags because they can differ: "active" is the object's own, "visible" also
    // takes its parents into account.
    out << path << ": position " << fmt(t.position()) << ", rotation " << fmt(t.eulerAngles()) << ", active "
        << (o.activeSelf() ? "true" : "false") << ", visible " << (o.activeInHierarchy() ? "true" : "false");
    if (o.tag() != "Untagged") out << ", tag " << o.tag();
    out << ", components [";
    bool first = true;
    for (const auto& c : o.components()) {
        // A destroyed component can still be in the list, so it is passed over here and in
        // dumpTree. `first` is cleared only after a printed one, which keeps the commas right.
        if (c->destroyed()) continue;
        out << (first ? "" : ", ") << c->typeName() << (c->enabled() ? "" : " (disabled)");
        first = false;
    }
    out << "]\n";
}

void runPrint(ScriptContext& s, const ScriptCommand& c) {
    const std::string where = "print " + s.file + ":" + std::to_string(c.line) + ": ";
    // Serves both `print` forms. The longer one has no optional arguments, so a second argument
    // means that TYPE and FIELD are both there.
    if (!c.has(1)) {
        GameObject& o = objectAt(s.world, c.args[0]);
        std::ostringstream line;
        printObject(line, o, c.args[0]);
        s.out << where << line.str();
        return;
    }
    Component& comp = componentAt(s.world, c.args[0], c.args[1]);
    // Worked out before anything is written, since an unknown field throws and would otherwise
    // leave half a line in the output.
    const std::string value = dumpJson(fieldJson(comp, c.args[1], c.args[2]));
    s.out << where << c.args[0] << " " << c.args[1] << " " << c.args[2] << " = " << value << "\n";
}

// Prints an object and then its children, each level two blanks further in: a root starts after 2
// blanks, its child after 4, a grandchild after 6.
void dumpTree(std::ostream& out, const GameObject& o, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << o.name() << (o.activeSelf() ? "" : " (inactive)");
    out << " [";
    bool first = true;
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        out << (first ? "" : ", ") << c->typeName();
        first = false;
    }
    out << "]\n";
    for (const Transform* child : o.transform().children()) dumpTree(out, child->gameObject(), depth + 1);
}

void runDump(ScriptContext& s, const ScriptCommand& c) {
    // An empty scene name means that no scene is active and is shown as "none".
    s.out << "dump " << s.file << ":" << c.line << ": scene "
          << (s.world.activeSceneName().empty() ? "none" : s.world.activeSceneName()) << "\n";
    // Destroyed roots and templates are left out together with everything below them, since
    // dumpTree is entered only from the roots kept here.
    for (const GameObject* root : s.world.roots())
        if (!root->destroyed() && !root->isTemplate()) dumpTree(s.out, *root, 0);
}

void runScreenshot(ScriptContext& s, const ScriptCommand& c) {
    // Without a window there is no view to take the picture from, so the line ends in an error
    // rather than being skipped.
    if (!s.view) throw LineError("screenshot needs a window: run the script with zandori run --window");
    std::string error;
    if (!s.view->screenshot(s.world, c.args[0], error)) throw LineError(error);
}

// ---- expectations ---------------------------------------------------------------------

void runExpectScene(ScriptContext& s, const ScriptCommand& c) {
    const std::string& got = s.world.activeSceneName();
    if (got != c.args[0]) throw LineFail("expected scene " + shortened(c.args[0]) + ", got " + (got.empty() ? "none" : shortened(got)));
}

void runExpectActive(ScriptContext& s, const ScriptCommand& c) {
    expectBool(shortened(c.args[0]) + " active", isTrue(c.args[1]), objectAt(s.world, c.args[0]).activeSelf());
}

void runExpectVisible(ScriptContext& s, const ScriptCommand& c) {
    // Asks about the hierarchy, where runExpectActive asks about the object's own flag: an active
    // child of an inactive parent is active but not visible.
    expectBool(shortened(c.args[0]) + " visible", isTrue(c.args[1]), objectAt(s.world, c.args[0]).activeInHierarchy());
}

void runExpectText(ScriptContext& s, const ScriptCommand& c) {
    const std::string& got = componentOf<Text>(s.world, c.args[0], "Text").text;
    // An exact comparison, with blanks and letter case counting. The texts from apart() already
    // carry their quotes, so the message adds none.
    if (got != c.args[1]) {
        const auto [want, shown] = apart(c.args[1], got);
        throw LineFail("expected " + shortened(c.args[0]) + " text " + want + ", got " + shown);
    }
}

void runExpectInteractable(ScriptContext& s, const ScriptCommand& c) {
    GameObject& o = objectAt(s.world, c.args[0]);
    // Needs no starting value, since each branch below either sets it or throws. If an object has
    // several of these components, the Button comes before the Slider and the Slider before the
    // Toggle.
    bool got;
    if (auto* b = o.GetComponent<Button>())
        got = b->interactable;
    else if (auto* sl = o.GetComponent<Slider>())
        got = sl->interactable;
    else if (auto* t = o.GetComponent<Toggle>())
        got = t->interactable;
    else
        throw LineError(quoteText(c.args[0]) + " has no Button, Slider or Toggle");
    expectBool(shortened(c.args[0]) + " interactable", isTrue(c.args[1]), got);
}

void runExpectPref(ScriptContext& s, const ScriptCommand& c) {
    const std::string& type = c.args[0];
    const std::string& key = c.args[1];
    const std::string& value = c.args[2];
    // Empty when the key is absent, so each comparison below tests `e` before it looks inside.
    auto e = prefEntry(s.world, key);
    std::string want;
    bool same = false;
    if (type == "int") {
        int32_t w = 0;
        parseInt32(value, w);
        want = "int " + value;
        // The stored type must match as well as the value: a stored float 1 does not satisfy
        // `expect pref int KEY 1`. The type test also guards std::get, which throws on the wrong
        // alternative.
        same = e && e->type() == PrefType::Int && std::get<0>(e->value) == w;
    } else if (type == "float") {
        float w = 0;
        parseFloat(value, w);
        want = "float " + fmt(w);
        same = e && e->type() == PrefType::Float && std::abs(std::get<1>(e->value) - w) <= kTolerance;
    } else {
        same = e && e->type() == PrefType::String && std::get<2>(e->value) == value;
        // Two strings get their own message so that a difference deep inside a long text is shown.
        // A missing key or another type falls through to the general message below.
        if (!same && e && e->type() == PrefType::String) {
            const auto [w, g] = apart(value, std::get<2>(e->value));
            throw LineFail("expected " + shortened(key) + " = string " + w + ", got string " + g);
        }
        want = "string " + quoteText(value);
    }
    if (!same)
        throw LineFail("expected " + shortened(key) + " = " + want + ", got " + (e ? describe(e->value) : "no such key"));
}

void runExpectNoPref(ScriptContext& s, const ScriptCommand& c) {
    if (auto e = prefEntry(s.world, c.args[0])) throw LineFail("expected no " + shortened(c.args[0]) + ", got " + describe(e->value));
}

void runExpectField(ScriptContext& s, const ScriptCommand& c) {
    Component& comp = componentAt(s.world, c.args[0], c.args[1]);
    const json want = parseJson(c.json);
    const json got = fieldJson(comp, c.args[1], c.args[2]);
    if (!sameJson(want, got)) {
        // Not quoted here: these are JSON texts, in which strings already have their own quotes.
        const auto [w, g] = apart(dumpJson(want), dumpJson(got), false);
        throw LineFail("expected " + shortened(c.args[0]) + " " + shortened(c.args[1]) + " " + shortened(c.args[2]) + " " +
                       w + ", got " + g);
    }
}

void runExpectPosition(ScriptContext& s, const ScriptCommand& c) {
    const Vec3 p = objectAt(s.world, c.args[0]).transform().position();
    // TOL stands at position 4, after PATH X Y Z.
    const double tol = c.has(4) ? c.number(4) : 1e-3;
    const Vec3 w = vec3At(c, 1);
    // The straight-line distance counts, not each axis: 0.0008 off on all three axes is about
    // 0.0014 in all and fails the default of 0.001. Written as "not within" so that a NaN position
    // fails too.
    if (!(glm::length(p - w) <= tol))
        throw LineFail("expected " + shortened(c.args[0]) + " position " + fmt(w) + " (within " + fmt(tol) + "), got " + fmt(p));
}

/// `expect near`: VALUE is a number or an array of numbers.
std::string checkNearValue(const ScriptCommand& c) {
    const json v = readJson(c.json, "expect near");
    // The empty array is ruled out by name because all_of is true for it, and a comparison over no
    // numbers would pass without testing anything.
    const bool numbers = v.is_array() && !v.empty() &&
                         std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
    if (!v.is_number() && !numbers)
        return "expect near: VALUE must be a number or an array of numbers, got " + shortened(c.json);
    return {};
}

void runExpectNear(ScriptContext& s, const ScriptCommand& c) {
    Component& comp = componentAt(s.world, c.args[0], c.args[1]);
    const json want = parseJson(c.json);
    const json got = fieldJson(comp, c.args[1], c.args[2]);
    // The JSON value takes position 3, so TOL is at 4.
    const double tol = c.number(4);
    const std::string what = shortened(c.args[0]) + " " + shortened(c.args[1]) + " " + shortened(c.args[2]);
    // Tests `g` first, because get<double>() throws on a value that is not a number.
    auto near = [&](const json& w, const json& g) {
        return g.is_number() && std::abs(w.get<double>() - g.get<double>()) <= tol;
    };
    bool same = false;
    if (want.is_number()) {
        // A field of the wrong shape is an error of the line, not a failed expectation, since no
        // change of its value could make it match.
        if (!got.is_number()) throw LineError(what + " is not a number field, it holds " + describeJson(got));
        same = near(want, got);
    } else {
        if (!got.is_array() || got.size() != want.size())
            throw LineError(what + " holds " + describeJson(got) + ", not " + std::to_string(want.size()) + " numbers");
        same = true;
        // Each part has the whole tolerance to itself, unlike the distance in runExpectPosition.
        // With TOL 0.1, [1,2,3] against [1.05,2,3.2] fails on the last part alone.
        for (size_t i = 0; i < want.size(); ++i) same = same && near(want[i], got[i]);
    }
    if (!same) {
        const auto [w, g] = apart(dumpJson(want), dumpJson(got), false);
        throw LineFail("expected " + what + " " + w + " (within " + fmt(tol) + "), got " + g);
    }
}

void runExpectPopup(ScriptContext&, const ScriptCommand& c) {
    const auto& shows = vehiclemenu::InfoPopup::shows();
    const std::string want = "popup " + quoteText(c.args[0]) + " " + quoteText(c.args[1]) + " " + c.args[2];
    // Must come before back(), which is undefined on an empty list.
    if (shows.empty()) throw LineFail("expected " + want + ", got no popup");
    // Only the latest popup counts; an earlier one with the wanted text does not satisfy the line.
    const auto& last = shows.back();
    if (last.title != c.args[0] || last.text != c.args[1] || last.kind != c.integer(2))
        throw LineFail("expected " + want + ", got popup " + quoteText(last.title) + " " + quoteText(last.text) + " " +
                       std::to_string(last.kind));
}

void runExpectPopupCount(ScriptContext&, const ScriptCommand& c) {
    const size_t n = vehiclemenu::InfoPopup::shows().size();
    // The size is made signed so that both sides of the comparison are 64-bit signed integers.
    if (static_cast<int64_t>(n) != c.integer(0))
        throw LineFail("expected " + shortened(c.args[0]) + " popups shown, got " + std::to_string(n));
}

void runExpectRotation(ScriptContext& s, const ScriptCommand& c) {
    const Quat got = objectAt(s.world, c.args[0]).transform().rotation();
    const Vec3 want = vec3At(c, 1);
    // In degrees; the table stops at 180, the widest angle there can be between two rotations.
    const double tol = c.has(4) ? c.number(4) : 0.1;
    // Compared as rotations, so any Euler spelling of the same pose passes.
    const double off = math::angleBetween(got, math::fromEuler(want));
    // The message also gives the angle by which it misses, rounded to hundredths: 12.3456 is shown
    // as 12.35. That helps because the Euler angles printed for the actual pose may be spelt
    // differently from the ones asked for.
    if (!(off <= tol))
        throw LineFail("expected " + shortened(c.args[0]) + " rotation " + fmt(want) + " (within " + fmt(tol) + " degrees), got " +
                       fmt(math::toEuler(got)) + ", " + fmt(std::round(off * 100) / 100) + " degrees off");
}

void runExpectTimescale(ScriptContext& s, const ScriptCommand& c) {
    expectNear("time scale", c.number(0), s.world.clocks().timeScale);
}

void runExpectVolume(ScriptContext& s, const ScriptCommand& c) {
    expectNear("volume", c.number(0), s.world.audio().volume);
}

void runExpectLog(ScriptContext& s, const ScriptCommand& c) {
    if (!s.world.log().contains(c.args[0])) throw LineFail("expected a log line with " + quoteText(c.args[0]) + ", got none");
}

void runExpectNoLog(ScriptContext& s, const ScriptCommand& c) {
    // The count doubles as the condition, so any number but zero fails and is named in the
    // message.
    if (const size_t n = s.world.log().count(c.args[0]))
        throw LineFail("expected no log line with " + quoteText(c.args[0]) + ", got " + std::to_string(n));
}

void runExpectLogCount(ScriptContext& s, const ScriptCommand& c) {
    const size_t n = s.world.log().count(c.args[0]);
    if (static_cast<int64_t>(n) != c.integer(1))
        throw LineFail("expected " + c.args[1] + " log lines with " + quoteText(c.args[0]) + ", got " + std::to_string(n));
}

void runExpectPlayed(ScriptContext& s, const ScriptCommand& c) {
    const int n = s.world.audio().playOnceCount(c.args[0]);
    if (n != c.integer(1))
        throw LineFail("expected " + shortened(c.args[0]) + " played " + c.args[1] + " times, got " + std::to_string(n));
}

void runExpectMaterial(ScriptContext& s, const ScriptCommand& c) {
    Material* m = s.world.materials().find(c.args[0]);
    // An unknown material is an error of the line; only a wrong colour counts as a failed
    // expectation.
    if (!m) throw LineError("no material " + quoteText(c.args[0]));
    const Color w{c.real(1), c.real(2), c.real(3), c.real(4)};
    const Color& g = m->color;
    // Each channel, alpha included, is held to the tolerance on its own.
    const auto near = [](float a, float b) { return std::abs(a - b) <= kTolerance; };
    if (!near(w.r, g.r) || !near(w.g, g.g) || !near(w.b, g.b) || !near(w.a, g.a))
        throw LineFail("expected material " + shortened(c.args[0]) + " " + fmt(w.r) + " " + fmt(w.g) + " " + fmt(w.b) + " " +
                       fmt(w.a) + ", got " + fmt(g.r) + " " + fmt(g.g) + " " + fmt(g.b) + " " + fmt(g.a));
}

void runExpectAdsShown(ScriptContext&, const ScriptCommand& c) {
    adnetwork::AdKind kind{};
    // The result is not looked at, since the table admits only the words in kAdKinds. That list
    // and parseAdKind must therefore agree on the names.
    adnetwork::parseAdKind(c.args[0], kind);
    const int got = adnetwork::AdNetwork::shownCount(kind);
    if (got != c.integer(1))
        throw LineFail("expected " + c.args[1] + " " + c.args[0] + " ads shown, got " + std::to_string(got));
}

/// `expect label`: the last GUI pass drew a label or box holding TEXT, at that
/// rectangle (pixels from the screen's top-left corner) and font size.
void runExpectLabel(ScriptContext& s, const ScriptCommand& c) {
    const std::string& text = c.args[0];
    const GuiRect want{c.real(1), c.real(2), c.real(3), c.real(4)};
    const int64_t size = c.integer(5);
    const auto at = [](const GuiRect& r) { return fmt(r.x) + " " + fmt(r.y) + " " + fmt(r.width) + " " + fmt(r.height); };
    // Remembers the last draw that holds TEXT but has another place or size, so the failure can
    // show what was drawn instead of just "none".
    const Gui::Draw* found = nullptr;
    for (const Gui::Draw& d : s.world.gui().draws()) {
        // TEXT may be any part of the drawn text. Several draws may hold it, and the first with
        // the right rectangle and size ends the search as a pass.
        if (d.text.find(text) == std::string::npos) continue;
        found = &d;
        const auto near = [](float a, float b) { return std::abs(a - b) <= kTolerance; };
        if (near(d.rect.x, want.x) && near(d.rect.y, want.y) && near(d.rect.width, want.width) &&
            near(d.rect.height, want.height) && d.style.fontSize == size)
            return;
    }
    const std::string expected = "expected a GUI label with " + quoteText(text) + " at " + at(want) + " size " + c.args[5];
    // `found` is null only if no draw held the text, so this must come before the message that
    // reads from it.
    if (!found) throw LineFail(expected + ", got none");
    throw LineFail(expected + ", got " + quoteText(found->text) + " at " + at(found->rect) + " size " +
                   std::to_string(found->style.fontSize));
}

// These shared specs must stay above kTable: globals in one file are initialised in the order they
// are written, and the table copies from them as it is built.
const ArgSpec kPath = word("PATH");
const ArgSpec kBool = boolean("true|false");
const ArgSpec kPrefType = choice("int|float|string", {"int", "float", "string"});
const std::vector<std::string_view> kAdKinds = {"banner",   "interstitial", "rewarded", "rewarded-interstitial",
                                                "app-open", "big-banner"};

// The range is the same on both sides of zero: xyz(kMaxAngle) admits -1000000 to 1000000 for each
// part.
std::vector<ArgSpec> xyz(double limit) {
    return {number("X", -limit, limit), number("Y", -limit, limit), number("Z", -limit, limit)};
}

// Like xyz, but with the caller's names, so that usage() shows for instance VX VY VZ for `drive`.
std::vector<ArgSpec> named3(std::string_view x, std::string_view y, std::string_view z, double limit) {
    return {number(x, -limit, limit), number(y, -limit, limit), number(z, -limit, limit)};
}

// Puts PATH in front and so moves the other arguments up by one, which is why the run functions of
// these forms read their vector from position 1.
std::vector<ArgSpec> pathAnd(std::vector<ArgSpec> rest) {
    rest.insert(rest.begin(), kPath);
    return rest;
}

// The whole language. Keep docs/scenarios.md in step with it.
const std::vector<CommandForm> kTable = {
    // Driving the world
    {"load", {word("SCENE")}, "load a scene by name; it is running when the line returns", runLoad},
    {"start mission", {integer("N", 0, kMaxCount), word("SCENE").opt()},
     "play level N of the missions mode as the level screen starts it, in SCENE (default Play_Game), loaded at once",
     runStartMission},
    {"frames", {integer("N", 0, kMaxFrames)}, "run N frames", runFrames},
    {"advance", {number("SECONDS", 0, kMaxSeconds)}, "run frames until that much real time has passed", runAdvance},
    {"framerate", {number("FPS", 1, kMaxFrameRate)}, "the simulated device's real frame rate (default 60)",
     runFramerate},
    {"timescale", {number("X", 0, kMaxTimeScale)}, "set the time scale", runTimescale},
    {"click", {kPath}, "press the Button on PATH (fails when it is not interactable or not shown)", runClick},
    {"call", {kPath, word("TYPE"), word("METHOD"), word("ARG").opt()}, "call a reflected operation", runCall},
    {"set", {kPath, word("TYPE"), word("FIELD"), jsonValue()}, "set a reflected field (or enabled)", runSet},
    {"activate", {kPath}, "set the object's own active flag", runActivate},
    {"deactivate", {kPath}, "clear the object's own active flag", runDeactivate},
    {"move", pathAnd(xyz(kMaxCoordinate)), "teleport to a world position", runMove},
    {"rotate", pathAnd(xyz(kMaxAngle)), "set the world rotation, Euler degrees", runRotate},
    {"velocity", pathAnd(xyz(kMaxSpeed)), "set the rigid body's velocity", runVelocity},
    {"drive", pathAnd(named3("VX", "VY", "VZ", kMaxSpeed)),
     "from now on, every physics step, the rigid body moves with this world velocity and keeps its rotation",
     runDrive},
    {"drive", {kPath, literal("stop")}, "let the body go again (it keeps its velocity)", runDriveStop},
    {"spin", pathAnd(named3("WX", "WY", "WZ", kMaxSpeed)), "from now on, every physics step, the body turns with this angular velocity (rad/s)",
     runSpin},
    {"spin", {kPath, literal("stop")}, "let the turn go (under a held drive: angular velocity 0)", runSpinStop},
    {"tilt", xyz(kMaxInput), "the device tilt: gravity's direction in the phone's frame", runTilt},
    {"key down", {word("KEY")}, "press a key (a direction key also sets the driving axes)", runKeyDown},
    {"key up", {word("KEY")}, "release a key", runKeyUp},
    {"axis", {word("NAME"), number("VALUE", -kMaxInput, kMaxInput)}, "set an input axis", runAxis},
    {"pointer", {number("X", -kMaxInput, kMaxInput), number("Y", -kMaxInput, kMaxInput)},
     "the pointer position in screen pixels", runPointer},
    {"touch", {integer("ID", 0, kMaxFinger), number("X", -kMaxInput, kMaxInput), number("Y", -kMaxInput, kMaxInput)},
     "finger ID goes down at X Y in screen pixels, or moves there while down", runTouch},
    {"touch", {integer("ID", 0, kMaxFinger), literal("up")}, "finger ID leaves the screen", runTouchUp},
    {"memory", {integer("MB", 0, 1 << 20)}, "the device's memory", runMemory},
    {"clock", {word("\"YYYY-MM-DD HH:MM:SS\"")}, "the local wall clock (it then runs with real time)", runClock,
     checkClock},
    {"seed", {integer("N", 0, 4294967295.0)}, "seed the engine's random source", runSeed},
    {"pref set", {kPrefType, word("KEY"), word("VALUE")}, "write a key of the store", runPrefSet, checkTypedValue},
    {"pref delete", {word("KEY")}, "delete a key of the store", runPrefDelete},
    {"pref clear", {}, "delete every key of the store", runPrefClear},
    {"ads fill", {choice("on|off", {"on", "off"})}, "ad loads succeed or fail", runAdsFill},
    {"ads latency", {number("SECONDS", 0, kMaxSeconds)}, "how long an ad load takes (real time)", runAdsLatency},
    {"ads watch", {choice("full|early", {"full", "early"})}, "a shown ad is watched to its reward or closed early",
     runAdsWatch},
    {"ads paid", {integer("VALUE", -1e15, 1e15), word("CURRENCY")}, "every full-screen ad shown reports a paid event",
     runAdsPaid},
    // Looking
    {"print", {kPath}, "print an object's pose, active state and components", runPrint},
    {"print", {kPath, word("TYPE"), word("FIELD")}, "print a reflected field's value", runPrint},
    {"dump", {}, "list the loaded scene's objects with their components", runDump},
    {"screenshot", {word("FILE")}, "write the window's current frame as PNG (run --window only)", runScreenshot},
    // Expectations
    {"expect scene", {word("NAME")}, "the active scene", runExpectScene},
    {"expect active", {kPath, kBool}, "the object's own active flag", runExpectActive},
    {"expect visible", {kPath, kBool}, "active in the hierarchy", runExpectVisible},
    {"expect text", {kPath, word("\"TEXT\"")}, "a Text's text", runExpectText},
    {"expect interactable", {kPath, kBool}, "a Button's, Slider's or Toggle's interactable flag",
     runExpectInteractable},
    {"expect pref", {kPrefType, word("KEY"), word("VALUE")}, "a key of the store", runExpectPref, checkTypedValue},
    {"expect no-pref", {word("KEY")}, "the key is absent", runExpectNoPref},
    {"expect field", {kPath, word("TYPE"), word("FIELD"), jsonValue()}, "a reflected field (numbers within 1e-4)",
     runExpectField},
    {"expect position", pathAnd({number("X", -kMaxCoordinate, kMaxCoordinate),
                                 number("Y", -kMaxCoordinate, kMaxCoordinate),
                                 number("Z", -kMaxCoordinate, kMaxCoordinate), number("TOL", 0, kMaxCoordinate).opt()}),
     "world position within TOL (default 0.001)", runExpectPosition},
    {"expect near",
     {kPath, word("TYPE"), word("FIELD"), jsonValue("VALUE"), number("TOL", 0, kMaxValue)},
     "a number field within TOL of VALUE; for a vector, VALUE is an array and TOL holds for each part", runExpectNear,
     checkNearValue},
    {"expect popup", {word("\"TITLE\""), word("\"TEXT\""), integer("KIND", -kMaxCount, kMaxCount)},
     "the last information popup shown", runExpectPopup},
    {"expect popup-count", {integer("N", 0, kMaxCount)}, "information popups shown since the script began",
     runExpectPopupCount},
    {"expect rotation", pathAnd({number("X", -kMaxAngle, kMaxAngle), number("Y", -kMaxAngle, kMaxAngle),
                                 number("Z", -kMaxAngle, kMaxAngle), number("TOL", 0, 180).opt()}),
     "world rotation, Euler degrees, within TOL degrees (default 0.1)", runExpectRotation},
    {"expect timescale", {number("X", -kMaxValue, kMaxValue)}, "the time scale", runExpectTimescale},
    {"expect volume", {number("X", -kMaxValue, kMaxValue)}, "the global listener volume", runExpectVolume},
    {"expect log", {word("\"TEXT\"")}, "a log line since the file started contains TEXT", runExpectLog},
    {"expect no-log", {word("\"TEXT\"")}, "no log line contains TEXT", runExpectNoLog},
    {"expect log-count", {word("\"TEXT\""), integer("N", 0, kMaxCount)}, "N log lines contain TEXT",
     runExpectLogCount},
    {"expect played", {word("CLIP"), integer("N", 0, kMaxCount)}, "CLIP was played once N times", runExpectPlayed},
    {"expect material", {word("NAME"), number("R", -kMaxValue, kMaxValue), number("G", -kMaxValue, kMaxValue),
                         number("B", -kMaxValue, kMaxValue), number("A", -kMaxValue, kMaxValue)},
     "a scene material's colour", runExpectMaterial},
    {"expect label",
     {word("\"TEXT\""), number("X", -kMaxInput, kMaxInput), number("Y", -kMaxInput, kMaxInput),
      number("WIDTH", -kMaxInput, kMaxInput), number("HEIGHT", -kMaxInput, kMaxInput), integer("SIZE", 0, kMaxInput)},
     "the last GUI pass drew a label holding TEXT at that rectangle and font size", runExpectLabel},
    {"expect ads-shown", {choice("KIND", kAdKinds), integer("N", 0, kMaxCount)}, "how many ads of KIND were shown",
     runExpectAdsShown},
};

}  // namespace

// The span only refers to kTable, which is constant and lives until the program ends. The table is
// filled during start-up, so an initialiser of a global in another file must not rely on it.
std::span<const CommandForm> commandTable() { return kTable; }

// Joins the name and the argument names, with optional ones in brackets, as in "expect position
// PATH X Y Z [TOL]".
std::string CommandForm::usage() const {
    std::string s(name);
    for (const ArgSpec& a : args) {
        const std::string shown(a.name);
        s += " " + (a.optional ? "[" + shown + "]" : shown);
    }
    return s;
}

// Writes whole numbers in full where fmt would turn to an exponent: 1000000 stays 1000000 instead
// of 1e+06. The bound of 1e18 keeps the cast within long long, which ends near 9.2e18. Fractions,
// larger values, infinities and NaN go to fmt.
std::string readable(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e18) {
        std::ostringstream o;
        o << static_cast<long long>(v);
        return o.str();
    }
    return fmt(v);
}

}  // namespace zandori::app
