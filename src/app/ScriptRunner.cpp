#include "app/ScriptRunner.hpp"

#include <cmath>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Numbers.hpp"
#include "engine/PhysicsSystem.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/content/Values.hpp"
#include "engine/prefs/SqlitePreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/GameTypes.hpp"
#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::app {

namespace {

using nlohmann::json;

/// The line could not run (a missing object, a bad value): printed as ERROR.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
/// The line ran and what it checks does not hold: printed as FAIL.
struct LineFail : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kTolerance = 1e-4;

double number(const std::string& s) { return std::stod(s); }

bool boolean(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    throw LineError("expected true or false, got \"" + s + "\"");
}

std::string fmt(double v) {
    std::ostringstream o;
    o << std::setprecision(6) << v;
    return o.str();
}

json parseJson(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw LineError("not a JSON value: " + text);
    }
}

/// An operation's argument as written on the line: a JSON scalar, else a word.
json argumentJson(const std::string& word, const TypeDesc* param) {
    if (param && param->kind == Kind::String) return json(word);
    try {
        json j = json::parse(word);
        if (j.is_primitive()) return j;
    } catch (const json::exception&) {
    }
    return json(word);
}

/// Numbers within the tolerance, everything else exactly.
bool sameJson(const json& want, const json& got) {
    if (want.is_number() && got.is_number())
        return std::abs(want.get<double>() - got.get<double>()) <= kTolerance;
    if (want.is_array() && got.is_array()) {
        if (want.size() != got.size()) return false;
        for (size_t i = 0; i < want.size(); ++i)
            if (!sameJson(want[i], got[i])) return false;
        return true;
    }
    if (want.is_object() && got.is_object()) {
        if (want.size() != got.size()) return false;
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!got.contains(it.key()) || !sameJson(it.value(), got[it.key()])) return false;
        return true;
    }
    return want == got;
}

GameObject& objectAt(World& world, const std::string& path) {
    GameObject* o = world.findPath(path);
    if (!o) throw LineError("no object at \"" + path + "\"");
    return *o;
}

const ComponentType& typeNamed(const std::string& name) {
    const ComponentType* t = TypeRegistry::instance().find(name);
    if (!t) throw LineError("no component type \"" + name + "\"");
    return *t;
}

Component& componentAt(World& world, const std::string& path, const std::string& type) {
    GameObject& o = objectAt(world, path);
    Component* c = o.GetComponent(typeNamed(type));
    if (!c) throw LineError("\"" + path + "\" has no " + type);
    return *c;
}

template <class T>
T& widgetAt(World& world, const std::string& path, const char* what) {
    T* w = objectAt(world, path).GetComponent<T>();
    if (!w) throw LineError("\"" + path + "\" has no " + what);
    return *w;
}

std::optional<PrefEntry> prefEntry(World& world, const std::string& key) {
    for (auto& e : world.prefs().entries())
        if (e.key == key) return e;
    return std::nullopt;
}

std::string describe(const PrefValue& v) {
    switch (v.index()) {
        case 0: return "int " + std::to_string(std::get<0>(v));
        case 1: return "float " + fmt(std::get<1>(v));
        default: return "string \"" + std::get<2>(v) + "\"";
    }
}

void expectBool(const std::string& what, bool want, bool got) {
    if (want != got)
        throw LineFail("expected " + what + " " + (want ? "true" : "false") + ", got " + (got ? "true" : "false"));
}

void expectNear(const std::string& what, double want, double got, double tol = kTolerance) {
    if (std::abs(want - got) > tol) throw LineFail("expected " + what + " " + fmt(want) + ", got " + fmt(got));
}

}  // namespace

ScriptRunner::ScriptRunner(RunOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
    game::registerGameTypes();
}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::run(const std::vector<std::string>& files) {
    bool unparsable = false;
    try {
        content_ = std::make_shared<JsonContent>(options_.content);
    } catch (const std::exception& e) {
        out_ << "ERROR " << e.what() << "\n";
        ++failed_;
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        return 2;
    }
    std::vector<ParsedScript> scripts;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            out_ << "ERROR " << f << ": cannot read the file\n";
            ++failed_;
            unparsable = true;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript s = parseScript(f, text.str());
        if (!s.errors.empty()) {
            for (const auto& e : s.errors) out_ << "ERROR " << e << "\n";
            failed_ += static_cast<int>(s.errors.size());
            unparsable = true;
            continue;
        }
        scripts.push_back(std::move(s));
    }
    for (const auto& s : scripts) runFile(s);
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    out_.flush();
    if (unparsable) return 2;
    return failed_ > 0 ? 1 : 0;
}

