// Recordings: a run written as it happens replays to the same state, and a
// replay that parts from it says where.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "app/Recording.hpp"
#include "engine/World.hpp"
#include "engine/ui/Button.hpp"

namespace zandori::app {
namespace {

using game::testing::ContentDir;

// Moves its object along x by the "Horizontal" axis each frame, so an input
// changes what the state hash sees.
class AxisMover : public Component {
public:
    // Runs once a frame, so an axis held at 1 for the 60 frames of record() moves the object 60
    // units, and half the value half as far.
    void Update() override {
        transform().setPosition(transform().position() + Vec3{world().input().GetAxisRaw("Horizontal"), 0, 0});
    }
    static void reflect(Reflect<AxisMover>&) {}
};

// Moves its object along x by where the fingers press, so a touch changes the hash.
class TouchMover : public Component {
public:
    // Adds up over the fingers and the frames: one finger at x 100 gives 0.1 a frame, a second at
    // x 300 makes it 0.4.
    void Update() override {
        for (const Touch& t : world().input().presses())
            transform().setPosition(transform().position() + Vec3{t.position.x * 0.001f, 0, 0});
    }
    static void reflect(Reflect<TouchMover>&) {}
};

// A button that opens a panel, and the two movers.
constexpr const char* kStart = R"({"objects": [
    {"name": "Panel", "active": false},
    {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "Panel", "arg": true}]}]},
    {"name": "Mover", "components": [{"type": "AxisMover"}]},
    {"name": "Fingers", "components": [{"type": "TouchMover"}]}
]})";

std::vector<std::string> readLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

void writeLines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
    std::ofstream out(p, std::ios::trunc);
    for (const auto& l : lines) out << l << "\n";
}

// Each test gets its own content folder: record() writes the recording, the test may edit its
// lines, and replayed() plays the file into string streams.
class Recordings : public ::testing::Test {
protected:
    Recordings() {
        game::registerGameTypes();
        // The registry is shared by the whole process while this constructor runs for each test,
        // so a type already there is not added twice.
        if (!TypeRegistry::instance().find("AxisMover")) TypeRegistry::instance().add<AxisMover>("AxisMover");
        if (!TypeRegistry::instance().find("TouchMover")) TypeRegistry::instance().add<TouchMover>("TouchMover");
        content.scene("Start", kStart);
        content.buildList({"Start"});
        file = content.path() / "run.jsonl";
    }

    /// A run as `play --record` makes one: half a second idle, the axis held for
    /// a second, a click, another second.
    void record(float axis = 1) {
        World world;
        world.setContent(std::make_shared<JsonContent>(content.path()));
        world.prefs().SetInt("coins", 7);
        std::tm clock{};
        // tm counts years from 1900 and months from 0: 126 and 11 are December 2026, the same
        // moment as the text handed to RunStart below.
        clock.tm_year = 126, clock.tm_mon = 11, clock.tm_mday = 24, clock.tm_hour = 18;
        world.device().setLocalClock(clock, 0);
        // Set up before the scene loads and before any frame or input, so the recording covers the
        // run from its start. The coins are stored by now and so are among the entries.
        Recorder recorder(world, file,
                          RunStart{contentHash(content.path()), 12345, world.realFrameTime(), "2026-12-24 18:00:00",
                                   world.prefs().entries()});
        world.loadSceneNow("Start");
        world.runFrames(30);
        world.input().setAxis("Horizontal", axis);
        world.input().setTouch(0, {100, 50});
        world.runFrames(20);
        world.input().setTouch(1, {300, 50});
        world.input().setTouch(0, {200, 50});
        world.runFrames(20);
        world.input().releaseTouch(0);
        world.runFrames(20);
        world.input().releaseTouch(1);
        world.input().setAxis("Horizontal", 0);
        ASSERT_TRUE(world.findPath("Go")->GetComponent<Button>()->Click());
        world.runFrames(60);
        std::string error;
        ASSERT_TRUE(recorder.finish(error)) << error;
    }

    /// Edits every line of the recording that holds `text`; false when none does.
    bool editRecording(const std::string& text, const std::function<void(std::string&)>& edit) {
        // Writes the file back even when nothing matched; the caller asserts on the result, so a
        // changed line format fails there and not as a puzzling replay.
        auto lines = readLines(file);
        bool found = false;
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) {
                edit(l);
                found = true;
            }
        writeLines(file, lines);
        return found;
    }

    // Returns the exit code: 0 for a replay that went through, 1 when it parted or had no final
    // state to check, 2 when the recording was refused. The streams are emptied first, so a test
    // can call this several times and read the last run alone.
    int replayed(bool check) {
        out.str("");
        err.str("");
        return replay(ReplayOptions{file, content.path(), check}, out, err);
    }

    ContentDir content;
    std::filesystem::path file;
    std::ostringstream out, err;
};

