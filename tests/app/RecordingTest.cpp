// Recordings: a run written as it happens replays to the same state, and a
// replay that parts from it says where.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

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
    // Adds the raw axis value once per frame, without frame time: an axis of 1 held for 60 frames
    // moves the object 60 units.
    void Update() override {
        transform().setPosition(transform().position() + Vec3{world().input().GetAxisRaw("Horizontal"), 0, 0});
    }
    static void reflect(Reflect<AxisMover>&) {}
};

// Moves its object along x by where the fingers press, so a touch changes the hash.
class TouchMover : public Component {
public:
    // Each finger that is down adds its own share, so presses at x 100 and 300 together move the
    // object 0.4 units in a frame.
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

// Replaces the whole file and ends each line with a newline, even one a test has cut in half.
void writeLines(const std::filesystem::path& p, const std::vector<std::string>& lines) {
    std::ofstream out(p, std::ios::trunc);
    for (const auto& l : lines) out << l << "\n";
}

class Recordings : public ::testing::Test {
protected:
    Recordings() {
        game::registerGameTypes();
        // The registry outlives the fixture, which is built anew for each test, so the types are
        // added only the first time.
        if (!TypeRegistry::instance().find("AxisMover")) TypeRegistry::instance().add<AxisMover>("AxisMover");
        if (!TypeRegistry::instance().find("TouchMover")) TypeRegistry::instance().add<TouchMover>("TouchMover");
        content.scene("Start", kStart);
        content.buildList({"Start"});
        file = content.path() / "run.jsonl";
    }

    /// A run as `play --record` makes one: half a second idle, the axis held for
    /// a second, a click, another second.
    void record(float axis = 1) {
        // The world lives only inside this method; a later replay has nothing but the file and the
        // content folder to go by.
        World world;
        world.setContent(std::make_shared<JsonContent>(content.path()));
        world.prefs().SetInt("coins", 7);
        std::tm clock{};
        // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 are December 2026, the same
        // moment as the clock text handed to the recorder below.
        clock.tm_year = 126, clock.tm_mon = 11, clock.tm_mday = 24, clock.tm_hour = 18;
        world.device().setLocalClock(clock, 0);
        // The recorder is made before the scene loads and before the first frame, with the
        // content's hash and the save as they are at that point. Content changed after this no
        // longer matches the recording.
        Recorder recorder(world, file,
                          RunStart{contentHash(content.path()), 12345, world.realFrameTime(), "2026-12-24 18:00:00",
                                   world.prefs().entries()});
        world.loadSceneNow("Start");
        // Frames 1 to 30 pass without input, so what is set next takes effect at frame 31. The
        // tests look for that number in the file.
        world.runFrames(30);
        world.input().setAxis("Horizontal", axis);
        world.input().setTouch(0, {100, 50});
        world.runFrames(20);
        // The second finger goes down and the first one moves, both at frame 51; the lifts follow
        // at frames 71 and 91.
        world.input().setTouch(1, {300, 50});
        world.input().setTouch(0, {200, 50});
        world.runFrames(20);
        world.input().releaseTouch(0);
        world.runFrames(20);
        world.input().releaseTouch(1);
        world.input().setAxis("Horizontal", 0);
        // A failed assertion leaves only record(), not the test that called it, and `original`
        // then stays empty.
        ASSERT_TRUE(world.findPath("Go")->GetComponent<Button>()->Click());
        // This brings the run to 30 + 60 + 60 = 150 frames, so it passes two whole seconds, at
        // frames 60 and 120, and ends between two of them.
        world.runFrames(60);
        std::string error;
        ASSERT_TRUE(recorder.finish(error)) << error;
        // Read only after finish(), when the end line has been written.
        original = readLines(file);
    }

