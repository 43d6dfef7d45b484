// The window's screenshots of the shipped game, checked for what they show:
// the colours of the widgets and the car where the screen puts them. Needs a
// display (scripts/test-window.sh runs these on a virtual one); without one
// every test is skipped.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // RGB rows from the top
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

Picture load(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.pixels.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

/// A region as fractions of the picture (x, y from the top-left, width, height),
/// so the checks hold at any window size.
struct Region {
    float x, y, w, h;
};

template <class Pred>
double share(const Picture& p, Region r, Pred pred) {
    const int x0 = static_cast<int>(r.x * static_cast<float>(p.width)), y0 = static_cast<int>(r.y * static_cast<float>(p.height));
    const int x1 = static_cast<int>((r.x + r.w) * static_cast<float>(p.width));
    const int y1 = static_cast<int>((r.y + r.h) * static_cast<float>(p.height));
    long hits = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            ++all;
            hits += pred(p.at(x, y));
        }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

/// Within `tol` of a colour given 0..1 as in the scenes.
auto near(float r, float g, float b, int tol = 40) {
    return [=](Rgb c) {
        const double dr = c.r - r * 255, dg = c.g - g * 255, db = c.b - b * 255;
        return std::sqrt(dr * dr + dg * dg + db * db) <= tol;
    };
}

/// The same paint however it is lit: hue within `degrees`, clearly coloured.
auto paint(float r, float g, float b, double degrees = 14) {
    const auto hueOf = [](double r, double g, double b, double& sat, double& val) {
        const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
        val = mx;
        sat = mx > 0 ? (mx - mn) / mx : 0;
        if (mx == mn) return 0.0;
        double h = mx == r ? (g - b) / (mx - mn) : mx == g ? 2 + (b - r) / (mx - mn) : 4 + (r - g) / (mx - mn);
        h *= 60;
        return h < 0 ? h + 360 : h;
    };
    double s0, v0;
    const double want = hueOf(r, g, b, s0, v0);
    return [=](Rgb c) {
        double s, v;
        const double h = hueOf(c.r / 255.0, c.g / 255.0, c.b / 255.0, s, v);
        const double d = std::min(std::abs(h - want), 360 - std::abs(h - want));
        return s > 0.5 && v > 0.18 && d <= degrees;
    };
}

/// How many different colours the picture holds, in steps of 16 per channel.
size_t colours(const Picture& p) {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < p.pixels.size(); i += 3)
        seen.insert((p.pixels[i] >> 4) << 8 | (p.pixels[i + 1] >> 4) << 4 | (p.pixels[i + 2] >> 4));
    return seen.size();
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run scripts/test-window.sh";
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("zandori-screens-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_, ec);
    }
    /// Runs a script of this folder in a window; the log of the run on failure.
    void runScript(const std::string& name) {
        const fs::path script = fs::path(ZANDORI_TESTS_DIR) / "window" / name;
        // Under AddressSanitizer the sound bus and the GL driver leave allocations
        // it cannot name at exit; memory errors are still caught, leaks are not asked.
        const std::string cmd = "cd '" + dir_.string() + "' && ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" ZANDORI_BIN
                                "' run --window --content '" +
                                ZANDORI_ASSETS_DIR "' '" + script.string() + "' > run.log 2>&1";
        const int code = std::system(cmd.c_str());
        std::ifstream log(dir_ / "run.log");
        std::stringstream text;
        text << log.rdbuf();
        ASSERT_EQ(code, 0) << text.str();
    }
    Picture shot(const std::string& name) {
        Picture p = load(dir_ / name);
        EXPECT_EQ(p.width, 1280) << name;
        EXPECT_EQ(p.height, 720) << name;
        return p;
    }
    fs::path dir_;
};