// 30 idle frames, three times 20 with the axis held and 60 after the click make the 150.
TEST_F(Recordings, AReplayEndsInTheRecordedState) {
    record();
    EXPECT_EQ(replayed(true), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("the final state matches the recording"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("replayed 150 frames"), std::string::npos) << out.str();
}

// At 0.5 the object covers 15 units instead of 30 in frames 31 to 60, so the difference is
// reported at the comparison made at frame 60, not at the frame of the input itself.
TEST_F(Recordings, OneInputChangedPartsAtTheSecondItTookEffect) {
    record();
    ASSERT_TRUE(editRecording("\"axis\":\"Horizontal\",\"frame\":31,\"value\":1.0",
                              [](std::string& l) { l = "{\"axis\":\"Horizontal\",\"frame\":31,\"value\":0.5}"; }))
        << "the axis line was not found";
    EXPECT_EQ(replayed(true), 1);
    EXPECT_NE(out.str().find("replay parted from the recording at second 1 (frame 60)"), std::string::npos)
        << out.str();
}

TEST_F(Recordings, TouchesAreRecordedAndATouchElsewherePartsTheReplay) {
    record();
    auto lines = readLines(file);
    const auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // Finger 0 goes down, finger 1 goes down, finger 0 moves, then each lifts: five touch lines,
    // two of them with up.
    EXPECT_EQ(count("\"touch\":"), 5);
    EXPECT_EQ(count("\"up\":true"), 2);
    EXPECT_EQ(replayed(true), 0) << out.str() << err.str();
    // One unit further right adds only 0.001 a frame, about 0.01 over the ten frames up to frame
    // 60, and that is enough to part the replay.
    ASSERT_TRUE(editRecording("\"at\":[300.0,50.0]", [](std::string& l) { l.replace(l.find("300.0"), 5, "301.0"); }))
        << "the second finger's line was not found";
    EXPECT_EQ(replayed(true), 1);
    EXPECT_NE(out.str().find("replay parted from the recording at second 1 (frame 60)"), std::string::npos)
        << out.str();
}

TEST_F(Recordings, OtherContentOrANewerFormatIsRefused) {
    record();
    content.scene("Start", R"({"objects": []})");
    EXPECT_EQ(replayed(false), 2);
    EXPECT_NE(err.str().find("was recorded with other content"), std::string::npos) << err.str();

    // The scene gets its old text back, so the version is the one thing left to refuse.
    content.scene("Start", kStart);
    auto lines = readLines(file);
    const auto at = lines[0].find("\"version\":1");
    ASSERT_NE(at, std::string::npos);
    lines[0].replace(at, 11, "\"version\":2");
    writeLines(file, lines);
    EXPECT_EQ(replayed(false), 2);
    EXPECT_NE(err.str().find("format version 2 is newer than this build reads (1)"), std::string::npos) << err.str();
}

TEST_F(Recordings, ACutRecordingReplaysUpToItsEndAndSaysSo) {
    record();
    auto lines = readLines(file);
    lines.pop_back();                      // the end line
    lines.back().resize(lines.back().size() / 2);  // and half of the last second
    writeLines(file, lines);
    // Without check the cut is only reported; with it the missing end line makes the run fail,
    // since there is no state to compare.
    EXPECT_EQ(replayed(false), 0) << err.str();
    EXPECT_NE(out.str().find("the recording is cut short at line"), std::string::npos) << out.str();
    EXPECT_EQ(replayed(true), 1);
    EXPECT_NE(out.str().find("no recorded final state to compare with"), std::string::npos) << out.str();
}

TEST_F(Recordings, RepeatedKeysAndDeepNestingMakeALineDamaged) {
    record();
    const auto lines = readLines(file);
    ASSERT_GT(lines.size(), 4u);

    auto withLine = [&](size_t at, const std::string& line) {
        auto changed = lines;
        changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(at), line);
        writeLines(file, changed);
    };
    withLine(2, R"({"frame": 40, "frame": 41, "axis": "Horizontal", "value": 1})");
    EXPECT_EQ(replayed(false), 0) << err.str();
    EXPECT_NE(out.str().find("the recording is cut short at line 3"), std::string::npos) << out.str();

    withLine(2, R"({"frame": 40, "axis": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_EQ(replayed(false), 0) << err.str();
    EXPECT_NE(out.str().find("the recording is cut short at line 3"), std::string::npos) << out.str();

    auto head = lines;
    // Position 1 is just after the opening brace. Damage in the first line leaves nothing to
    // replay from, so the answer is 2, while damage further down only ends the replay early with
    // 0.
    head[0].insert(1, R"("seed": 1, )");
    writeLines(file, head);
    EXPECT_EQ(replayed(false), 2);
    EXPECT_NE(err.str().find("is not a recording"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace zandori::app