    /// Edits every line of the recording that holds `text`; false when none does.
    bool editRecording(const std::string& text, const std::function<void(std::string&)>& edit) {
        // Works on the file as it stands, so edits add up, unlike rewrite(), which starts from the
        // recorded lines each time.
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

    /// The recording with `edit` made to its lines.
    void rewrite(const std::function<void(std::vector<std::string>&)>& edit) {
        // Edits a copy, so the cases of a table stay independent and indexes looked up in
        // `original` fit the copy until it is changed.
        auto lines = original;
        edit(lines);
        writeLines(file, lines);
    }

    // Empties both streams first, so a test sees the messages of this replay alone. The tests
    // expect 0 for a replay that ran through, 1 for a failed check and 2 for a refused file.
    int replayed(bool check) {
        out.str("");
        err.str("");
        return replay(ReplayOptions{file, content.path(), check}, out, err);
    }

    ContentDir content;
    std::filesystem::path file;
    std::vector<std::string> original;  // the lines record() wrote
    std::ostringstream out, err;
};

TEST_F(Recordings, AReplayEndsInTheRecordedStateAndShowsEveryFrame) {
    record();
    int starts = 0;
    std::vector<uint64_t> frames;
    ReplayOptions options{file, content.path(), true};
    options.observer.start = [&](World& w) {
        ++starts;
        EXPECT_EQ(w.activeSceneName(), "Start");
    };
    options.observer.frame = [&](World& w, uint64_t frame, uint64_t last) {
        // Frames are numbered from 1 and the observer is called after the world has counted the
        // frame, so both numbers agree.
        EXPECT_EQ(w.clocks().frameCount, frame);
        EXPECT_EQ(last, 150u);
        frames.push_back(frame);
    };
    EXPECT_EQ(replay(options, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("the final state matches the recording"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("replayed 150 frames"), std::string::npos) << out.str();
    EXPECT_EQ(starts, 1);
    // Stops here on a wrong count, since front() and back() must not be called on an empty vector.
    ASSERT_EQ(frames.size(), 150u);
    EXPECT_EQ(frames.front(), 1u);
    EXPECT_EQ(frames.back(), 150u);
}

TEST_F(Recordings, OneInputChangedPartsAtTheSecondItTookEffect) {
    record();
    // The searched text has to match the written form exactly, with sorted keys and the value as
    // 1.0.
    ASSERT_TRUE(editRecording("\"axis\":\"Horizontal\",\"frame\":31,\"value\":1.0",
                              [](std::string& l) { l = "{\"axis\":\"Horizontal\",\"frame\":31,\"value\":0.5}"; }))
        << "the axis line was not found";
    // The input differs from frame 31, but hashes are recorded once a second, so it shows at frame
    // 60: by then the mover has gone 15 units where the recording had 30.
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
    // Two presses, one move and two lifts.
    EXPECT_EQ(count("\"touch\":"), 5);
    EXPECT_EQ(count("\"up\":true"), 2);
    EXPECT_EQ(replayed(true), 0) << out.str() << err.str();
    // Only the second finger's press has this position. One pixel more from frame 51 makes 10
    // frames of 0.001 units by frame 60, a hundredth of a unit, and the hash must still show it.
    ASSERT_TRUE(editRecording("\"at\":[300.0,50.0]", [](std::string& l) { l.replace(l.find("300.0"), 5, "301.0"); }))
        << "the second finger's line was not found";
    EXPECT_EQ(replayed(true), 1);
    EXPECT_NE(out.str().find("replay parted from the recording at second 1 (frame 60)"), std::string::npos)
        << out.str();
}

TEST_F(Recordings, OtherContentOrANewerFormatIsRefused) {
    record();
    // The file is untouched here; it is the content that no longer has the recorded hash. That is
    // refused even when no check is asked for.
    content.scene("Start", R"({"objects": []})");
    EXPECT_EQ(replayed(false), 2);
    EXPECT_NE(err.str().find("was recorded with other content"), std::string::npos) << err.str();

    // Puts the recorded content back, so that the version is the only thing left to refuse.
    content.scene("Start", kStart);
    rewrite([](auto& lines) {
        const auto at = lines[0].find("\"version\":2");
        ASSERT_NE(at, std::string::npos);
        lines[0].replace(at, 11, "\"version\":3");
    });
    EXPECT_EQ(replayed(false), 2);
    EXPECT_NE(err.str().find("format version 3 is newer than this build reads (2)"), std::string::npos) << err.str();
}

TEST_F(Recordings, ACutRecordingReplaysUpToItsEndAndSaysSo) {
    record();
    rewrite([](auto& lines) {
        lines.pop_back();                              // the end line
        lines.back().resize(lines.back().size() / 2);  // and half of the last second
    });
    EXPECT_EQ(replayed(false), 0) << err.str();
    EXPECT_NE(out.str().find("the recording is cut short at line"), std::string::npos) << out.str();
    // The same file replays without a check, but a check fails, because the final hash went with
    // the end line.
    EXPECT_EQ(replayed(true), 1);
    EXPECT_NE(out.str().find("no recorded final state to compare with"), std::string::npos) << out.str();

    // Only the last line can be cut: the same half line before another is damage.
    rewrite([](auto& lines) { lines[3].resize(lines[3].size() / 2); });
    EXPECT_EQ(replayed(false), 2);
    EXPECT_NE(err.str().find("run.jsonl:4: not JSON: column"), std::string::npos) << err.str();
}

/// A line that breaks the rules, put in as line `at` (counting from 1); the
/// replay refuses the file (exit 2) with the message at line `reported`.
struct BadLine {
    std::string line;
    std::string message;
    size_t at = 3;
    // Differs from `at` when the fault shows on the following line: a key at frame 200 is fine by
    // itself, and the recorded line for frame 31 after it is the one out of order.
    size_t reported = 3;
};

TEST_F(Recordings, AnInputLineThatBreaksTheRulesIsRefusedWithItsPlace) {
    record();
    // A hundred thousand nested lists: a reader that calls itself once per level could run out of
    // stack before it refuses the line.
    const std::string deep = R"({"frame":2,"axis":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Each line breaks one rule, and the message must quote the offending value. Frame 6000000 is
    // within the allowed numbers, yet at 60 frames a second it comes to 100000 s, more than the
    // 86400 s of a day.
    const BadLine cases[] = {
        {R"({"frame":2,"pointer":[]})", "pointer: expected two numbers [x, y], got []"},
        {R"({"frame":2,"tilt":[]})", "tilt: expected three numbers [x, y, z], got []"},
        {R"({"frame":2,"tilt":[1,2]})", "tilt: expected three numbers [x, y, z], got [1,2]"},
        {R"({"frame":2,"tilt":[1e39,0,0]})", "tilt: expected a number within the range of a float, got 1e+39"},
        {R"({"frame":2,"axis":"Horizontal"})", R"(an axis line needs "value")"},
        {R"({"frame":2,"axis":"Horizontal","value":"1"})", R"(value: expected a number within the range of a float, got "1")"},
        {R"({"frame":2,"dt":"x"})", R"(dt: expected a frame time from 0.0001 to 1 s, got "x")"},
        {R"({"frame":2,"dt":0})", "dt: expected a frame time from 0.0001 to 1 s, got 0"},
        {R"({"frame":2,"key":5,"down":true})", "key: expected a key's name, got 5"},
        {R"({"frame":2,"key":"Space"})", R"(a key's line needs "down")"},
        {R"({"frame":2,"touch":1.5,"at":[1,2]})", "touch: expected a finger's number (a 32-bit integer), got 1.5"},
        {R"({"frame":2,"touch":1,"up":false})", "up: expected true (a finger's lift), got false"},
        {R"({"frame":2,"touch":1})", R"(a touch line needs "at")"},
        {R"({"frame":2,"click":"Go","button":1})", R"(unknown key "button" in a click line)"},
        {R"({"frame":"x","dt":0.1})", R"(frame: expected a frame number from 1 to 864010000, got "x")"},
        {R"({"frame":-5,"dt":0.1})", "frame: expected a frame number from 1 to 864010000, got -5"},
        {R"({"frame":2.5,"dt":0.1})", "frame: expected a frame number from 1 to 864010000, got 2.5"},
        {R"({"frame":100000000000000,"dt":0.1})", "frame: expected a frame number from 1 to 864010000, got 100000000000000"},
        {R"({"frame":6000000,"key":"A","down":true})", "frame 6000000 lies past a day of play at the recorded frame times"},
        {R"({"frame":200,"key":"A","down":true})", "frame 31 comes after frame 200", 3, 4},
        {R"({"frame":2})", "expected an input (dt, key, axis, pointer, tilt, touch, click), a second's hash or the end"},
        {R"({"frame":2,"dt":0.1,"key":"A","down":true})", R"(a line holds one input, not both "dt" and "key")"},
        {R"({"frame": 2, "frame": 3, "dt": 0.1})", R"(/frame: duplicate key "frame")"},
        {R"([2, "dt", 0.1])", R"(expected a JSON object, got [2,"dt",0.1])"},
        {R"({"frame":2,"dt":})", "not JSON: column 17: syntax error"},
        {deep, "/axis/0/0/0/0"},
    };
    for (const BadLine& c : cases) {
        rewrite([&](auto& lines) { lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.at - 1), c.line); });
        // Shortened, or the deeply nested line would print its 200000 brackets on a failure.
        EXPECT_EQ(replayed(false), 2) << c.line.substr(0, 60);
        const std::string want = "run.jsonl:" + std::to_string(c.reported) + ": " + c.message;
        EXPECT_NE(err.str().find(want), std::string::npos) << "want: " << want << "\ngot:  " << err.str();
        // The bad line stands near the start, but output must be empty all the same: the file is
        // read and checked before any frame is played.
        EXPECT_EQ(out.str(), "") << "nothing is replayed";
    }
}

TEST_F(Recordings, AHeaderThatBreaksTheRulesIsRefused) {
    // Several numbers sit just past an integer type. 9223372036854775808 is one more than a signed
    // 64-bit integer holds and would turn negative; 4294967796 is 2^32 + 500 and would pass as 500
    // if cut to 32 bits.
    record();
    // key, its value as JSON, what the refusal says
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"version", "18446744073709551615", "format version 18446744073709551615 is newer than this build reads (2)"},
        {"version", "9223372036854775808", "format version 9223372036854775808 is newer than this build reads (2)"},
        {"version", "-1", "run.jsonl:1: version: expected a format version from 1 to 2, got -1"},
        {"version", "0", "run.jsonl:1: version: expected a format version from 1 to 2, got 0"},
        {"version", "1.5", "run.jsonl:1: version: expected a format version from 1 to 2, got 1.5"},
        {"seed", "4294967796", "run.jsonl:1: seed: expected a seed from 0 to 4294967295, got 4294967796"},
        {"seed", "-1", "run.jsonl:1: seed: expected a seed from 0 to 4294967295, got -1"},
        {"frameTime", "\"x\"", R"(run.jsonl:1: frameTime: expected a frame time from 0.0001 to 1 s, got "x")"},
        {"clock", "\"2026-02-30 18:00:00\"", R"(clock: expected a clock "YYYY-MM-DD HH:MM:SS", got "2026-02-30 18:00:00")"},
        {"clock", "\"tonight\"", R"(clock: expected a clock "YYYY-MM-DD HH:MM:SS", got "tonight")"},
        {"clock", "null", R"(clock: expected a clock "YYYY-MM-DD HH:MM:SS", got null)"},
        {"content", "5", "content: expected the content's hash, got 5"},
        {"save", R"([["int","coins",4294967796]])", R"(save/0: expected a 32-bit integer for "coins", got 4294967796)"},
        {"save", R"([["float","volume",null]])", R"(save/0: expected a finite 32-bit float for "volume", got null)"},
        {"save", R"([["int","coins",1],["int","coins",2]])", R"(save: the key "coins" is there twice)"},
        {"save", R"([["bool","sound",true]])", R"(save/0: expected the type int, float or string, got "bool")"},
        {"save", R"({"coins":1})", R"(save: expected an array of [TYPE, KEY, VALUE], got {"coins":1})"},
        {"mode", "1", R"(run.jsonl:1: unknown key "mode" in the header)"},
    };
    for (const auto& [key, value, message] : cases) {
        rewrite([&](auto& lines) {
            // Replaces one value of a valid header, or adds the key if it is not there, as with
            // "mode". The value is parsed as JSON, so null arrives as a real null and a quoted
            // word as a string.
            auto head = nlohmann::json::parse(lines[0]);
            head[key] = nlohmann::json::parse(value);
            lines[0] = head.dump();
        });
        EXPECT_EQ(replayed(false), 2) << key << " " << value;
        EXPECT_NE(err.str().find(message), std::string::npos) << "want: " << message << "\ngot:  " << err.str();
    }
}

