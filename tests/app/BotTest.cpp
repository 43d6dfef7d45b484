// The bot plays the shipped game through; a recording of its run replays to
// the same end, and one input changed parts the replay where it took effect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "app/Bot.hpp"
#include "app/Recording.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "game/drift/GameplayManager.hpp"

namespace zandori::app {
namespace {

// The recording's content hash, the game being played and the replay all take their folder from
// here, so they agree on the content.
std::filesystem::path shippedContent() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return std::filesystem::path(ZANDORI_TESTS_DIR) / ".." / "assets";
}

// Keeps the recording in a scratch folder and the bot's timeline in memory, where a failed
// assertion can print it.
class BotRun : public ::testing::Test {
protected:
    BotRun() {
        game::registerGameTypes();
        file = scratch.path() / "bot.jsonl";
    }

    /// Plays the bot on a fresh store while recording, as `play --bot --record` does.
    bool playRecorded() {
        World world;
        auto content = std::make_shared<JsonContent>(shippedContent());
        world.setContent(content);
        // std::tm counts years from 1900 and months from 0, so 126, 11, 24 and 18 are 2026-12-24
        // 18:00. The text given to RunStart below states the same moment; change the two together.
        std::tm clock{};
        clock.tm_year = 126, clock.tm_mon = 11, clock.tm_mday = 24, clock.tm_hour = 18;
        world.device().setLocalClock(clock, 0);
        // The recorder is attached before the first scene loads, so the recording covers the run
        // from its start. The seed comes from default options because the world above was made
        // with them.
        Recorder recorder(world, file,
                          RunStart{contentHash(shippedContent()), World::Options{}.randomSeed, world.realFrameTime(),
                                   "2026-12-24 18:00:00", {}});
        world.loadSceneNow(content->buildList().front());
        // The bot's verdict is kept while the recorder finishes. A failed finish is reported as a
        // test failure of its own and does not change the returned value.
        const bool ok = Bot(world, timeline).run();
        std::string error;
        EXPECT_TRUE(recorder.finish(error)) << error;
        return ok;
    }

