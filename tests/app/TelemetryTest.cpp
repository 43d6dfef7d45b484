// The telemetry of a replayed bot run holds what the run itself did, and its
// plot is a well-formed SVG with the panels a reader looks for.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <cctype>
#include <cstring>
#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "app/Bot.hpp"
#include "app/Recording.hpp"
#include "app/Svg.hpp"
#include "app/Telemetry.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "packages/vehicle/VehicleController.hpp"

namespace zandori::app {
namespace {

// ZANDORI_ASSETS takes precedence when it is set and not empty; otherwise the assets folder beside
// the tests is used. The loader, the content hash and the replay all ask this function, so they
// agree on the directory.
std::filesystem::path shippedContent() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return std::filesystem::path(ZANDORI_TESTS_DIR) / ".." / "assets";
}

/// Whether the text is well-formed XML as far as a plot needs: every tag
/// closed in order, attributes quoted, and `&` only in the five entities.
std::string xmlProblem(const std::string& text) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of a UTF-8
    // character can be.
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_'; };
    const auto entityAt = [&](size_t i) {
        for (const char* e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
            if (text.compare(i, std::strlen(e), e) == 0) return true;
        return false;
    };
    // Names of the tags still open, innermost last. A closing tag has to match the last one: in
    // "<a><b></a>" the </a> meets b and is reported.
    std::vector<std::string> open;
    // Skips an XML declaration if its end begins within about the first hundred characters. Its
    // "?" is no name character, so the loop below would take it for a tag without a name.
    size_t i = text.rfind("?>", 100) == std::string::npos ? 0 : text.find("?>") + 2;
    while (i < text.size()) {
        if (text[i] == '&' && !entityAt(i)) return "a bare & at " + std::to_string(i);
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const bool closing = text.compare(i, 2, "</") == 0;
        size_t j = i + (closing ? 2 : 1), from = j;
        while (j < text.size() && nameChar(text[j])) ++j;
        const std::string name = text.substr(from, j - from);
        if (name.empty()) return "a tag without a name at " + std::to_string(i);
        if (closing) {
            if (j >= text.size() || text[j] != '>' || open.empty() || open.back() != name)
                return "</" + name + "> closes nothing open";
            open.pop_back();
            i = j + 1;
            continue;
        }
        // Each turn reads one attribute and leaves at ">" or "/>". The value must be in double
        // quotes, so x=1 is refused.
        for (;;) {
            while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
            if (j >= text.size()) return "<" + name + " runs to the end";
            if (text[j] == '>' || text.compare(j, 2, "/>") == 0) break;
            from = j;
            while (j < text.size() && nameChar(text[j])) ++j;
            if (j == from || text.compare(j, 2, "=\"") != 0) return "a malformed attribute in <" + name + ">";
            for (j += 2; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '<') return "a < inside an attribute of <" + name + ">";
                if (text[j] == '&' && !entityAt(j)) return "a bare & inside an attribute of <" + name + ">";
            }
            // Steps over the closing quote. If the value had none, j is now past the end and the
            // next turn reports the tag as running to the end.
            ++j;
        }
        // Only a tag ending in ">" waits for its closing tag; one ending in "/>" is complete and
        // takes two characters instead of one.
        if (text[j] == '>') open.push_back(name);
        i = j + (text[j] == '>' ? 1 : 2);
    }
    return open.empty() ? "" : "<" + open.back() + "> is never closed";
}

// Moves on by one character after a match, so overlapping matches count separately: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

/// What the run itself showed, frame by frame, with nothing of the telemetry's code.
struct Seen {
    float peakSpeed = 0;
    // Counts the starts of drifts, not the frames spent drifting.
    int driftingSpans = 0;
    size_t frames = 0;
};

class TelemetryOfABotRun : public ::testing::Test {
protected:
    // Scenes name their components by type, so the types have to be known before the test body
    // loads the first scene.
    TelemetryOfABotRun() { game::registerGameTypes(); }

    std::shared_ptr<JsonContent> content = std::make_shared<JsonContent>(shippedContent());
    game::testing::ContentDir scratch;
    std::ostringstream timeline;
};