TEST_F(Screens, TheGameMenuShowsItsTitleButtonsAndBalances) {
    ASSERT_NO_FATAL_FAILURE(runScript("menu.zs"));
    const Picture p = shot("menu.png");
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_GT(colours(p), 40u) << "a drawn screen, not a blank one";
    // The dark backdrop fills the corners the widgets leave free.
    EXPECT_GT(share(p, {0.02f, 0.2f, 0.1f, 0.3f}, near(0.06f, 0.08f, 0.14f, 20)), 0.9);
    // The title in gold across the top middle.
    EXPECT_GT(share(p, {0.33f, 0.0f, 0.34f, 0.13f}, near(1, 0.82f, 0.2f, 60)), 0.12);
    // Play: a big green button in the middle, its white label on it.
    const Region play{0.36f, 0.38f, 0.28f, 0.12f};
    EXPECT_GT(share(p, play, near(0.16f, 0.62f, 0.3f, 40)), 0.55);
    EXPECT_GT(share(p, play, near(1, 1, 1, 60)), 0.04);
    // Quit, red, at the right end of the row of buttons.
    EXPECT_GT(share(p, {0.79f, 0.58f, 0.13f, 0.07f}, near(0.78f, 0.22f, 0.2f, 40)), 0.5);
    // The offers along the bottom, purple.
    EXPECT_GT(share(p, {0.04f, 0.82f, 0.92f, 0.08f}, near(0.45f, 0.25f, 0.75f, 40)), 0.4);
    // The coin balance, gold on dark, top right.
    EXPECT_GT(share(p, {0.7f, 0.03f, 0.28f, 0.09f}, near(1, 0.82f, 0.2f, 60)), 0.005);
}

TEST_F(Screens, TheCarSelectionShowsTheCarInTheColourBoughtForIt) {
    ASSERT_NO_FATAL_FAILURE(runScript("garage.zs"));
    const Picture garage = shot("garage.png");
    ASSERT_FALSE(garage.pixels.empty());
    const Region car{0.25f, 0.4f, 0.45f, 0.45f};
    const auto orange = paint(0.9f, 0.45f, 0.05f);
    const auto red = paint(0.85f, 0.1f, 0.1f, 8);
    EXPECT_GT(share(garage, car, orange), 0.08) << "the car, painted";
    EXPECT_LT(share(garage, car, red), 0.01) << "no trace of its first paint";
    // The garage's palette down the right side, under the balance: the purple and cyan swatches.
    const Region palette{0.72f, 0.35f, 0.27f, 0.5f};
    EXPECT_GT(share(garage, palette, near(0.5f, 0.1f, 0.7f, 40)), 0.03);
    EXPECT_GT(share(garage, palette, near(0.1f, 0.8f, 0.9f, 40)), 0.03);

    const Picture selection = shot("selection.png");
    ASSERT_FALSE(selection.pixels.empty());
    EXPECT_GT(colours(selection), 40u);
    EXPECT_GT(share(selection, {0.38f, 0.38f, 0.24f, 0.25f}, orange), 0.2) << "back on the car screen, still orange";
    EXPECT_GT(share(selection, {0.76f, 0.83f, 0.22f, 0.13f}, near(0.16f, 0.62f, 0.3f, 40)), 0.5) << "Play";
    EXPECT_GT(share(selection, {0.0f, 0.6f, 1.0f, 0.4f}, near(0.32f, 0.34f, 0.38f, 60)), 0.15) << "the floor";
}

TEST_F(Screens, TheLevelListShowsItsTitleTheOpenLevelAndTheLockedOnes) {
    ASSERT_NO_FATAL_FAILURE(runScript("levels.zs"));
    const Picture p = shot("levels.png");
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_GT(colours(p), 20u);
    // The title in gold, clear of the top edge: its first rows are the backdrop.
    EXPECT_GT(share(p, {0.33f, 0.05f, 0.34f, 0.08f}, near(1, 0.82f, 0.2f, 60)), 0.1) << "the title";
    EXPECT_LT(share(p, {0.33f, 0.0f, 0.34f, 0.02f}, near(1, 0.82f, 0.2f, 60)), 0.01) << "off the edge";
    // Level 1 open in green; level 2 beside it locked, dark; Back, red, top left.
    EXPECT_GT(share(p, {0.13f, 0.33f, 0.11f, 0.14f}, near(0.16f, 0.62f, 0.3f, 40)), 0.5) << "level 1";
    EXPECT_LT(share(p, {0.29f, 0.33f, 0.11f, 0.14f}, near(0.16f, 0.62f, 0.3f, 40)), 0.05) << "level 2 locked";
    EXPECT_GT(share(p, {0.02f, 0.03f, 0.1f, 0.08f}, near(0.78f, 0.22f, 0.2f, 40)), 0.5) << "Back";
    // The modes behind the list do not show through it.
    EXPECT_LT(share(p, {0.07f, 0.35f, 0.2f, 0.22f}, near(0.16f, 0.42f, 0.78f, 30)), 0.01) << "no mode button";
}

