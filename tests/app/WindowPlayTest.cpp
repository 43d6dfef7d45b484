/*
 * Runs the play, replay and run commands in process against a fake window and checks exit codes,
 * printed text, frames shown and what reaches the save file. The cli helper hands FakeWindow::open
 * to the command line, and the windows made there obey and fill in one static script, so a test
 * sets the script before a call and reads it afterwards. The script outlives each call, so its
 * counts must be cleared before a pump limit is used again. DISPLAY is set for each test and unset
 * by those that want no display. The Pacer tests need no window: they feed made-up clock times to
 * the frame timing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "app/WindowPlay.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;

/// A window that draws nothing: it counts, and closes when told to.
struct FakeWindow : view::View {
    // Orders and records in one: a test sets closeAfterPumps, closeAs and refuse before a run, and
    // the window fills in the rest for the test to read afterwards.
    struct Script {
        int opened = 0, pumps = 0, presents = 0, shots = 0;
        // The number of pumps that still succeed. A negative value means the window never closes
        // by itself.
        int closeAfterPumps = -1;
        view::Closed closeAs = view::Closed::ByPlayer;
        bool refuse = false;
        view::WindowOptions options;
        std::vector<double> shotTimes;  // real time of the world at each screenshot
    };
    // Static because the window is created inside the command under test, which gives the test no
    // pointer to it.
    static Script script;
    view::Closed closed_ = view::Closed::Open;

    bool pump(World&) override {
        ++script.pumps;
        // The comparison comes after the increment, so with closeAfterPumps at 5 the first five
        // pumps return true and the sixth closes the window. A loop that presents after each good
        // pump therefore presents 5 times.
        if (script.closeAfterPumps >= 0 && script.pumps > script.closeAfterPumps) closed_ = script.closeAs;
        return closed_ == view::Closed::Open;
    }
    void present(World&) override { ++script.presents; }
    bool screenshot(World& world, const fs::path& file, std::string&) override {
        ++script.shots;
        script.shotTimes.push_back(world.clocks().realTime);
        // Leaves a real file behind, so that a test can check that the path given on the command
        // line was the one used.
        std::ofstream(file) << "png";
        return true;
    }
    view::Closed closed() const override { return closed_; }
    void setLastWords(std::function<int(view::Closed)>) override {}
    double lastDrawSeconds() const override { return 0; }

    // Stands in for the real window factory. The attempt and its options are recorded before the
    // refusal, so a refused window still counts as opened.
    static std::unique_ptr<view::View> open(const view::WindowOptions& options, std::string& error) {
        ++script.opened;
        script.options = options;
        if (script.refuse) {
            error = "no OpenGL 3.3";
            return nullptr;
        }
        return std::make_unique<FakeWindow>();
    }
};
FakeWindow::Script FakeWindow::script;

// Keeps a value in the store without flushing it: only the end of the run saves it.
struct Scorer : Component {
    void Start() override { world().prefs().SetInt("score", 7); }
    // Without fields to reflect, the scene written in SetUp needs to give nothing but the
    // component's type.
    static void reflect(Reflect<Scorer>&) {}
};

// Gives each test a content folder with one scene, whose component stores a score of 7, and a save
// file inside the same folder. A score read back afterwards shows that the run got as far as
// saving.
class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        FakeWindow::script = {};
        // Copied into a string at once, because the pointer from getenv need not stay valid after
        // the setenv below. An unset variable leaves display_ empty, which TearDown tells apart
        // from a set one.
        if (const char* d = std::getenv("DISPLAY")) display_ = d;
        setenv("DISPLAY", ":42", 1);
        unsetenv("WAYLAND_DISPLAY");
        // The registry is a single instance shared by the whole process, while SetUp runs before
        // each test, so the type is added only the first time.
        if (!TypeRegistry::instance().find("WindowTestScorer")) TypeRegistry::instance().add<Scorer>("WindowTestScorer");
        dir.buildList({"Start"});
        dir.scene("Start", R"({"objects": [{"name": "S", "components": [{"type": "WindowTestScorer"}]}]})");
    }
    // The environment belongs to the process, so a DISPLAY left at the test's value would be seen
    // by later tests.
    void TearDown() override {
        if (display_)
            setenv("DISPLAY", display_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    // Replaces out and err on each call, so checks on them must come before the next call.
    int cli(std::vector<std::string> args) {
        auto o = testing::captured(std::move(args), &FakeWindow::open);
        out = std::move(o.out);
        err = std::move(o.err);
        return o.code;
    }
    // Builds a play command line bound to this test's content and save file, with the extra
    // options at the end.
    std::vector<std::string> play(std::vector<std::string> more) {
        std::vector<std::string> a{"play", "--content", dir.path().string(), "--save", save()};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    std::string save() const { return (dir.path() / "save.db").string(); }
    // Reads the score through the command line's own save command, in a second run that sees only
    // what the first one wrote to disk. The printed line keeps its newline, hence "7\n".
    // GoogleTest allows one stdout capture at a time, so this must not be called while another is
    // open.
    std::string savedScore() {
        ::testing::internal::CaptureStdout();
        std::vector<std::string> args{"zandori", "save", "get", "score", "--save", save()};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must neither change nor go away
        // before runCli returns.
        for (auto& a : args) argv.push_back(a.data());
        runCli(static_cast<int>(argv.size()), argv.data());
        return ::testing::internal::GetCapturedStdout();
    }
    game::testing::ContentDir dir;
    std::string out, err;
    std::optional<std::string> display_;
};

// Two simulated seconds at 60 frames each make 120 presents, and the single screenshot must come
// after the last of them, when the world's clock reads 2.
TEST_F(WindowPlay, AScreenshotShowsTheEndOfThatManySimulatedSeconds) {
    const std::string png = (dir.path() / "shot.png").string();
    EXPECT_EQ(cli(play({"--screenshot", png, "--seconds", "2", "--width", "800", "--height", "600"})), 0) << err;
    EXPECT_EQ(FakeWindow::script.opened, 1);
    EXPECT_EQ(FakeWindow::script.options.width, 800);
    EXPECT_FALSE(FakeWindow::script.options.vsync) << "simulated time does not wait for the display";
    EXPECT_EQ(FakeWindow::script.presents, 120) << "every simulated frame is shown";
    ASSERT_EQ(FakeWindow::script.shotTimes.size(), 1u);
    EXPECT_NEAR(FakeWindow::script.shotTimes[0], 2, 1e-6);
    EXPECT_TRUE(fs::exists(png));
    EXPECT_NE(out.find("played 2 s of simulated time (120 frames)"), std::string::npos) << out;
    EXPECT_EQ(savedScore(), "7\n");
}

// The first run has a display but is told not to use it; the later ones have none. Only a request
// that cannot be met without a window, the screenshot, turns the missing display into exit code 1.
TEST_F(WindowPlay, WithoutADisplayOrWithHeadlessPlayRunsAsItAlwaysDid) {
    EXPECT_EQ(cli(play({"--headless", "--seconds", "1"})), 0);
    EXPECT_EQ(FakeWindow::script.opened, 0);
    EXPECT_NE(out.find("played 1 s of simulated time (60 frames)"), std::string::npos) << out;
    unsetenv("DISPLAY");
    EXPECT_EQ(cli(play({"--seconds", "1"})), 0);
    EXPECT_EQ(FakeWindow::script.opened, 0);
    EXPECT_EQ(err, "") << "no display is the ordinary headless run, not a complaint";
    EXPECT_EQ(cli(play({"--screenshot", "x.png", "--seconds", "1"})), 1);
    EXPECT_NE(err.find("--screenshot needs a window: no display"), std::string::npos) << err;
}

// The refusal stays in force for both runs: the first falls back to headless play with a message,
// while the second has nothing to take its picture from and exits with 1.
TEST_F(WindowPlay, AWindowThatCannotOpenLeavesTheGameHeadlessButAScreenshotFails) {
    FakeWindow::script.refuse = true;
    EXPECT_EQ(cli(play({"--seconds", "1"})), 0);
    EXPECT_NE(err.find("no OpenGL 3.3; playing headless"), std::string::npos) << err;
    EXPECT_NE(out.find("played 1 s of simulated time (60 frames)"), std::string::npos) << out;
    EXPECT_EQ(cli(play({"--screenshot", (dir.path() / "s.png").string()})), 1);
    EXPECT_NE(err.find("--screenshot needs a window: no OpenGL 3.3"), std::string::npos) << err;
}

TEST_F(WindowPlay, EveryWayAWindowEndsSavesTheGame) {
    struct Case {
        view::Closed how;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {view::Closed::ByPlayer, 0, ""},
        {view::Closed::ContextLost, 1, "the graphics context was lost; the game is saved"},
        {view::Closed::DisplayLost, 1, "the display went away; the game is saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The previous case saved the same score, so without this a run that saved nothing would
        // still read back 7.
        fs::remove(save());
        // Clears the pump count too. Left at 6 from the case before, it would close the next
        // window on its first pump, before any present.
        FakeWindow::script = {};
        FakeWindow::script.closeAfterPumps = 5;
        FakeWindow::script.closeAs = c.how;
        // Real time, until the window goes: it goes after a few frames.
        EXPECT_EQ(cli(play({})), c.code) << err;
        EXPECT_EQ(FakeWindow::script.presents, 5);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(savedScore(), "7\n");
    }
}

// With --record the options carry a fixed game screen of 1920 by 1080; without it they carry none.
// Both windows close on the fourth pump, because play without --seconds goes on until its window
// does.
TEST_F(WindowPlay, ARecordedRunKeepsTheScreenItsReplayWillHave) {
    FakeWindow::script.closeAfterPumps = 3;
    EXPECT_EQ(cli(play({"--record", (dir.path() / "run.rec").string()})), 0) << err;
    ASSERT_TRUE(FakeWindow::script.options.gameScreen);
    EXPECT_EQ(*FakeWindow::script.options.gameScreen, Vec2(1920, 1080));
    FakeWindow::script = {};
    FakeWindow::script.closeAfterPumps = 3;
    EXPECT_EQ(cli(play({})), 0) << err;
    EXPECT_FALSE(FakeWindow::script.options.gameScreen) << "unrecorded play lays out on the window's own size";
}

TEST_F(WindowPlay, AReplayIsShownInAWindowAtTheRecordedPaceAndStillChecks) {
    const std::string rec = (dir.path() / "run.rec").string();
    EXPECT_EQ(cli(play({"--headless", "--seconds", "0.5", "--record", rec})), 0) << err;
    // Taken after the headless recording, so that only the replay is timed. Its 30 frames at 60 a
    // second should last 0.5 s, and the lower bound of 0.45 leaves a little room.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(cli({"replay", rec, "--check", "--content", dir.path().string(), "--width", "640"}), 0) << out << err;
    // Shown as it was played: half a second of the run takes half a second.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 0.45);
    EXPECT_EQ(FakeWindow::script.opened, 1);
    EXPECT_EQ(FakeWindow::script.presents, 30) << "every recorded frame is shown";
    EXPECT_EQ(FakeWindow::script.options.width, 640);
    EXPECT_FALSE(FakeWindow::script.options.takesInput) << "the viewer's keys are not the recorded run's";
    ASSERT_TRUE(FakeWindow::script.options.gameScreen);
    EXPECT_EQ(*FakeWindow::script.options.gameScreen, Vec2(1920, 1080));
    EXPECT_NE(out.find("the final state matches the recording"), std::string::npos) << out;

    // --headless, or no display: as fast as it runs, no window.
    FakeWindow::script = {};
    EXPECT_EQ(cli({"replay", rec, "--check", "--headless", "--content", dir.path().string()}), 0) << out << err;
    unsetenv("DISPLAY");
    EXPECT_EQ(cli({"replay", rec, "--check", "--content", dir.path().string()}), 0) << out << err;
    EXPECT_EQ(FakeWindow::script.opened, 0);
    EXPECT_EQ(err, "");
    // The display is back, so the missing recording is the only reason left for no window to open.
    setenv("DISPLAY", ":42", 1);
    // A recording that cannot be replayed opens no window.
    EXPECT_EQ(cli({"replay", (dir.path() / "none.rec").string(), "--content", dir.path().string()}), 2);
    EXPECT_EQ(FakeWindow::script.opened, 0);
}

// The recording has 2 s, or 120 frames, and the window closes on its fifth pump, so the replay
// stops after frame 4. That is a normal end for a plain replay, but a failure with --check or when
// the context was lost. A window that never opens is different: the replay runs headless to its
// end and can still be compared.
TEST_F(WindowPlay, AReplayWhoseWindowClosesStopsThereAndHasNothingToCompare) {
    const std::string rec = (dir.path() / "run.rec").string();
    EXPECT_EQ(cli(play({"--headless", "--seconds", "2", "--record", rec})), 0) << err;
    FakeWindow::script.closeAfterPumps = 4;
    EXPECT_EQ(cli({"replay", rec, "--content", dir.path().string()}), 0) << out << err;
    EXPECT_NE(out.find("the replay stopped at frame 4 of 120: the window was closed"), std::string::npos) << out;
    FakeWindow::script = {};
    FakeWindow::script.closeAfterPumps = 4;
    EXPECT_EQ(cli({"replay", rec, "--check", "--content", dir.path().string()}), 1) << out << err;
    EXPECT_NE(out.find("nothing to compare with"), std::string::npos) << out;
    FakeWindow::script = {};
    FakeWindow::script.closeAfterPumps = 4;
    FakeWindow::script.closeAs = view::Closed::ContextLost;
    EXPECT_EQ(cli({"replay", rec, "--content", dir.path().string()}), 1) << out << err;
    EXPECT_NE(out.find("the graphics context was lost"), std::string::npos) << out;
    FakeWindow::script = {};
    FakeWindow::script.refuse = true;
    EXPECT_EQ(cli({"replay", rec, "--check", "--content", dir.path().string()}), 0) << out << err;
    EXPECT_NE(err.find("no OpenGL 3.3; replaying headless"), std::string::npos) << err;
}

TEST_F(WindowPlay, RunInAWindowShowsEveryFrameAndTakesScreenshots) {
    const std::string script = (dir.path() / "s.zs").string();
    const std::string png = (dir.path() / "shots" / "start.png").string();
    std::ofstream(script) << "load Start\nframes 3\nscreenshot " << png << "\nexpect scene Start\n";
    EXPECT_EQ(cli({"run", "--window", "--content", dir.path().string(), script}), 0) << out;
    EXPECT_FALSE(FakeWindow::script.options.takesInput) << "nobody's mouse changes what a script does";
    ASSERT_TRUE(FakeWindow::script.options.gameScreen);
    EXPECT_EQ(*FakeWindow::script.options.gameScreen, Vec2(1920, 1080));
    EXPECT_GE(FakeWindow::script.presents, 3);
    EXPECT_EQ(FakeWindow::script.shots, 1);

    // Headless, the line is an error that names it; the rest of the file runs.
    EXPECT_EQ(cli({"run", "--content", dir.path().string(), script}), 1);
    EXPECT_NE(out.find("ERROR " + script + ":3: screenshot needs a window"), std::string::npos) << out;
    EXPECT_NE(out.find("ok " + script + ":4"), std::string::npos) << out;

    // A window closed under a script stops the run.
    FakeWindow::script = {};
    // The third pump closes the window, so the script must end before its fourth line can report
    // ok.
    FakeWindow::script.closeAfterPumps = 2;
    EXPECT_EQ(cli({"run", "--window", "--content", dir.path().string(), script}), 1);
    EXPECT_NE(out.find("the window was closed"), std::string::npos) << out;
    EXPECT_EQ(out.find("ok " + script + ":4"), std::string::npos) << out;

    unsetenv("DISPLAY");
    EXPECT_EQ(cli({"run", "--window", "--content", dir.path().string(), script}), 1);
    EXPECT_NE(err.find("run --window needs a window: no display"), std::string::npos) << err;
}

// next takes a rate and the time a frame ended, and gives the time to wake, or nothing when there
// is no wait. One Pacer is used throughout, so each expected value depends on the calls before it.
TEST(Pacer, KeepsTheBeatWhateverEachFrameSpendsOutsideTheWait) {
    using namespace std::chrono;
    using T = Pacer::Clock::time_point;
    const T t0{};
    // Turns fractional milliseconds into a clock time. The cast cuts to whole clock ticks, which
    // is why near accepts a difference below a thousandth of a millisecond.
    const auto ms = [&](double m) { return t0 + duration_cast<Pacer::Clock::duration>(duration<double, std::milli>(m)); };
    const auto near = [](std::optional<T> got, T want) {
        return got && std::abs(duration<double, std::milli>(*got - want).count()) < 1e-3;
    };
    Pacer p;
    EXPECT_TRUE(near(p.next(60, ms(0)), ms(1000.0 / 60))) << "the beat starts with the first frame";
    // A frame that ends late but within the period (a slow wake-up, events
    // taken before the frame) is made up from the next wait: the beat holds.
    EXPECT_TRUE(near(p.next(60, ms(20)), ms(2000.0 / 60)));
    EXPECT_TRUE(near(p.next(60, ms(34)), ms(3000.0 / 60)));
    // Past its due time by less than a period: the next frame starts at once,
    // and the one after is back on the beat.
    EXPECT_FALSE(p.next(60, ms(70)).has_value());
    // The beat due at 66.7 ms was missed at 70, yet the next wake-up is 83.3, the fifth multiple
    // of the period, and not 70 plus a period.
    EXPECT_TRUE(near(p.next(60, ms(75)), ms(5000.0 / 60)));
    // A stall of many periods starts the beat again: no burst of frames after it.
    EXPECT_FALSE(p.next(60, ms(500)).has_value());
    // The beat now counts from the stall at 500 ms, not from this call at 505, so the wake-up is
    // at 516.7.
    EXPECT_TRUE(near(p.next(60, ms(505)), ms(500 + 1000.0 / 60)));
    // No rate: no waiting; a new rate starts a beat of its own.
    EXPECT_FALSE(p.next(0, ms(510)).has_value());
    EXPECT_TRUE(near(p.next(30, ms(520)), ms(520 + 1000.0 / 30)));
    // A rate of 0.01 would mean a period of 100 s; the wait is cut to 1000 ms, from 600 to 1600.
    EXPECT_TRUE(near(p.next(0.01, ms(600)), ms(1600))) << "a second at most";
}

// Simulates ten seconds without sleeping, by moving now forward by hand. The wake-ups are late by
// 0.63 ms on average; if that added up, each period would grow from 16.7 to 17.3 ms and only about
// 578 frames would fit instead of 600.
TEST(Pacer, HoldsSixtyFramesASecondWhenFramesCostFiveMillisecondsAndWakeUpsComeLate) {
    using namespace std::chrono;
    Pacer p;
    Pacer::Clock::time_point now{};
    const auto start = now;
    int frames = 0;
    while (now - start < seconds(10)) {
        now += milliseconds(5);  // the frame
        ++frames;
        // Every third wake-up is 1.5 ms late and the others 0.2 ms. Even the worst case plus the 5
        // ms frame stays within one period, so the beat can always be caught up.
        if (auto wake = p.next(60, now)) now = *wake + microseconds(frames % 3 == 0 ? 1500 : 200);  // late wake-ups
    }
    EXPECT_NEAR(frames, 600, 1);
}

}  // namespace
}  // namespace zandori::app