// The bot plays the same content twice, once watched directly and once recorded, and the recording
// is then replayed into the telemetry. The comparison holds only while the bot and the world
// behave the same from run to run.
TEST_F(TelemetryOfABotRun, HoldsThePeakSpeedTheDriftingSpansAndThePointsOfTheRun) {
    // The run played and watched as it happens...
    Seen seen;
    int32_t totalPoints = 0;
    {
        World world;
        bool wasDrifting = false;
        world.setContent(content);
        world.setFrameObserver([&](bool ended, double) {
            // The observer is called with a flag for the end of a frame; calls without it are
            // skipped so that a frame counts once and is read after its update.
            if (!ended) return;
            ++seen.frames;
            bool drifting = false;
            for (GameObject* o : world.FindGameObjectsWithTag("Player"))
                if (auto* car = o->GetComponent<vehicle::VehicleController>(); car && o->activeInHierarchy()) {
                    seen.peakSpeed = std::max(seen.peakSpeed, car->speed);
                    drifting = car->isDrifting;
                    break;
                }
            // Adds 1 only when drifting begins: the frames no, yes, yes, no, yes make two spans. A
            // frame without an active car counts as not drifting and so ends a span.
            seen.driftingSpans += drifting && !wasDrifting;
            wasDrifting = drifting;
        });
        world.loadSceneNow(content->buildList().front());
        ASSERT_TRUE(Bot(world, timeline).run()) << timeline.str();
        // The observer refers to wasDrifting, which is declared after the world and so destroyed
        // before it. Removing the observer leaves the world no reference to a dead variable.
        world.setFrameObserver({});
        totalPoints = world.prefs().GetInt("TotalPoints");
    }

    // ... and the same run recorded, then replayed for its telemetry.
    const auto file = scratch.path() / "bot.jsonl";
    {
        World again;
        again.setContent(content);
        // Created before the first scene loads, so that the recording covers the run from its
        // start. Seed and frame time are the defaults the watched world ran with, which keeps the
        // two runs comparable.
        Recorder recorder(again, file, RunStart{contentHash(shippedContent()), World::Options{}.randomSeed,
                                                again.realFrameTime(), "2026-12-24 18:00:00", {}});
        again.loadSceneNow(content->buildList().front());
        std::ostringstream quiet;
        ASSERT_TRUE(Bot(again, quiet).run());
        std::string error;
        // The recording has to be finished before the replay below opens the file.
        ASSERT_TRUE(recorder.finish(error)) << error;
    }
    Telemetry telemetry;
    ReplayOptions options{file, shippedContent(), true};
    options.observer.frame = [&](World& w, uint64_t, uint64_t) { telemetry.sample(w); };
    std::ostringstream out, err;
    ASSERT_EQ(replay(options, out, err), 0) << out.str() << err.str();

    // Without these two guards a bot that never moved would let the comparisons below pass with
    // zero on both sides.
    ASSERT_GT(seen.peakSpeed, 20) << "the bot drove";
    ASSERT_GT(seen.driftingSpans, 0) << "and drifted";
    EXPECT_EQ(telemetry.samples().size(), seen.frames);
    // Exact equality on a float is meant: the replay has to repeat the run's speeds to the last
    // bit, not just come close.
    EXPECT_EQ(telemetry.peakSpeed(), seen.peakSpeed);
    EXPECT_EQ(static_cast<int>(telemetry.driftingSpans().size()), seen.driftingSpans);
    float banked = 0;
    // Points of the running chain are kept apart from the banked ones, so their sum is compared.
    // The saved total is an integer and the samples are floats, hence the tolerance of one point.
    for (const TelemetrySample& s : telemetry.samples()) banked = std::max(banked, s.banked + s.chain);
    EXPECT_NEAR(banked, totalPoints, 1) << "the race's points, as the save took them";
    const std::vector<std::string> scenes = {"Loading", "GameMenu", "Select_Player", "Select_Level", "Play_Game"};
    // Guards the indexing in the loop below.
    ASSERT_GE(telemetry.sceneChanges().size(), scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(telemetry.sceneChanges()[i].scene, scenes[i]);
    EXPECT_EQ(telemetry.sceneChanges().back().scene, "DriftRace");

    const std::string svg = telemetry.svg("Telemetry of a bot run");
    EXPECT_EQ(xmlProblem(svg), "");
    for (const char* word : {"speed (km/h)", "slip angle (degrees)", "drift points", "multiplier", "game time (s)",
                             "Play_Game", "DriftRace", "drifting above 12°"})
        EXPECT_NE(svg.find(word), std::string::npos) << word;
    // Counts the exact attribute text of a band, so a change of its colour in the plot has to be
    // made here too.
    EXPECT_EQ(count(svg, "fill=\"#f5b041\" fill-opacity"), static_cast<size_t>(seen.driftingSpans))
        << "one shaded band a drifting span";
    // The first scene is where the run starts and gets no marker, so n scenes make n - 1 markers.
    EXPECT_EQ(count(svg, "stroke-dasharray=\"4 3\""), telemetry.sceneChanges().size() - 1)
        << "a marker at every change of scene";
    EXPECT_LT(svg.size(), 600000u) << "thinned to what the picture shows";

    const std::string csv = telemetry.csv();
    EXPECT_EQ(count(csv, "\n"), seen.frames + 1);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "frame,time,scene,speed_kmh,slip_deg,drifting,chain_points,banked_points,multiplier,x,y,z");
    // The first row must follow the header directly. Its time is one frame of a sixtieth of a
    // second, rounded to 0.0167, and the nine columns that describe the car stay empty instead of
    // showing zeros.
    EXPECT_EQ(csv.find("1,0.0167,Loading,,,,,,,,,\n"), csv.find('\n') + 1) << "no car in the loading scene";
}