TEST_F(Recordings, TheEndAndTheSecondsKeepTheirPlaces) {
    record();
    const size_t end = original.size();  // the end line's number
    const auto seconds = [&](int n) {    // the line of second n
        // The run has only seconds 1 and 2, so the text for second 1 cannot also match a second
        // 10.
        for (size_t i = 0; i < original.size(); ++i)
            if (original[i].find("\"second\":" + std::to_string(n)) != std::string::npos) return i;
        ADD_FAILURE() << "no second " << n;
        // ADD_FAILURE does not stop the test, so some index has to be returned; 0 is at least a
        // line that exists.
        return size_t{0};
    };
    // Completes an end line with hashes of the right form, so the frame number in front of it is
    // the only fault.
    const std::string tail = R"(,"hash":"00000000","lines":"00000000"})";
    // Among these, C0FFEE00 has eight hex digits and is refused for its capitals. A last line that
    // is whole JSON but breaks a rule is refused too; only a half-written one counts as a cut
    // recording.
    const std::pair<std::function<void(std::vector<std::string>&)>, std::string> cases[] = {
        {[&](auto& l) { l.back() = R"({"end":99999999999999)" + tail; }, "end: expected the last frame's number from 0 to 864010000, got 99999999999999"},
        {[&](auto& l) { l.back() = R"({"end":-1)" + tail; }, "end: expected the last frame's number from 0 to 864010000, got -1"},
        {[&](auto& l) { l.back() = R"({"end":1e19)" + tail; }, "end: expected the last frame's number from 0 to 864010000, got 1e+19"},
        {[&](auto& l) { l.back() = R"({"end":6000000)" + tail; }, "the recording runs past a day of play (100000 s)"},
        {[&](auto& l) { l.back() = R"({"end":10)" + tail; }, "the recording ends at frame 10, before its input at frame 91"},
        {[&](auto& l) { l.back() = R"({"end":150,"hash":"C0FFEE00","lines":"00000000"})"; },
         R"(hash: expected a state hash of eight hex digits, got "C0FFEE00")"},
        {[&](auto& l) { l.back() = R"({"end":150,"hash":"00000000"})"; }, R"(the end line needs "lines")"},
        {[&](auto& l) { l.back() = R"({"frame":150,"dt":"x"})"; }, R"(dt: expected a frame time from 0.0001 to 1 s, got "x")"},
        {[&](auto& l) { l.push_back(l.back()); }, "run.jsonl:" + std::to_string(end + 1) + ": a line after the end line"},
        {[&](auto& l) { std::swap(l[seconds(1)], l[seconds(2)]); }, "second 1 at frame 60 comes after second 2 at frame 120"},
        {[&](auto& l) { l[seconds(1)].replace(l[seconds(1)].find("second"), 6, "secnd"); }, "expected an input"},
    };
    for (const auto& [edit, message] : cases) {
        rewrite(edit);
        // Even with a check asked for, the code is 2 and not 1: the file is refused before there
        // is anything to compare.
        EXPECT_EQ(replayed(true), 2) << message;
        EXPECT_NE(err.str().find(message), std::string::npos) << "want: " << message << "\ngot:  " << err.str();
    }
}