    std::vector<std::string> lines() const {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    game::testing::ContentDir scratch;
    std::filesystem::path file;
    std::ostringstream timeline;
};

TEST_F(BotRun, PlaysThroughAndItsRecordingReplaysToTheSameEnd) {
    ASSERT_TRUE(playRecorded()) << timeline.str();
    EXPECT_NE(timeline.str().find("every step happened"), std::string::npos);
    std::ostringstream out, err;
    EXPECT_EQ(replay(ReplayOptions{file, shippedContent(), true}, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("the final state matches the recording"), std::string::npos) << out.str();
}

/// Where the player's car (or the ghost) is once the drift race's clock has run
/// `seconds`, taken after the first frame that reaches it.
class RaceWatch {
public:
    // A null path means the object tagged Player; otherwise the path names the object to follow.
    // Construct the watch before the race starts, or the start event is missed.
    RaceWatch(World& world, const char* path, double seconds) : world_(world), path_(path), seconds_(seconds) {
        // The race's zero is the beginning of the frame in which the event arrives: the game time
        // less that frame's delta.
        token_ = game::GameplayManager::OnRaceStarted.listen([this] {
            start_ = world_.clocks().gameTime - world_.clocks().deltaTime;
        });
        // Runs on until one position is taken, then does nothing more. The 1e-9 lets a clock that
        // sums to just under 5 s through rounding count as 5 s, instead of slipping a whole frame.
        world.setFrameObserver([this](bool ended, double) {
            if (!ended || start_ < 0 || seen_ || world_.clocks().gameTime - start_ < seconds_ - 1e-9) return;
            GameObject* o = path_ ? world_.findPath(path_) : world_.FindWithTag("Player");
            // A missing or inactive object leaves seen_ false, so the next frame tries again and
            // at() stays empty until one succeeds.
            seen_ = o && o->activeInHierarchy();
            if (seen_) at_ = o->transform().position();
        });
    }
    ~RaceWatch() {
        // Both callbacks hold this watch's address, so they are removed before it goes. Clearing
        // the observer clears whichever one the world has, so two watches on one world must not
        // overlap.
        world_.setFrameObserver({});
        game::GameplayManager::OnRaceStarted.unlisten(token_);
    }
    // A copy would unlisten the same token a second time, while the callbacks still pointed at the
    // first watch.
    RaceWatch(const RaceWatch&) = delete;
    RaceWatch& operator=(const RaceWatch&) = delete;
    std::optional<Vec3> at() const { return seen_ ? std::optional<Vec3>(at_) : std::nullopt; }

private:
    World& world_;
    const char* path_;
    // A negative start means the race has not begun; the observer returns early until the event
    // sets it.
    double seconds_, start_ = -1;
    bool seen_ = false;
    Vec3 at_{};
    int token_ = 0;
};

TEST_F(BotRun, ItsBestDriftRunDrivesTheNextRaceAsAGhost) {
    World world;
    auto content = std::make_shared<JsonContent>(shippedContent());
    world.setContent(content);
    std::optional<Vec3> best;
    {
        // The inner block ends this watch before the ghost's is made. Were it to live longer, its
        // destructor would clear the second watch's observer.
        RaceWatch car(world, nullptr, 5);
        world.loadSceneNow(content->buildList().front());
        ASSERT_TRUE(Bot(world, timeline).run()) << timeline.str();
        best = car.at();
    }
    ASSERT_TRUE(best) << "the bot's race ran 5 s";
    // The same world, with its prefs, goes on to the next race, which is how the stored run
    // reaches the ghost.
    ASSERT_TRUE(world.prefs().HasKey("GhostRun")) << "the bot's race was the first to score: a best";

    RaceWatch ghost(world, "Ghost", 5);
    world.loadSceneNow("DriftRace");
    // Six seconds leave one to spare for the race to start and its clock to reach 5 s.
    world.advance(6);
    ASSERT_TRUE(ghost.at()) << "the ghost drives";
    EXPECT_LT(glm::length(*ghost.at() - *best), 0.05f) << "where the best run's car was 5 s into its race";
    // Without this distance, a car and a ghost both standing at the start would pass the
    // comparison above.
    EXPECT_GT(glm::length(*best - world.findPath("SpawnPoint")->transform().position()), 5)
        << "and that is away from the start";
}

/// One input of the recording changed: the replay must part at the first
/// state hash taken after it.
struct Change {
    const char* what;
    const char* line;                                        // a regex whose first group is the frame
    std::string (*changed)(const std::string& frame);        // the line as changed
};

class BotInputChanged : public BotRun, public ::testing::WithParamInterface<Change> {};

TEST_P(BotInputChanged, PartsTheReplayAtTheNextSecond) {
    ASSERT_TRUE(playRecorded()) << timeline.str();
    auto all = lines();
    const std::regex target(GetParam().line);
    // Matches the recording's state hash lines; the first group is the frame and the second is the
    // second it closes.
    const std::regex second(R"(^\{"frame":(\d+),"hash":"[0-9a-f]+","second":(\d+)\}$)");
    long changedFrame = -1;
    for (auto& l : all) {
        std::smatch m;
        // Stops at the first match and rewrites it in place through the reference, so exactly one
        // input differs from the recorded run.
        if (std::regex_match(l, m, target)) {
            changedFrame = std::stol(m[1]);
            l = GetParam().changed(m[1].str());
            break;
        }
    }
    ASSERT_GT(changedFrame, 0) << "no such input in the recording";
    long expectedSecond = -1, expectedFrame = -1;
    for (const auto& l : all) {
        std::smatch m;
        // The first hash at or after the changed frame is the earliest that can show the
        // difference. changedFrame is the frame before the change, so an input moved later still
        // counts from where it is now missing.
        if (std::regex_match(l, m, second) && std::stol(m[1]) >= changedFrame) {
            expectedFrame = std::stol(m[1]);
            expectedSecond = std::stol(m[2]);
            break;
        }
    }
    ASSERT_GT(expectedSecond, 0);
    {
        // The block closes the stream, so the rewritten recording is on disk before replay opens
        // it.
        std::ofstream rewrite(file, std::ios::trunc);
        for (const auto& l : all) rewrite << l << "\n";
    }
    std::ostringstream out, err;
    EXPECT_EQ(replay(ReplayOptions{file, shippedContent(), true}, out, err), 1) << out.str() << err.str();
    EXPECT_NE(out.str().find("replay parted from the recording at second " + std::to_string(expectedSecond) +
                             " (frame " + std::to_string(expectedFrame) + ")"),
              std::string::npos)
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BotInputChanged,
    ::testing::Values(
        // The mission: the first full throttle eased to half.
        Change{"MissionThrottle", R"(^\{"axis":"Vertical","frame":(\d+),"value":1\.0\}$)",
               [](const std::string& f) { return "{\"axis\":\"Vertical\",\"frame\":" + f + ",\"value\":0.5}"; }},
        // The drift race: the first handbrake pull a third of a second later.
        Change{"RaceHandbrake", R"(^\{"down":true,"frame":(\d+),"key":"Space"\}$)",
               [](const std::string& f) {
                   // A pull at frame 900 moves to 920 while its line keeps its place in the file.
                   // The replay is still expected to part at the first hash from frame 900 on.
                   return "{\"down\":true,\"frame\":" + std::to_string(std::stol(f) + 20) + ",\"key\":\"Space\"}";
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zandori::app
