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

}  // namespace

struct Bot::Impl {
    World& world;
    std::ostream& out;
    std::vector<Vec3> route;
    size_t waypoint = 0;
    float steer = 0, throttle = 0;
    bool handbrake = false;
    bool raceFinished = false;
    double driftClock = 0;
    size_t seenLines = 0;

    Impl(World& w, std::ostream& o) : world(w), out(o) {}

    void say(const std::string& text) {
        std::ostringstream line;
        line << "[" << std::fixed << std::setprecision(1) << std::setw(7) << world.clocks().realTime << " s] " << text;
        out << line.str() << "\n";
    }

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
        if (!b || !o->activeInHierarchy() || !b->Click()) {
            say("could not press " + path);
            return false;
        }
        say("pressed " + path);
        return true;
    }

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
        const float angle = std::atan2(local.x, local.z);
        setAxis("Horizontal", steer, std::clamp(angle / 0.35f, -1.f, 1.f));
        setAxis("Vertical", throttle, std::abs(angle) < 0.8f ? 1.f : 0.4f);
    }

    /// Circles with the throttle held and the wheel a little to one side,
    /// pulling the handbrake for 1.2 s after every 2.5 s of speeding up: the
    /// rear wheels break loose and the car slides through the turn.
    void drift() {
        driftClock += world.realFrameTime();
        setAxis("Vertical", throttle, 1);
        setAxis("Horizontal", steer, 0.4f);
        setHandbrake(std::fmod(driftClock, 3.7) >= 2.5);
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
                if (n.rfind("Checkpoint", 0) == 0) marks.emplace_back(n, child->position());
            }
        std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Vec3> out;
        for (auto& [n, p] : marks) out.push_back(p);
        if (const GameObject* f = at(mission + "/Finish")) out.push_back(f->transform().position());
        return out;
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
        s.push_back({"drive to the finish",
                     [this] {
                         route = missionRoute("Missions/Mission0");
                         waypoint = 0;
                         say("route of " + std::to_string(route.size()) + " waypoints");
                         return !route.empty();
                     },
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
                         raceFinished = false;
                         driftClock = 0;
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

    void frame() {
        world.frame();
        readLog();
    }

    bool stopped(const std::function<bool()>& stop) {
        if (!stop || !stop()) return false;
        say("stopped before every step happened");
        return true;
    }

    bool run(const std::function<bool()>& stop) {
        readLog();
        int number = 0;
        for (Step& step : steps()) {
            ++number;
            // A person sees a screen before pressing on it: one frame first.
            if (stopped(stop)) return false;
            frame();
            say("step " + std::to_string(number) + ": " + step.name);
            if (!step.act()) return fail(step);
            const double until = world.clocks().realTime + step.timeout;
            bool done = false;
            while (!(done = step.done()) && world.clocks().realTime < until && !world.device().quitRequested()) {
                if (stopped(stop)) return false;
                if (step.beforeFrame) step.beforeFrame();
                frame();
            }
            if (!done) return fail(step);
            say("done: " + balances());
        }
        say("every step happened");
        return true;
    }

    bool fail(const Step& step) {
        letGo();
        say("FAILED: " + step.name + " (scene " + world.activeSceneName() + ", " + balances() + ")");
        return false;
    }
};

Bot::Bot(World& world, std::ostream& out) : impl_(std::make_unique<Impl>(world, out)) {}
Bot::~Bot() = default;
bool Bot::run(const std::function<bool()>& stop) { return impl_->run(stop); }

}  // namespace zandori::app