// Each edit leaves the file well formed, so it still replays; only comparing it with its own
// hashes gives it away.
TEST_F(Recordings, ACheckFailsOnEveryChangedLine) {
    record();
    const auto lineWith = [&](const std::string& text) {
        for (size_t i = 0; i < original.size(); ++i)
            if (original[i].find(text) != std::string::npos) return i;
        ADD_FAILURE() << "no line with " << text;
        return size_t{0};
    };
    // The first three edits take out a second's hash, move it one frame early and give it the
    // wrong second. The last leaves the states alone and is caught by the hash over the lines.
    const std::pair<std::function<void(std::vector<std::string>&)>, std::string> cases[] = {
        {[&](auto& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(lineWith("\"second\":1"))); },
         "replay parted from the recording at second 1 (frame 60): the recording holds no hash for it"},
        {[&](auto& l) { l[lineWith("\"second\":1")].replace(l[lineWith("\"second\":1")].find("\"frame\":60"), 10, "\"frame\":59"); },
         "replay parted from the recording at frame 59: the recording holds a hash of second 1 there, and the replay passed no second"},
        {[&](auto& l) { l[lineWith("\"second\":2")].replace(l[lineWith("\"second\":2")].find("\"second\":2"), 10, "\"second\":3"); },
         "replay parted from the recording at second 2 (frame 120): the recording's hash there is of second 3"},
        {[&](auto& l) {
             const size_t axis = lineWith("\"axis\"");
             // Setting the axis to the same value twice at frame 31 changes no state, so the
             // hashes of the seconds and of the end still match.
             l.insert(l.begin() + static_cast<std::ptrdiff_t>(axis), l[axis]);  // the same input twice: no other state
         },
         "the recording's lines are not the ones written: a line was changed, added or taken out"},
    };
    for (const auto& [edit, message] : cases) {
        rewrite(edit);
        // Without a check the hashes are not compared, so the same file passes.
        EXPECT_EQ(replayed(false), 0) << message << ": " << err.str();
        EXPECT_EQ(replayed(true), 1) << message;
        EXPECT_NE(out.str().find(message), std::string::npos) << "want: " << message << "\ngot:  " << out.str();
    }
}