TEST_F(Screens, ARunningMissionShowsTheRoadTheCarAndTheHud) {
    ASSERT_NO_FATAL_FAILURE(runScript("mission.zs"));
    const Picture p = shot("mission.png");
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_GT(colours(p), 40u);
    // Sky above the horizon, grass on both sides, the road ahead.
    EXPECT_GT(share(p, {0.15f, 0.22f, 0.7f, 0.08f}, near(0.55f, 0.72f, 0.9f, 50)), 0.5) << "sky";
    EXPECT_GT(share(p, {0.0f, 0.42f, 0.12f, 0.1f}, near(0.33f, 0.56f, 0.27f, 80)), 0.5) << "grass";
    EXPECT_GT(share(p, {0.35f, 0.8f, 0.3f, 0.15f}, near(0.23f, 0.23f, 0.25f, 50)), 0.3) << "road";
    // The player's red car in the lower middle.
    EXPECT_GT(share(p, {0.4f, 0.45f, 0.2f, 0.35f}, paint(0.85f, 0.1f, 0.1f)), 0.2) << "the car";
    // The HUD: the countdown's white digits in its box, the pause button's blue face.
    EXPECT_GT(share(p, {0.42f, 0.03f, 0.16f, 0.09f}, near(1, 1, 1, 50)), 0.05) << "the timer";
    EXPECT_GT(share(p, {0.02f, 0.03f, 0.1f, 0.08f}, near(0.16f, 0.42f, 0.78f, 50)), 0.4) << "Pause";
}

