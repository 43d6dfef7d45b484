/*
 * Checks how a drift run is stored as text and played back as a ghost car. The GhostRun tests work
 * on the record alone: encoding, looking up a pose by time, and refusing bad text. The GhostRace
 * tests run short races in a small scene, where the finished run goes into the "GhostRun"
 * preference and the next load of the scene reads it back. Since preferences outlive the reload,
 * drive() followed by start() is a best run and the race after it, and tests with several cases
 * reset the keys themselves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Packing.hpp"
#include "engine/Physics.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/scene/Renderer.hpp"
#include "game/drift/DriftGhost.hpp"
#include "game/drift/DriftTestSupport.hpp"
#include "game/drift/GameplayManager.hpp"
#include "game/drift/GhostRun.hpp"
#include "packages/vehicle/VehiclePrefs.hpp"

namespace zandori::game {
namespace {

using vehicle::VehiclePrefs;

// Plain == would accept 0.0 for -0.0, so the bytes are compared instead.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A small run with known values. The first step is shorter than the others, so pose times are not
// plain multiples of the step, and the -0.0f in the rotations loses its sign unless the bits are
// kept.
GhostRun sampleRun(int32_t score, size_t poses = 4) {
    GhostRun run;
    run.car = 1;
    run.score = score;
    run.firstStep = 0.0133;
    run.step = 0.02;
    for (size_t k = 0; k < poses; ++k)
        run.poses.push_back({{0.1f * float(k), 0.5f, -3.7f + float(k) * 0.37f},
                             glm::normalize(Quat{1, 0.01f * float(k), 0.2f, -0.0f})});
    return run;
}

TEST(GhostRun, ItsTextGivesBackEveryPoseBitForBit) {
    // Long enough that the encoding has many differing poses to carry, not just the default four.
    const GhostRun run = sampleRun(1234, 300);
    const auto back = decodeGhostRun(encodeGhostRun(run));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->car, 1);
    EXPECT_EQ(back->score, 1234);
    // Compared exactly: the step times must come back without rounding, as pose times are built
    // from them.
    EXPECT_EQ(back->firstStep, run.firstStep);
    EXPECT_EQ(back->step, run.step);
    ASSERT_EQ(back->poses.size(), run.poses.size());
    for (size_t k = 0; k < run.poses.size(); ++k)
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(sameBits(back->poses[k].position[c], run.poses[k].position[c])) << k;
            EXPECT_TRUE(sameBits(back->poses[k].rotation[c], run.poses[k].rotation[c])) << k;
        }
}

TEST(GhostRun, APoseHoldsFromItsStepUntilTheNext) {
    const GhostRun run = sampleRun(1, 4);  // poses at 0, 0.0133, 0.0333, 0.0533
    struct Case {
        double t;
        size_t pose;
    };
    // Times before the start give the first pose and times after the end the last. A time a hair
    // below 0.0333 already counts as pose 2, so rounding in a summed clock does not hold the ghost
    // back one step.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.0132, 0}, Case{0.0133, 1}, Case{0.0333, 2},
                          Case{0.0332999999999, 2}, Case{0.05, 2}, Case{0.0533, 3}, Case{99, 3}})
        EXPECT_EQ(run.indexAt(c.t), c.pose) << c.t;
    // Four poses span three steps, the first of them short: 0.0133 + 2 * 0.02 = 0.0533.
    EXPECT_NEAR(run.length(), 0.0533, 1e-12);
    EXPECT_EQ(sampleRun(1, 1).indexAt(5), 0u) << "a run that never stepped stays where it began";
}

TEST(GhostRun, TextThatIsNoRunIsRefusedSayingWhy) {
    // Taken apart layer by layer, Base64 and then compression, so that each case can damage one
    // layer and leave the outer ones valid.
    std::vector<uint8_t> raw = unbase64(encodeGhostRun(sampleRun(7))).value();
    const std::vector<uint8_t> record = inflateBytes(raw, 1 << 20).value();
    const auto pack = [](std::vector<uint8_t> bytes) { return base64(deflateBytes(bytes)); };
    // Works on a copy of the record, so one case's changed byte does not reach the next.
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> r = record;
        r[at] = value;
        return pack(r);
    };
    std::vector<uint8_t> cut = raw;
    // Half of the compressed bytes: still proper Base64 once encoded, so the failure has to come
    // from unpacking.
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> shortRecord = record;
    // One byte short but compressed again correctly, so it unpacks well and is refused only for
    // its length.
    shortRecord.pop_back();
    // Keeps just the part ahead of the poses and zeroes the pose count at its end: the length is
    // consistent, yet a run needs at least one pose.
    std::vector<uint8_t> noPoses(record.begin(), record.begin() + 29);
    noPoses[25] = noPoses[26] = noPoses[27] = noPoses[28] = 0;
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"", "not Base64"},
        {"not base64!", "not Base64"},
        {base64(cut), "damaged"},
        {with(0, 2), "format 1"},
        {pack(shortRecord), "not whole"},
        {pack(noPoses), "not whole"},
        {with(17 + 7, 0xFF), "step times"},  // the step's top byte: a NaN
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a reason left by the case before cannot satisfy this
        // one.
        std::string why;
        EXPECT_FALSE(decodeGhostRun(c.text, &why)) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

/// A drift race with a ghost: a car that keeps the velocity it is given, and
/// the scene's inactive `Ghost`.
class GhostRace : public testing::DriftTest {
protected:
    // Files are written first and the world is pointed at the folder last. The race lasts 2
    // seconds to keep the tests short, and the car has no gravity, so the velocity it is given
    // carries it along.
    void SetUp() override {
        content.resource("Settings", R"({"type": "Settings"})");
        content.prefab("Slow", R"({"name": "Slow", "tag": "Player", "components": [
            {"type": "Rigidbody", "mass": 1000, "useGravity": false}, {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "VehicleController"}, {"type": "PlayerManager"},
            {"type": "Renderer", "mesh": "Car", "meshSize": [1.9, 1.3, 4.4], "materials": ["SlowPaint", "Glass"]}]})");
        content.resource("PlayerCars", R"({"type": "PlayerCars", "playerCars": [{"car": "prefab:Slow", "unlocked": true}]})");
        // The ghost starts with a Box mesh and its own paints, so a Car mesh in the car's colours
        // can only come from the playback.
        content.scene("Race", R"({"materials": {"SlowPaint": {"color": [0.2, 0.4, 0.8, 1]}},
          "objects": [
            {"name": "Spawn", "position": [10, 0.8, 20], "rotation": [0, 90, 0]},
            {"name": "Popup", "components": [{"type": "InfoPopup"}]},
            {"name": "Manager", "components": [{"type": "GameplayManager", "spawnPoint": "Spawn", "targetTime": 2},
                                               {"type": "DriftGhost", "ghost": "Ghost"}]},
            {"name": "Ghost", "active": false, "components": [
                {"type": "Renderer", "mesh": "Box", "materials": ["GhostPaint", "GhostGlass"]}]}]})");
        useContent();
    }
    // Loading replaces the scene's objects, so both pointers are fetched anew here; ones taken
    // before a reload must not be used.
    void start() {
        world.loadSceneNow("Race");
        gm = &component<GameplayManager>("Manager");
        ghost = &component<DriftGhost>("Manager");
    }
    // Needs a car to have been spawned; drive() runs one frame after start() before using it.
    GameObject& car() { return gm->currentPlayerCar->gameObject(); }
    /// Runs the race to its end, the car driving off at `velocity` and the run
    /// worth `points`; gives the car's place after every frame.
    std::vector<Vec3> drive(Vec3 velocity, float points) {
        start();
        std::vector<Vec3> places;
        // The race's first frame runs before the velocity is set, so the first recorded place is
        // the spawn point.
        world.frame();
        car().GetComponent<Rigidbody>()->velocity = velocity;
        car().GetComponent<Rigidbody>()->angularVelocity = {0, 0.5f, 0};
        car().GetComponent<PlayerManager>()->canScore = false;  // the run is worth what the test says
        places.push_back(car().transform().position());
        while (gm->raceStarted) {
            // Set again ahead of each frame, so the frame that ends the race finds this score.
            car().GetComponent<PlayerManager>()->totalDriftPoints = points;
            world.frame();
            places.push_back(car().transform().position());
        }
        return places;
    }
    // Empty when the key is missing, because an empty text is refused as a run.
    std::optional<GhostRun> kept() { return decodeGhostRun(prefs().GetString("GhostRun")); }

    GameplayManager* gm = nullptr;
    DriftGhost* ghost = nullptr;
};

TEST_F(GhostRace, ABestRunDrivesTheNextRaceInStepWithItsClockAndStopsWhereItEnded) {
    // Ends with a kept run, as there was no earlier score to beat; its places are the reference
    // for the replay.
    const std::vector<Vec3> best = drive({3, 0, 10}, 500);
    const auto run = kept();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->score, 500);
    EXPECT_EQ(run->car, 0);
    EXPECT_NEAR(run->length(), 2, 0.05);
    // 10 units a second along z for about 2 seconds gives some 20, well over the 15 asked for.
    EXPECT_GT(best.back().z - best.front().z, 15) << "the car drove";

    start();
    EXPECT_FALSE(active("Ghost")) << "shown once the race starts";
    // Both races are stepped frame by frame from their start, so frame n of the replay must match
    // place n exactly, with no tolerance.
    for (size_t frame = 0; frame < best.size(); ++frame) {
        world.frame();
        ASSERT_TRUE(active("Ghost"));
        const Vec3 at = object("Ghost").transform().position();
        EXPECT_EQ(at, best[frame]) << "frame " << frame << " of the race: where the best run's car was";
    }
    const Vec3 end = object("Ghost").transform().position();
    world.advance(1);
    EXPECT_EQ(object("Ghost").transform().position(), end) << "it stops where its run ended";
    // The new car gets no velocity, so the ghost's movement can only come from the stored run.
    EXPECT_EQ(car().transform().position(), (Vec3{10, 0.8f, 20})) << "the new car stood still all along";
    EXPECT_TRUE(ghost->playing);
    EXPECT_EQ(ghost->runScore, 500);

    // The best run's car, see-through, with nothing to collide or score with.
    const GameObject& g = object("Ghost");
    const Renderer& r = *g.GetComponent<Renderer>();
    EXPECT_EQ(r.mesh, MeshShape::Car);
    EXPECT_EQ(r.meshSize, (Vec3{1.9f, 1.3f, 4.4f}));
    // The car's own paint with its alpha brought down to 0.35.
    EXPECT_EQ(r.colorOf(0), (Color{0.2f, 0.4f, 0.8f, 0.35f}));
    EXPECT_FLOAT_EQ(r.colorOf(1).a, 0.35f);
    // The renderer is the only component: no body, collider or player script came over from the
    // prefab.
    EXPECT_EQ(g.components().size(), 1u);
    EXPECT_EQ(g.tag(), "Untagged");
}

TEST_F(GhostRace, OnlyANewBestReplacesTheKeptRun) {
    struct Case {
        const char* what;
        // The stored ghost and the best scores are set apart, since either can exist without the
        // other.
        std::optional<int32_t> keptScore;
        std::vector<int32_t> bestScores;
        float points;
        int32_t keptAfter;  // 0: none
    };
    // Points are rounded up to a whole score, so 40.2 is kept as 41 and 500.5 beats 500 as 501. A
    // new run has to beat both the best score and the kept run; a tie keeps the old one.
    const Case cases[] = {
        {"no run and no points", std::nullopt, {}, 0, 0},
        {"a first scoring run", std::nullopt, {}, 40.2f, 41},
        {"below an older best without a ghost", std::nullopt, {900}, 600, 0},
        {"above it", std::nullopt, {900}, 901, 901},
        {"below the kept run", 500, {500}, 400, 500},
        {"level with it", 500, {500}, 500, 500},
        {"above it by a point", 500, {500}, 500.5f, 501},
        {"below the kept run when the scores were lost", 500, {}, 400, 500},
    };
    for (const Case& c : cases) {
        // The race before may have stored a run, so the key is cleared before the case sets its
        // own.
        prefs().DeleteKey("GhostRun");
        if (c.keptScore) prefs().SetString("GhostRun", encodeGhostRun(sampleRun(*c.keptScore)));
        VehiclePrefs::SetIntArray("BestScores", c.bestScores);
        drive({0, 0, 5}, c.points);
        const auto run = kept();
        EXPECT_EQ(run ? run->score : 0, c.keptAfter) << c.what;
        // An absent earlier score differs from any number, so first runs are checked too. Two
        // seconds at 0.02 a step make about 100 poses, against 4 in the sample.
        if (run && c.keptAfter != c.keptScore) {
            EXPECT_GT(run->poses.size(), 90u) << c.what << ": the new run, not the sample";
        }
    }
}

TEST_F(GhostRace, WithoutARunOrWithTheSwitchOffThereIsNoGhost) {
    struct Case {
        const char* what;
        const char* run;  // nullptr: none kept; "": a real run
        int option;       // -1: not stored
        size_t errors;
    };
    const Case cases[] = {
        {"no run yet", nullptr, -1, 0},
        {"switched off", "", 0, 0},
        {"a switch of another value", "", 2, 0},
        {"a damaged run", "AAAA", -1, 1},
    };
    for (const Case& c : cases) {
        // Cleared so that the error count below belongs to this case alone.
        world.log().clear();
        prefs().DeleteKey("GhostRun");
        prefs().DeleteKey("Ghost");
        // Looks at the first character: an empty string stands for a valid encoded run, any other
        // text is stored as it is.
        if (c.run) prefs().SetString("GhostRun", *c.run ? std::string(c.run) : encodeGhostRun(sampleRun(800)));
        if (c.option >= 0) prefs().SetInt("Ghost", c.option);
        start();
        // Well inside the 2-second race, so the ghost is absent because it was refused and not
        // because the race is over.
        world.advance(0.5);
        EXPECT_FALSE(active("Ghost")) << c.what;
        EXPECT_FALSE(ghost->playing) << c.what;
        EXPECT_EQ(errorLines("ghost run"), c.errors) << c.what;
    }
    // Switched on again (or never stored), the kept run shows.
    prefs().SetString("GhostRun", encodeGhostRun(sampleRun(800)));
    // Of the stored values tried, 0 and 2 keep the ghost away and 1 shows it.
    prefs().SetInt("Ghost", 1);
    start();
    world.frame();
    EXPECT_TRUE(active("Ghost"));
}

}  // namespace
}  // namespace zandori::game