TEST_F(Recordings, ADeviceOrAHugeFirstLineIsRefusedWithoutReadingItAll) {
    // /dev/zero never ends and never holds a newline, so the reader must stop at a limit instead
    // of waiting for the end of the line.
    EXPECT_EQ(replay(ReplayOptions{"/dev/zero", content.path(), false}, out, err), 2);
    EXPECT_NE(err.str().find("/dev/zero is not a recording (its first line runs past 64 MiB)"), std::string::npos)
        << err.str();
    // The streams are not emptied between the two calls, so the search below relies on a text the
    // first message does not contain.
    EXPECT_EQ(replay(ReplayOptions{"/dev/null", content.path(), false}, out, err), 2);
    EXPECT_NE(err.str().find("/dev/null is empty"), std::string::npos) << err.str();
}

TEST_F(Recordings, ALongClickPathIsQuotedShort) {
    record();
    rewrite([](auto& lines) { lines.insert(lines.begin() + 2, R"({"frame":2,"click":")" + std::string(200000, 'x') + "\"}"); });
    // A click on a path the scene does not have is reported but does not fail the replay.
    EXPECT_EQ(replayed(false), 0) << err.str();
    EXPECT_NE(err.str().find("the click on \"xxx"), std::string::npos) << err.str().substr(0, 200);
    // The path has 200000 characters, so this bound holds only if the message quotes just a part
    // of it.
    EXPECT_LT(err.str().size(), 300u);
}

TEST_F(Recordings, ASaveValueNoRecordingCanHoldIsRefusedBeforeTheFileIsMade) {
    World world;
    // JSON has no way to write NaN, so such a value could not be read back as it was.
    const std::vector<PrefEntry> save = {{"volume", std::numeric_limits<float>::quiet_NaN()}};
    try {
        Recorder recorder(world, file, RunStart{"x", 1, 1.0 / 60, "2026-12-24 18:00:00", save});
        // Reached only if the constructor did not throw.
        FAIL() << "a NaN in the save was recorded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot record this run: the save's float \"volume\" is nan, not a finite number");
    }
    // The save is checked before the file is opened, so a refused run leaves no empty or
    // half-written recording behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace zandori::app
