#include "app/Bot.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::app {

namespace {

struct Step {
    std::string name;
    std::function<bool()> act;                  // once, when the step begins; false: the step failed
    std::function<bool()> done;                 // after each frame
    double timeout = 30;                        // seconds of real time
    std::function<void()> beforeFrame = {};     // each frame until done (driving)
};

constexpr double kArrive = 6;  // metres: close enough to a waypoint to head for the next
constexpr float kWide = 10;    // metres beside a checkpoint a player going wide of it passes

}  // namespace

uint64_t Dice::next() {
    // splitmix64 (Steele, Lea and Flood): one add and a mix per draw.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Dice::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

struct Bot::Impl {
    World& world;
    std::ostream& out;
    std::vector<Vec3> route;
    size_t waypoint = 0;
    float steer = 0, throttle = 0;
    bool handbrake = false;
    bool raceFinished = false;
    enum class DriftPhase { RunUp, Flick, Hold } driftPhase = DriftPhase::RunUp;
    double driftClock = 0;  // seconds into the drift's phase
    size_t seenLines = 0;
    bool stopped = false;  // the run's stop said so

    // A career's player: the style and its draws, apart from the game's own.
    BotStyle style;
    Dice dice;
    float aimError = 0;                    // radians the aim is off, wandering
    // This drift's run-up speed (km/h), seconds of handbrake and counter-steer.
    float runUp = 62;
    double pullFor = 0.4;
    float counter = 0.2f;

    Impl(World& w, std::ostream& o, BotStyle s) : world(w), out(o), style(s), dice(s.seed) {}

    // The line is built in its own stream, so the number format never sticks to out. A real time
    // of 12.34 prints as "[   12.3 s]", padded to keep the columns straight.
    void say(const std::string& text) {
        std::ostringstream line;
        line << "[" << std::fixed << std::setprecision(1) << std::setw(7) << world.clocks().realTime << " s] " << text;
        out << line.str() << "\n";
    }

    // An object already marked destroyed counts as missing, so callers need only test for null.
    GameObject* at(const std::string& path) const {
        GameObject* o = world.findPath(path);
        return o && !o->destroyed() ? o : nullptr;
    }
    bool visible(const std::string& path) const {
        const GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    bool scene(const std::string& name) const { return world.activeSceneName() == name; }

    /// Presses a button as a person would: only one that is shown and usable.
    bool press(const std::string& path) {
        GameObject* o = at(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        // The click comes last in the test, so a button in a hidden part of the scene is never
        // clicked. A click that is refused counts as a failed press.
        if (!b || !o->activeInHierarchy() || !b->Click()) {
            say("could not press " + path);
            return false;
        }
        say("pressed " + path);
        return true;
    }

    // held is the caller's own field for this axis, steer or throttle, and is updated here
    // together with the input.
    void setAxis(const char* axis, float& held, float value) {
        if (value == held) return;
        held = value;
        world.input().setAxis(axis, value);
    }
    void setHandbrake(bool on) {
        if (on == handbrake) return;
        handbrake = on;
        if (on)
            world.input().pressKey("Space");
        else
            world.input().releaseKey("Space");
    }
    // Axes and the key stay as they were last set, so a step that stops driving has to release
    // them itself.
    void letGo() {
        setAxis("Horizontal", steer, 0);
        setAxis("Vertical", throttle, 0);
        setHandbrake(false);
    }

    /// The car the player drives: the active object tagged "Player".
    GameObject* car() const {
        for (GameObject* o : world.FindGameObjectsWithTag("Player"))
            if (o->activeInHierarchy()) return o;
        return nullptr;
    }

    /// Steers towards the next waypoint of the route, full throttle on the
    /// straights, easing off in sharp turns.
    void drive() {
        GameObject* c = car();
        if (!c || route.empty()) return letGo();
        const Transform& t = c->transform();
        while (waypoint + 1 < route.size()) {
            Vec3 d = route[waypoint] - t.position();
            d.y = 0;
            if (glm::length(d) > kArrive) break;
            ++waypoint;
        }
        const Vec3 local = t.InverseTransformPoint(route[waypoint]);
        const float angle = std::atan2(local.x, local.z) + wanderingAim();
        setAxis("Horizontal", steer, std::clamp(angle / 0.35f, -1.f, 1.f));
        setAxis("Vertical", throttle, std::abs(angle) < 0.8f ? 1.f : 0.4f);
    }

    /// Drifts as a player does: a run-up toward the middle of the arena to
    /// past 60 km/h, a flick of the wheel with a short pull of the handbrake,
    /// then the gas held with a little counter-steer while the slide lasts
    /// (a slide only scores above the race's speed limit), and round again.
    void drift() {
        GameObject* c = car();
        const auto* vc = c ? c->GetComponent<vehicle::VehicleController>() : nullptr;
        if (!vc) return letGo();
        driftClock += world.realFrameTime();
        const Vec3 middle = c->transform().InverseTransformPoint(Vec3{0, 0, 0});
        const float fromMiddle = glm::length(Vec2{middle.x, middle.z});
        const float toMiddle = fromMiddle > 15 ? std::atan2(middle.x, middle.z) : 0.f;
        auto next = [&](DriftPhase p) {
            driftPhase = p;
            driftClock = 0;
            if (p == DriftPhase::RunUp) nextDrift();
        };
        switch (driftPhase) {
            case DriftPhase::RunUp:
                // Off the gas until the slide is over, then back toward the
                // middle at no more than a drift's speed.
                setHandbrake(false);
                setAxis("Horizontal", steer, fromMiddle > 60 ? std::clamp(toMiddle / 0.35f, -1.f, 1.f) : 0.f);
                setAxis("Vertical", throttle, vc->isDrifting ? 0.f : vc->speed < runUp + 8 ? 1.f : 0.2f);
                if (vc->speed > runUp && fromMiddle < 70) next(DriftPhase::Flick);
                break;
            case DriftPhase::Flick:
                setAxis("Vertical", throttle, 1);
                setAxis("Horizontal", steer, 1);
                setHandbrake(true);
                if (driftClock >= pullFor) next(DriftPhase::Hold);
                break;
            case DriftPhase::Hold:
                setHandbrake(false);
                setAxis("Vertical", throttle, 1);
                setAxis("Horizontal", steer, -counter);
                if ((!vc->isDrifting && driftClock > 1) || driftClock > 5 || fromMiddle > 110) next(DriftPhase::RunUp);
                break;
        }
    }

    // --- a career's player: how this one drives unlike the plain bot ---------

    /// The aim wanders a little each frame, back towards true and off again.
    float wanderingAim() {
        if (style.steerNoise <= 0) return 0;
        aimError = 0.95f * aimError + static_cast<float>(dice.between(-1, 1)) * style.steerNoise * 0.3f;
        return std::clamp(aimError, -style.steerNoise, style.steerNoise);
    }
    /// The next drift's run-up, pull and counter-steer, as even as the style keeps them.
    void nextDrift() {
        const double r = style.driftRhythm;
        if (r <= 0) return;
        runUp = static_cast<float>(62 * (1 + r * dice.between(-0.15, 0.15)));
        pullFor = 0.4 * (1 + r * dice.between(-0.5, 0.5));
        counter = static_cast<float>(0.2 * (1 + r * dice.between(-0.5, 0.5)));
    }
    /// Where a player going wide passes a checkpoint: beside it, off the line
    /// from the last mark.
    Vec3 wideOf(Vec3 mark, Vec3 from) {
        Vec3 along = mark - from;
        along.y = 0;
        const float length = glm::length(along);
        if (length < 1e-3f) return mark;
        const Vec3 side = Vec3(along.z, 0, -along.x) / length;
        return mark + side * (dice.chance(0.5) ? kWide : -kWide);
    }

    int prefInt(const char* key) const { return world.prefs().GetInt(key, 0); }
    std::string balances() const {
        return "coins " + std::to_string(prefInt("coins")) + ", gems " + std::to_string(prefInt("gems")) + ", level " +
               std::to_string(prefInt("Level"));
    }

    /// The mission's own markers, in order: its checkpoints, then the finish.
    std::vector<Vec3> missionRoute(const std::string& mission) const {
        std::vector<std::pair<std::string, Vec3>> marks;
        if (const GameObject* m = at(mission))
            for (const Transform* child : m->transform().children()) {
                const std::string& n = child->gameObject().name();
                // A match at position 0 means the name starts with the word, so other children of
                // the mission are passed over.
                if (n.rfind("Checkpoint", 0) == 0) marks.emplace_back(n, child->position());
            }
        // The order comes from comparing the names as text, not from the order of the children.
        std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Vec3> out;
        for (auto& [n, p] : marks) out.push_back(p);
        // With neither checkpoints nor a finish the result is empty, which the driving step treats
        // as a failure.
        if (const GameObject* f = at(mission + "/Finish")) out.push_back(f->transform().position());
        return out;
    }

    bool followMission(const std::string& mission) {
        route = missionRoute(mission);
        waypoint = 0;
        // A player who misses a checkpoint now and then goes wide of it.
        if (style.missCheckpoint > 0 && route.size() > 1) {
            Vec3 from = car() ? car()->transform().position() : route.front();
            for (size_t i = 0; i + 1 < route.size(); ++i) {
                const Vec3 mark = route[i];
                if (dice.chance(style.missCheckpoint)) route[i] = wideOf(mark, from);
                from = mark;
            }
        }
        say("route of " + std::to_string(route.size()) + " waypoints");
        return !route.empty();
    }

    std::vector<Step> steps() {
        std::vector<Step> s;
        s.push_back({"boot to the game menu", [] { return true; }, [this] { return scene("GameMenu"); }, 15});
        s.push_back({"open the car selection", [this] { return press("Canvas/Play"); },
                     [this] { return scene("Select_Player"); }, 15});
        s.push_back({"choose the first car", [this] { return press("Canvas/Play"); },
                     [this] { return scene("Select_Level"); }, 15});
        s.push_back({"choose the missions mode", [this] { return press("Canvas/Modes/Missions"); },
                     [this] { return visible("Canvas/Levels/Panel/0"); }, 5});
        s.push_back({"start level 1", [this] { return press("Canvas/Levels/Panel/0"); },
                     [this] { return scene("Play_Game") && visible("Canvas/Objective/Go"); }, 15});
        s.push_back({"take the car to the start", [this] { return press("Canvas/Objective/Go"); },
                     [this] { return car() != nullptr; }, 5});
        s.push_back({"drive to the finish", [this] { return followMission("Missions/Mission0"); },
                     [this] { return visible("Canvas/WinBanner") || visible("Canvas/WinPanel"); }, 90,
                     [this] { drive(); }});
        s.push_back({"see the success panel",
                     [this] {
                         letGo();
                         return true;
                     },
                     [this] { return visible("Canvas/WinPanel"); }, 10});
        s.push_back({"double the reward", [this] { return press("Canvas/WinPanel/DoubleOffer"); },
                     [this] { return !visible("Canvas/WinPanel/DoubleOffer"); }, 10});
        s.push_back({"go on to the next level", [this] { return press("Canvas/WinPanel/Next"); },
                     [this] { return scene("Play_Game") && visible("Missions/Mission1"); }, 15});
        s.push_back({"pause", [this] { return press("Canvas/Objective/Go") && press("Canvas/Hud/Pause"); },
                     [this] { return visible("Canvas/PausePanel/Menu"); }, 5});
        s.push_back({"back to the game menu", [this] { return press("Canvas/PausePanel/Menu"); },
                     [this] { return scene("GameMenu"); }, 15});
        s.push_back({"open the drift garage", [this] { return press("Canvas/DriftMode"); },
                     [this] { return scene("DriftGarage"); }, 15});
        s.push_back({"look at the cars", [this] { return press("Canvas/Entrance/Play"); },
                     [this] { return visible("Canvas/CarSelect/Select"); }, 5});
        s.push_back({"choose the first drift car", [this] { return press("Canvas/CarSelect/Select"); },
                     [this] { return visible("Canvas/ModeSelect/Single"); }, 5});
        s.push_back({"a single race", [this] { return press("Canvas/ModeSelect/Single"); },
                     [this] { return visible("Canvas/SceneSelect/Race"); }, 5});
        s.push_back({"start the drift race", [this] { return press("Canvas/SceneSelect/Race"); },
                     [this] { return scene("DriftRace") && car() != nullptr; }, 15});
        s.push_back({"drift until the clock runs out",
                     [this] {
                         newRace();
                         return true;
                     },
                     [this] { return raceFinished; }, 200, [this] { drift(); }});
        s.push_back({"see the race's totals",
                     [this] {
                         letGo();
                         say("race totals: TotalPoints " + std::to_string(prefInt("TotalPoints")) + ", Currency " +
                             std::to_string(prefInt("Currency")) + ", BestScores " +
                             world.prefs().GetString("BestScores", ""));
                         return prefInt("TotalPoints") > 0;
                     },
                     [] { return true; }, 1});
        return s;
    }

    /// What the game logged since the last look that belongs in the timeline.
    /// Read from the log, so whatever else listens to it keeps hearing it.
    void readLog() {
        const auto& lines = world.log().lines();
        // A log shorter than the count has been emptied or cut since the last look, so reading
        // starts over from its first line.
        if (seenLines > lines.size()) seenLines = 0;
        for (; seenLines < lines.size(); ++seenLines) {
            const LogLine& line = lines[seenLines];
            if (line.text == "Scene Completed!") raceFinished = true;
            if (line.text.rfind("Loaded scene", 0) == 0 || line.text.rfind("Achievement Unlocked", 0) == 0 ||
                line.text.rfind("Popup", 0) == 0 || line.text == "Scene Completed!")
                say(line.text);
            else if (line.level == LogLevel::Error)
                say("error: " + line.text);
        }
    }

    // Reading the log right after the frame lets a step's condition see a race that finished in
    // that same frame.
    void frame() {
        world.frame();
        readLog();
    }

    void newRace() {
        raceFinished = false;
        driftPhase = DriftPhase::RunUp;
        driftClock = 0;
        runUp = 62, pullFor = 0.4, counter = 0.2f;
        nextDrift();
    }

    /// Frames until `done`, a time out, the game quitting or `stop`.
    bool until(const std::function<bool()>& done, double seconds, const std::function<void()>& each,
               const std::function<bool()>& stop = {}) {
        const double end = world.clocks().realTime + seconds;
        while (!done()) {
            if (world.clocks().realTime >= end || world.device().quitRequested()) return false;
            if (stop && stop()) {
                stopped = true;
                return false;
            }
            if (each) each();
            frame();
        }
        return true;
    }

    bool run(const std::function<bool()>& stop) {
        readLog();
        int number = 0;
        const auto halted = [this] {
            say("stopped before every step happened");
            return false;
        };
        for (Step& step : steps()) {
            ++number;
            // A person sees a screen before pressing on it: one frame first.
            if (stop && stop()) return halted();
            frame();
            say("step " + std::to_string(number) + ": " + step.name);
            if (!step.act()) return fail(step);
            if (!until(step.done, step.timeout, step.beforeFrame, stop)) return stopped ? halted() : fail(step);
            say("done: " + balances());
        }
        say("every step happened");
        return true;
    }

    // Releases the controls so nothing stays held after the run, and returns false for the caller
    // to pass on.
    bool fail(const Step& step) {
        letGo();
        say("FAILED: " + step.name + " (scene " + world.activeSceneName() + ", " + balances() + ")");
        return false;
    }
};

Bot::Bot(World& world, std::ostream& out, BotStyle style) : impl_(std::make_unique<Impl>(world, out, style)) {}
Bot::~Bot() = default;
bool Bot::run(const std::function<bool()>& stop) { return impl_->run(stop); }

bool Bot::until(const std::function<bool()>& done, double seconds, const std::function<void()>& each) {
    return impl_->until(done, seconds, each);
}
bool Bot::press(const std::string& path) { return impl_->press(path); }
bool Bot::shown(const std::string& path) const { return impl_->visible(path); }
bool Bot::inScene(const std::string& name) const { return impl_->scene(name); }
bool Bot::followMission(const std::string& missionPath) { return impl_->followMission(missionPath); }
void Bot::drive() { impl_->drive(); }
void Bot::drift() { impl_->drift(); }
void Bot::letGo() { impl_->letGo(); }
bool Bot::raceOver() const { return impl_->raceFinished; }
void Bot::newRace() { impl_->newRace(); }
void Bot::say(const std::string& text) { impl_->say(text); }

}  // namespace zandori::app