// Goes through the command line instead of the classes, so it also covers the options and the exit
// codes: 1 when the picture cannot be written, 2 when the recording cannot be read.
TEST(ReplayPlot, WritesThePictureAndTheColumnsOrSaysWhyNot) {
    game::registerGameTypes();
    game::testing::ContentDir content;
    content.scene("Empty", R"({"objects": []})");
    content.buildList({"Empty"});
    const auto dir = content.path();
    const std::string file = (dir / "run.jsonl").string(), svg = (dir / "run.svg").string(),
                      csv = (dir / "run.csv").string();
    {
        World world;
        world.setContent(std::make_shared<JsonContent>(dir));
        Recorder recorder(world, file, RunStart{contentHash(dir), 12345, world.realFrameTime(), "2026-12-24 18:00:00", {}});
        world.loadSceneNow("Empty");
        // These 90 frames are what makes 91 lines in the table, with its header.
        world.runFrames(90);
        std::string error;
        ASSERT_TRUE(recorder.finish(error)) << error;
    }
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    using testing::captured;
    auto r = captured({"replay", file, "--plot", svg, "--plot-csv", csv, "--content", dir.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(xmlProblem(read(svg)), "");
    EXPECT_NE(read(svg).find("Telemetry of run.jsonl"), std::string::npos);
    EXPECT_EQ(count(read(csv), "\n"), 91u) << "a header and a row a frame";

    r = captured({"replay", file, "--plot", (dir / "no" / "such" / "run.svg").string(), "--content", dir.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("zandori: cannot write"), std::string::npos) << r.err;

    // The first replay left a picture at this path. It has to go, or the check below would find
    // the old file.
    std::filesystem::remove(svg);
    r = captured({"replay", (dir / "missing.jsonl").string(), "--plot", svg, "--content", dir.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(std::filesystem::exists(svg)) << "nothing replayed, nothing plotted";
}

// The group is opened and not closed by the test, so the output is well-formed only if finish()
// closes what is still open.
TEST(Svg, TextOfAnyKindStaysWellFormed) {
    SvgWriter svg(100, 50);
    svg.open("g", {{"id", "a\"b&c"}});
    // A control character such as \x01 is not allowed in XML 1.0 even when escaped, so the writer
    // has to replace it; a question mark is expected below.
    svg.text(1, 2, "Tom & Jerry's <scene> \x01");
    const std::string out = svg.finish();
    EXPECT_EQ(xmlProblem(out), "");
    // Tests the checker itself: an empty answer from xmlProblem means something only if it does
    // report broken text.
    for (const char* bad : {"<a><b></a>", "<a x=\"&\"/>", "<a>&b</a>", "<a x=1/>", "<a>"})
        EXPECT_NE(xmlProblem(bad), "") << bad << ": the check sees it";
    EXPECT_NE(out.find("Tom &amp; Jerry&apos;s &lt;scene&gt; ?"), std::string::npos);
    EXPECT_NE(out.find("id=\"a&quot;b&amp;c\""), std::string::npos);
    // "</svg>" has six characters, so exactly one more follows it at the end of the output.
    EXPECT_EQ(out.rfind("</svg>"), out.size() - 7);
}

TEST(Svg, ThinningKeepsEveryPeakAndEveryGap) {
    std::vector<std::pair<double, double>> points;
    // A wave of 10000 points with one spike of a single sample. Thinning by taking each n-th
    // point, or by averaging, would most likely lose it.
    for (int i = 0; i < 10000; ++i) points.emplace_back(i * 0.01, std::sin(i * 0.37) + (i == 5003 ? 9 : 0));
    // NaN marks a break in the curve. If thinning dropped it, the line would be drawn across the
    // gap.
    points[7000].second = NAN;
    double peak = 0;
    for (const auto& [x, y] : points) peak = std::isnan(y) ? peak : std::max(peak, y);
    const auto thin = thinOut(points, 0, 100, 200);
    EXPECT_LT(thin.size(), 1000u);
    double top = 0;
    size_t gaps = 0;
    for (const auto& [x, y] : thin) {
        if (std::isnan(y)) ++gaps;
        else top = std::max(top, y);
    }
    // Equal, not nearly equal: the points kept must be original ones, not values computed from
    // their neighbours.
    EXPECT_EQ(top, peak) << "the one spike survives";
    EXPECT_EQ(gaps, 1u);
    // Only x is compared, because a NaN in y would break the ordering.
    EXPECT_TRUE(std::is_sorted(thin.begin(), thin.end(), [](auto& a, auto& b) { return a.first < b.first; }));
}

}  // namespace
}  // namespace zandori::app