void ScriptRunner::runFile(const ParsedScript& script) {
    file_ = script.file;
    World world;
    world.setContent(content_);
    if (options_.save) {
        auto opened = SqlitePreferencesStore::open(*options_.save);
        for (const auto& w : opened.warnings) world.log().warning(w);
        if (!opened.store) {
            out_ << "ERROR " << file_ << ": " << opened.error << "\n";
            ++failed_;
            return;
        }
        world.setPrefs(std::move(opened.store));
    }
    // Links are recorded, never opened, so a script can check them.
    world.device().setLinkOpener([&world](const std::string& url) {
        world.log().debug("Opened link " + url);
        return true;
    });
    for (const ScriptCommand& cmd : script.commands) {
        const std::string where = file_ + ":" + std::to_string(cmd.line);
        try {
            exec(world, cmd);
            if (cmd.name.rfind("expect", 0) == 0) {
                out_ << "ok " << where << "\n";
                ++passed_;
            }
        } catch (const LineFail& e) {
            out_ << "FAIL " << where << ": " << e.what() << "\n";
            ++failed_;
        } catch (const std::exception& e) {
            out_ << "ERROR " << where << ": " << e.what() << "\n";
            ++failed_;
        }
    }
    if (options_.save) world.prefs().Flush();
}

void ScriptRunner::exec(World& world, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& n = cmd.name;

    // --- driving the world ---------------------------------------------------
    if (n == "load") {
        world.loadSceneNow(a[0]);
    } else if (n == "frames") {
        const int count = std::stoi(a[0]);
        if (count < 0) throw LineError("frames takes a count of 0 or more");
        world.runFrames(count);
    } else if (n == "advance") {
        const double s = number(a[0]);
        if (s < 0) throw LineError("advance takes seconds of 0 or more");
        world.advance(s);
    } else if (n == "framerate") {
        const double fps = number(a[0]);
        if (!(fps > 0)) throw LineError("the frame rate must be above 0");
        world.setRealFrameTime(1.0 / fps);
    } else if (n == "timescale") {
        const double x = number(a[0]);
        if (x < 0) throw LineError("the time scale cannot be negative");
        world.clocks().timeScale = static_cast<float>(x);
    } else if (n == "click") {
        auto& b = widgetAt<Button>(world, a[0], "Button");
        if (!b.gameObject().activeInHierarchy()) throw LineFail("the button \"" + a[0] + "\" is not active");
        if (!b.interactable) throw LineFail("the button \"" + a[0] + "\" is not interactable");
        if (!b.Click()) throw LineFail("the button \"" + a[0] + "\" did not take the press");
    } else if (n == "call") {
        Component& c = componentAt(world, a[0], a[1]);
        const MethodInfo* m = c.type()->findMethod(a[2]);
        if (!m) throw LineError(a[1] + " has no operation \"" + a[2] + "\"");
        ValueContext ctx(world, file_);
        const Arg arg = a.size() > 3 ? readArg(m->param, argumentJson(a[3], m->param), ctx) : Arg{};
        if (m->param && a.size() <= 3) throw LineError(a[2] + " takes an argument");
        world.call(c, *m, arg);
    } else if (n == "set") {
        Component& c = componentAt(world, a[0], a[1]);
        const json value = parseJson(cmd.json);
        if (a[2] == "enabled") {
            if (!value.is_boolean()) throw LineError("enabled takes true or false");
            c.setEnabled(value.get<bool>());
            return;
        }
        const FieldInfo* f = c.type()->findField(a[2]);
        if (!f) throw LineError(a[1] + " has no field \"" + a[2] + "\"");
        ValueContext ctx(world, file_);
        readValue(*f->type, f->access(&c), value, ctx);
    } else if (n == "activate" || n == "deactivate") {
        objectAt(world, a[0]).SetActive(n == "activate");
    } else if (n == "move" || n == "rotate") {
        GameObject& o = objectAt(world, a[0]);
        const Vec3 v{number(a[1]), number(a[2]), number(a[3])};
        if (n == "move")
            o.transform().setPosition(v);
        else
            o.transform().setEulerAngles(v);
        world.physics().onTeleported(o);
    } else if (n == "velocity") {
        auto* rb = objectAt(world, a[0]).GetComponent<Rigidbody>();
        if (!rb) throw LineError("\"" + a[0] + "\" has no Rigidbody");
        world.physics().setVelocity(*rb, Vec3{number(a[1]), number(a[2]), number(a[3])});
    } else if (n == "key down") {
        world.input().pressKey(a[0]);
    } else if (n == "key up") {
        world.input().releaseKey(a[0]);
    } else if (n == "axis") {
        world.input().setAxis(a[0], static_cast<float>(number(a[1])));
    } else if (n == "pointer") {
        world.input().setPointer(Vec2{number(a[0]), number(a[1])});
    } else if (n == "memory") {
        world.device().setSystemMemoryMB(std::stoi(a[0]));
    } else if (n == "clock") {
        std::tm tm{};
        std::istringstream in(a[0]);
        in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
        if (in.fail()) throw LineError("expected a clock as \"YYYY-MM-DD HH:MM:SS\", got \"" + a[0] + "\"");
        world.device().setLocalClock(tm, world.clocks().realTime);
    } else if (n == "seed") {
        world.random().seed(static_cast<uint32_t>(std::stoll(a[0])));
    } else if (n == "pref set") {
        const std::string& type = a[0];
        if (type == "int") {
            int32_t v;
            if (!parseInt32(a[2], v)) throw LineError("\"" + a[2] + "\" is not a 32-bit integer");
            world.prefs().SetInt(a[1], v);
        } else if (type == "float") {
            float v;
            if (!parseFloat(a[2], v)) throw LineError("\"" + a[2] + "\" is not a number");
            world.prefs().SetFloat(a[1], v);
        } else if (type == "string") {
            world.prefs().SetString(a[1], a[2]);
        } else {
            throw LineError("pref set takes int, float or string, got \"" + type + "\"");
        }
    } else if (n == "pref delete") {
        world.prefs().DeleteKey(a[0]);
    } else if (n == "pref clear") {
        world.prefs().DeleteAll();
    } else if (n == "ads fill") {
        if (a[0] != "on" && a[0] != "off") throw LineError("ads fill takes on or off, got \"" + a[0] + "\"");
        adnetwork::AdNetwork::setFill(a[0] == "on");
    } else if (n == "ads latency") {
        const double s = number(a[0]);
        if (s < 0) throw LineError("the ad latency cannot be negative");
        adnetwork::AdNetwork::setLatency(s);
    } else if (n == "ads watch") {
        if (a[0] != "full" && a[0] != "early") throw LineError("ads watch takes full or early, got \"" + a[0] + "\"");
        adnetwork::AdNetwork::setWatchFull(a[0] == "full");
    } else if (n == "ads paid") {
        adnetwork::AdNetwork::setPaidEvents(std::stoll(a[0]), a[1]);

    // --- expectations ----------------------------------------------------------
    } else if (n == "expect scene") {
        if (world.activeSceneName() != a[0])
            throw LineFail("expected scene " + a[0] + ", got " +
                           (world.activeSceneName().empty() ? "none" : world.activeSceneName()));
    } else if (n == "expect active") {
        expectBool("active", boolean(a[1]), objectAt(world, a[0]).activeSelf());
    } else if (n == "expect visible") {
        expectBool("visible", boolean(a[1]), objectAt(world, a[0]).activeInHierarchy());
    } else if (n == "expect text") {
        const std::string& got = widgetAt<Text>(world, a[0], "Text").text;
        if (got != a[1]) throw LineFail("expected text \"" + a[1] + "\", got \"" + got + "\"");
    } else if (n == "expect interactable") {
        GameObject& o = objectAt(world, a[0]);
        bool got;
        if (auto* b = o.GetComponent<Button>())
            got = b->interactable;
        else if (auto* s = o.GetComponent<Slider>())
            got = s->interactable;
        else if (auto* t = o.GetComponent<Toggle>())
            got = t->interactable;
        else
            throw LineError("\"" + a[0] + "\" has no Button, Slider or Toggle");
        expectBool("interactable", boolean(a[1]), got);
    } else if (n == "expect pref") {
        const std::string& type = a[0];
        auto e = prefEntry(world, a[1]);
        std::string want;
        bool same = false;
        if (type == "int") {
            long long w;
            try {
                w = std::stoll(a[2]);
            } catch (const std::logic_error&) {
                throw LineError("\"" + a[2] + "\" is not an integer");
            }
            want = "int " + a[2];
            same = e && e->type() == PrefType::Int && std::get<0>(e->value) == w;
        } else if (type == "float") {
            double w;
            try {
                w = std::stod(a[2]);
            } catch (const std::logic_error&) {
                throw LineError("\"" + a[2] + "\" is not a number");
            }
            want = "float " + fmt(w);
            same = e && e->type() == PrefType::Float && std::abs(std::get<1>(e->value) - w) <= kTolerance;
        } else if (type == "string") {
            want = "string \"" + a[2] + "\"";
            same = e && e->type() == PrefType::String && std::get<2>(e->value) == a[2];
        } else {
            throw LineError("expect pref takes int, float or string, got \"" + type + "\"");
        }
        if (!same) throw LineFail("expected " + a[1] + " = " + want + ", got " + (e ? describe(e->value) : "no such key"));
    } else if (n == "expect no-pref") {
        if (auto e = prefEntry(world, a[0])) throw LineFail("expected no " + a[0] + ", got " + describe(e->value));
    } else if (n == "expect field") {
        Component& c = componentAt(world, a[0], a[1]);
        const json want = parseJson(cmd.json);
        json got;
        if (a[2] == "enabled") {
            got = c.enabled();
        } else {
            const FieldInfo* f = c.type()->findField(a[2]);
            if (!f) throw LineError(a[1] + " has no field \"" + a[2] + "\"");
            got = writeValue(*f->type, f->access(&c));
        }
        if (!sameJson(want, got)) throw LineFail("expected " + a[2] + " " + want.dump() + ", got " + got.dump());
    } else if (n == "expect position") {
        const Vec3 p = objectAt(world, a[0]).transform().position();
        const double tol = a.size() > 4 ? number(a[4]) : 1e-3;
        const Vec3 w{number(a[1]), number(a[2]), number(a[3])};
        if (glm::length(p - w) > tol)
            throw LineFail("expected position " + fmt(w.x) + " " + fmt(w.y) + " " + fmt(w.z) + ", got " + fmt(p.x) +
                           " " + fmt(p.y) + " " + fmt(p.z));
    } else if (n == "expect timescale") {
        expectNear("time scale", number(a[0]), world.clocks().timeScale);
    } else if (n == "expect volume") {
        expectNear("volume", number(a[0]), world.audio().volume);
    } else if (n == "expect log") {
        if (!world.log().contains(a[0])) throw LineFail("expected a log line with \"" + a[0] + "\", got none");
    } else if (n == "expect no-log") {
        const size_t c = world.log().count(a[0]);
        if (c) throw LineFail("expected no log line with \"" + a[0] + "\", got " + std::to_string(c));
    } else if (n == "expect log-count") {
        const size_t c = world.log().count(a[0]);
        if (static_cast<long long>(c) != std::stoll(a[1]))
            throw LineFail("expected " + a[1] + " log lines with \"" + a[0] + "\", got " + std::to_string(c));
    } else if (n == "expect played") {
        const int c = world.audio().playOnceCount(a[0]);
        if (c != std::stoi(a[1])) throw LineFail("expected " + a[0] + " played " + a[1] + " times, got " + std::to_string(c));
    } else if (n == "expect material") {
        Material* m = world.materials().find(a[0]);
        if (!m) throw LineError("no material \"" + a[0] + "\"");
        const Color w{static_cast<float>(number(a[1])), static_cast<float>(number(a[2])),
                      static_cast<float>(number(a[3])), static_cast<float>(number(a[4]))};
        const Color& g = m->color;
        if (std::abs(w.r - g.r) > kTolerance || std::abs(w.g - g.g) > kTolerance ||
            std::abs(w.b - g.b) > kTolerance || std::abs(w.a - g.a) > kTolerance)
            throw LineFail("expected " + a[0] + " " + fmt(w.r) + " " + fmt(w.g) + " " + fmt(w.b) + " " + fmt(w.a) +
                           ", got " + fmt(g.r) + " " + fmt(g.g) + " " + fmt(g.b) + " " + fmt(g.a));
    } else if (n == "expect ads-shown") {
        adnetwork::AdKind kind;
        if (!adnetwork::parseAdKind(a[0], kind))
            throw LineError("no ad kind \"" + a[0] + "\" (banner, interstitial, rewarded, rewarded-interstitial, "
                            "app-open, big-banner)");
        const int got = adnetwork::AdNetwork::shownCount(kind);
        if (got != std::stoi(a[1]))
            throw LineFail("expected " + a[1] + " " + a[0] + " ads shown, got " + std::to_string(got));
    } else {
        throw LineError("the command \"" + n + "\" cannot run here");
    }
}

}  // namespace zandori::app