TEST_F(Screens, TheDriftGarageShowsTheCarItsStatisticsItsButtonsAndItsModifications) {
    ASSERT_NO_FATAL_FAILURE(runScript("drift_garage.zs"));
    const Picture p = shot("drift_garage.png");
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_GT(colours(p), 40u);
    // The free car, red, on the turntable between the arrows.
    const Region car{0.36f, 0.42f, 0.26f, 0.25f};
    EXPECT_GT(share(p, car, paint(0.85f, 0.1f, 0.1f)), 0.15) << "the red car";
    // Its statistics down the left: the speed, handling and brake bars in their colours.
    EXPECT_GT(share(p, {0.03f, 0.41f, 0.2f, 0.05f}, near(0.92f, 0.36f, 0.22f)), 0.02) << "speed";
    EXPECT_GT(share(p, {0.03f, 0.53f, 0.2f, 0.05f}, near(0.22f, 0.66f, 0.92f)), 0.02) << "handling";
    EXPECT_GT(share(p, {0.03f, 0.65f, 0.2f, 0.05f}, near(0.32f, 0.8f, 0.36f)), 0.02) << "brake";
    // The heading and the balance in gold; the car is owned: Select, green, bottom right.
    EXPECT_GT(share(p, {0.03f, 0.04f, 0.35f, 0.07f}, near(1, 0.82f, 0.2f, 60)), 0.1) << "the heading";
    EXPECT_GT(share(p, {0.85f, 0.04f, 0.12f, 0.07f}, near(1, 0.82f, 0.2f, 60)), 0.05) << "the coins";
    EXPECT_GT(share(p, {0.75f, 0.83f, 0.22f, 0.1f}, near(0.16f, 0.62f, 0.3f)), 0.5) << "Select";

    const Picture next = shot("drift_garage_next.png");
    ASSERT_FALSE(next.pixels.empty());
    EXPECT_GT(share(next, car, paint(0.1f, 0.35f, 0.85f)), 0.15) << "the next car, blue";
    EXPECT_LT(share(next, car, paint(0.85f, 0.1f, 0.1f, 8)), 0.01) << "the red car is put away";
    EXPECT_GT(share(next, {0.75f, 0.83f, 0.22f, 0.1f}, near(0.93f, 0.52f, 0.1f)), 0.5) << "Buy, orange";
    EXPECT_LT(share(next, {0.775f, 0.22f, 0.055f, 0.05f}, near(0.16f, 0.42f, 0.78f, 50)), 0.05)
        << "no modification panel on a car not owned";

    // The modification panel on the right: its tabs, the paints in their own
    // colours, and the car in the yellow one bought.
    const Picture paints = shot("drift_garage_paint.png");
    ASSERT_FALSE(paints.pixels.empty());
    EXPECT_GT(share(p, {0.775f, 0.22f, 0.055f, 0.05f}, near(0.16f, 0.42f, 0.78f, 50)), 0.4) << "the Paint tab";
    EXPECT_GT(share(paints, {0.778f, 0.31f, 0.055f, 0.05f}, near(0.85f, 0.1f, 0.1f)), 0.6) << "the red paint";
    EXPECT_GT(share(paints, {0.915f, 0.31f, 0.055f, 0.05f}, near(0.95f, 0.78f, 0.1f)), 0.6) << "the yellow paint";
    EXPECT_GT(share(paints, {0.778f, 0.5f, 0.055f, 0.05f}, near(0.1f, 0.62f, 0.28f)), 0.6) << "the green paint";
    EXPECT_GT(share(paints, car, paint(0.95f, 0.78f, 0.1f)), 0.15) << "the car, painted yellow";
    EXPECT_LT(share(paints, car, paint(0.85f, 0.1f, 0.1f, 8)), 0.01) << "no longer red";

    const Picture upgrades = shot("drift_garage_upgrades.png");
    ASSERT_FALSE(upgrades.pixels.empty());
    EXPECT_GT(share(upgrades, {0.9f, 0.305f, 0.06f, 0.02f}, near(0.16f, 0.62f, 0.3f)), 0.6) << "an Upgrade button";
    EXPECT_LT(share(upgrades, {0.915f, 0.31f, 0.055f, 0.05f}, near(0.95f, 0.78f, 0.1f)), 0.05)
        << "the paints are put away";
}

TEST_F(Screens, ADriftRaceShowsTheArenaTheCarTheHudTheControlsAndAtTheFinishItsResults) {
    ASSERT_NO_FATAL_FAILURE(runScript("drift_race.zs"));
    const Picture p = shot("drift_race.png");
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_GT(colours(p), 40u);
    EXPECT_GT(share(p, {0.16f, 0.03f, 0.18f, 0.2f}, near(0.55f, 0.72f, 0.9f, 50)), 0.6) << "sky";
    EXPECT_GT(share(p, {0.05f, 0.6f, 0.4f, 0.3f}, near(0.24f, 0.25f, 0.27f, 50)), 0.5) << "the arena's asphalt";
    EXPECT_GT(share(p, {0.4f, 0.5f, 0.2f, 0.3f}, paint(0.85f, 0.1f, 0.1f)), 0.2) << "the car";
    // Pause, restart and quit down the left; the points and the multiplier across the top.
    EXPECT_GT(share(p, {0.02f, 0.035f, 0.11f, 0.06f}, near(0.16f, 0.42f, 0.78f, 50)), 0.5) << "Pause";
    EXPECT_GT(share(p, {0.02f, 0.135f, 0.11f, 0.06f}, near(0.93f, 0.52f, 0.1f, 50)), 0.5) << "Restart";
    EXPECT_GT(share(p, {0.02f, 0.235f, 0.11f, 0.06f}, near(0.78f, 0.22f, 0.2f, 50)), 0.5) << "Quit";
    EXPECT_GT(share(p, {0.37f, 0.03f, 0.26f, 0.1f}, near(1, 0.82f, 0.2f, 60)), 0.01) << "the total points";
    EXPECT_GT(share(p, {0.55f, 0.19f, 0.07f, 0.06f}, near(0.93f, 0.52f, 0.1f, 50)), 0.5) << "the multiplier";
    // The frame rate: white digits a tenth of the screen tall in the strip
    // along the bottom, under the steering buttons.
    EXPECT_GT(share(p, {0.0f, 0.9f, 0.3f, 0.1f}, near(1, 1, 1, 60)), 0.1) << "the frame rate";
    // The phone's controls, see-through over the asphalt: the gas, brake and
    // handbrake bottom right, the steering buttons bottom left.
    EXPECT_GT(share(p, {0.885f, 0.75f, 0.08f, 0.04f}, near(0.26f, 0.51f, 0.28f, 40)), 0.6) << "the gas pedal";
    EXPECT_GT(share(p, {0.78f, 0.82f, 0.075f, 0.04f}, near(0.51f, 0.27f, 0.28f, 40)), 0.6) << "the brake pedal";
    EXPECT_GT(share(p, {0.885f, 0.607f, 0.08f, 0.025f}, near(0.58f, 0.42f, 0.22f, 40)), 0.6) << "the handbrake";
    EXPECT_GT(share(p, {0.025f, 0.725f, 0.08f, 0.03f}, near(0.51f, 0.51f, 0.53f, 35)), 0.6) << "steer left";
    EXPECT_GT(share(p, {0.13f, 0.725f, 0.08f, 0.03f}, near(0.51f, 0.51f, 0.53f, 35)), 0.6) << "steer right";
    // The clock under the coins: white digits on its dark box.
    EXPECT_GT(share(p, {0.86f, 0.195f, 0.1f, 0.065f}, near(1, 1, 1, 40)), 0.04) << "the clock";
    EXPECT_LT(share(p, {0.3f, 0.307f, 0.4f, 0.016f}, near(1, 0.82f, 0.2f, 60)), 0.05) << "no results yet";

    // The finish: the results panel in the middle, gold along its top, the
    // restart and quit buttons still there beside it.
    const Picture end = shot("drift_race_end.png");
    ASSERT_FALSE(end.pixels.empty());
    EXPECT_GT(share(end, {0.3f, 0.309f, 0.4f, 0.012f}, near(1, 0.82f, 0.2f, 60)), 0.8) << "the panel's band";
    EXPECT_GT(share(end, {0.3f, 0.34f, 0.4f, 0.06f}, near(1, 0.82f, 0.2f, 60)), 0.05) << "its heading";
    EXPECT_GT(share(end, {0.28f, 0.7f, 0.44f, 0.05f}, near(0.07f, 0.09f, 0.15f, 45)), 0.6) << "its dark face";
    EXPECT_GT(share(end, {0.52f, 0.5f, 0.18f, 0.2f}, near(1, 1, 1, 40)), 0.008) << "the best scores";
    EXPECT_GT(share(end, {0.02f, 0.135f, 0.11f, 0.06f}, near(0.93f, 0.52f, 0.1f, 50)), 0.5) << "Restart";
    EXPECT_GT(share(end, {0.02f, 0.235f, 0.11f, 0.06f}, near(0.78f, 0.22f, 0.2f, 50)), 0.5) << "Quit";
}

// A screenshot that does not fit on the disk (a file-size limit stands in for a full
// one) fails the run with a message, and leaves no cut picture that looks like a whole.
TEST_F(Screens, AScreenshotThatCannotBeWrittenWholeFailsThePlayAndLeavesNoFile) {
    // ulimit -f counts blocks of 512 bytes in sh: 40 KB, a third of the picture.
    const std::string cmd = "cd '" + dir_.string() + "' && ulimit -f 80 && ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" '" ZANDORI_BIN
                            "' play --screenshot shot.png --seconds 0.5 --width 1920 --height 1080 --save save.db"
                            " --content '" ZANDORI_ASSETS_DIR "' > run.log 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream log(dir_ / "run.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text.str();
    EXPECT_NE(text.str().find("zandori: cannot write shot.png: file too large"), std::string::npos) << text.str();
    EXPECT_FALSE(fs::exists(dir_ / "shot.png"));
    EXPECT_FALSE(fs::exists(dir_ / "shot.png.part"));
}

}  // namespace
