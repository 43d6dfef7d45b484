// Bot careers: a seed gives one player, played the same every time; the
// table and the summary of many careers say what they did.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "app/BalanceReport.hpp"
#include "app/Career.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"

namespace zandori::app {
namespace {

// ZANDORI_ASSETS names the content folder when it is set and not empty. An empty value counts as
// unset, and the assets folder next to the tests directory is used.
std::filesystem::path shippedContent() {
    if (const char* env = std::getenv("ZANDORI_ASSETS"); env && *env) return env;
    return std::filesystem::path(ZANDORI_TESTS_DIR) / ".." / "assets";
}

TEST(CareerPlan, ASeedIsOnePlayerAndSeedsDiffer) {
    EXPECT_EQ(CareerPlan::fromSeed(7).wishSeed, CareerPlan::fromSeed(7).wishSeed);
    // Sets drop duplicates, so their sizes after the loop count distinct draws. 40 noise values
    // means no two seeds share one, 2 means both answers of a yes-or-no trait came up, and 3 means
    // 1, 2 and 3 retries were all drawn.
    std::set<float> noise;
    std::set<bool> store, unlocks;
    std::set<int> retries;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const CareerPlan p = CareerPlan::fromSeed(seed);
        EXPECT_EQ(p.seed, seed);
        EXPECT_GE(p.style.steerNoise, 0);
        EXPECT_LE(p.style.steerNoise, 0.25f);
        EXPECT_GE(p.doubleRewardChance, 0);
        // This upper bound is open, unlike the two beside it: a chance of exactly 1 fails, while a
        // noise of 0.25 or 3 retries passes.
        EXPECT_LT(p.doubleRewardChance, 1);
        EXPECT_GE(p.retries, 1);
        EXPECT_LE(p.retries, 3);
        noise.insert(p.style.steerNoise);
        store.insert(p.topsUpInStore);
        unlocks.insert(p.unlocksWithVideos);
        retries.insert(p.retries);
    }
    EXPECT_EQ(noise.size(), 40u) << "every seed drives a little differently";
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(retries.size(), 3u);
}

/// One career on the shipped game, as `balance --career` plays it.
CareerResult career(uint32_t seed, double minutes, std::string* timeline = nullptr) {
    // The one seed goes both into the world's options and, below, into the plan, so it fixes the
    // game's randomness together with the player's habits.
    World world(World::Options{1.0 / 60, seed});
    auto content = std::make_shared<JsonContent>(shippedContent());
    world.setContent(content);
    // The content must be set before this call, since the first scene of its build list is what
    // the career starts from.
    world.loadSceneNow(content->buildList().front());
    std::ostringstream out;
    CareerResult r = playCareer(world, CareerPlan::fromSeed(seed), minutes, out);
    if (timeline) *timeline = out.str();
    return r;
}

TEST(Career, PlaysItsTimeTheSameWayEveryTimeAndKeepsItsBooks) {
    // Registration comes before the first career() call, because the scenes loaded there are built
    // from the game's own types.
    game::registerGameTypes();
    std::string timeline;
    const CareerResult r = career(4, 4, &timeline);
    // Comparing the JSON text covers whatever toJson writes at once, so a single differing figure
    // fails the test.
    EXPECT_EQ(career(4, 4).toJson(), r.toJson()) << "the same seed, the same career";
    EXPECT_NE(career(5, 4).toJson(), r.toJson());

    EXPECT_DOUBLE_EQ(r.minutes, 4);
    EXPECT_FALSE(r.stalledAt) << timeline;
    EXPECT_NE(timeline.find("saves for, in this order:"), std::string::npos);
    EXPECT_GT(r.missions.won + r.tracks.won + r.drift.won, 0) << "it played\n" << timeline;
    // 4 minutes at 4 points a minute is 16, plus the closing point makes 17. A wrong size stops
    // the test here, before back() could be called on an empty list.
    ASSERT_EQ(r.coinsOverTime.size(), 4u * 4 + 1) << "a point every quarter of a minute and the last";
    // Starting at 1 gives each point a predecessor. The times must strictly rise, so the closing
    // point may not repeat the time of the one before it.
    for (size_t i = 1; i < r.coinsOverTime.size(); ++i)
        EXPECT_GT(r.coinsOverTime[i].first, r.coinsOverTime[i - 1].first);
    EXPECT_EQ(r.coinsOverTime.back().second, r.coins);
    EXPECT_EQ(r.cars.size(), 6u) << "four cars on the car screen and two in the drift garage to buy";
    // (A car may be bought before it can be afforded: the car screen's videos unlock every car.)
    for (const CarMilestone& c : r.cars) EXPECT_FALSE(c.price.empty()) << c.car;
    EXPECT_GE(r.carsOwned, 2) << "the first car and the free drift car";
    // The four modes are added up and held against the 4 minutes of the career: more than 3.5
    // leaves under half a minute outside them. The 1e-9 below absorbs rounding in the sum of
    // doubles.
    const double played = r.missions.minutes + r.tracks.minutes + r.drift.minutes + r.store.minutes;
    EXPECT_GT(played, 3.5) << "nearly all of it in the modes, the rest in the first look at the cars";
    EXPECT_LE(played, 4 + 1e-9);

    // The result is read back and written again. Equal text shows that what toJson writes survives
    // fromJson; text with fields missing, or that is not JSON, gives an empty result.
    const auto back = CareerResult::fromJson(r.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson(), r.toJson());
    EXPECT_FALSE(CareerResult::fromJson("{\"seed\": 1}"));
    EXPECT_FALSE(CareerResult::fromJson("not json"));
}

// Builds a result by hand so that the figures in the tables can be worked out. The mode lists run
// minutes, coins, gems, drift currency, won, lost: missions take 4 minutes and pay `coins`, drift
// takes 6 and pays 120. Tracks and the store keep their defaults.
CareerResult made(uint32_t seed, int32_t coins, std::vector<CarMilestone> cars) {
    CareerResult r;
    r.seed = seed;
    r.minutes = 10;
    r.coins = coins;
    r.cars = std::move(cars);
    r.missions = {4, coins, 3, 0, 5, 1};
    r.drift = {6, 0, 0, 120, 3, 0};
    return r;
}

TEST(BalanceReport, OneRowACareerWithEveryCarsMinutesAndEmptyForNever) {
    const std::vector<CareerResult> careers = {
        made(1, 900, {{"Car1", "500 coins", 1.25, 2.5}, {"Rally", "12000 drift currency", std::nullopt, std::nullopt}}),
        made(2, 100, {{"Car1", "500 coins", 3, std::nullopt}}),
    };
    const std::string csv = balanceCsv(careers);
    std::vector<std::string> lines;
    // After a final newline the stream is not yet at its end, so one more pass runs. Its getline
    // fails and adds nothing, which keeps the count at a header and two rows.
    for (std::istringstream in(csv); !in.eof();) {
        std::string l;
        if (std::getline(in, l)) lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 3u);
    // rfind from position 0 can match only at the start, so a result of 0 means the line begins
    // with this text. The columns after it are left open.
    EXPECT_EQ(lines[0].rfind("seed,minutes,coins,gems,levels_unlocked,cars_owned,drift_points,drift_currency,"
                             "videos_watched,Car1_affordable_min,Car1_bought_min,Rally_affordable_min,Rally_bought_min,"
                             "missions_min,missions_coins,missions_gems,missions_won,missions_lost,",
                             0),
              0u)
        << lines[0];
    // Rally's two missing times become two empty cells between 2.5 and the 4 mission minutes.
    EXPECT_EQ(lines[1].rfind("1,10,900,0,0,0,0,0,0,1.25,2.5,,,4,900,3,5,1,", 0), 0u) << lines[1];
    // Three cells are empty here: Car1 was affordable at 3 but not bought, and Rally, absent from
    // this career's list, still fills its two columns.
    EXPECT_EQ(lines[2].rfind("2,10,100,0,0,0,0,0,0,3,,,,4,100,3,5,1,", 0), 0u) << lines[2];
    EXPECT_EQ(balanceCsv(careers), csv);

    const std::string summary = balanceSummary(careers);
    // The median of 100 and 900 is (100 + 900) / 2 = 500, followed by the lowest and the highest.
    EXPECT_NE(summary.find("coins                              500         100         900"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Car1_bought_min"), std::string::npos);
    EXPECT_NE(summary.find("(1 of 2 careers)"), std::string::npos);
    EXPECT_NE(summary.find("Rally_affordable_min             never"), std::string::npos) << summary;
    // The missions paid 900 and 100 coins in 4 minutes each, 225 and 25 a minute, with 125 in the
    // middle. Drift pays 120 / 6 = 20.
    EXPECT_NE(summary.find("missions pay 125 a minute in coins"), std::string::npos) << summary;
    EXPECT_NE(summary.find("drift races 20 a minute in drift currency"), std::string::npos) << summary;
    EXPECT_NE(summary.find("the store not played"), std::string::npos) << summary;

    const std::string svg = balanceSvg(careers, 10);
    EXPECT_NE(svg.find("Car1 · 500 coins"), std::string::npos);
    // Career 1 lists Rally without a time and career 2 does not list it; both count as out of
    // reach.
    EXPECT_NE(svg.find("out of reach: 2 of 2"), std::string::npos) << "Rally, for both";
}

TEST(BalanceCommand, RefusesWhatCannotRunAndPlaysOneCareerHere) {
    game::testing::ContentDir scratch;
    const std::string out = (scratch.path() / "out").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"balance", "--out", out}, "--runs N is required"},
        {{"balance", "--runs", "2"}, "--out DIR is required"},
        {{"balance", "--runs", "0", "--out", out}, "--runs: 0 is out of range (1 to 10000)"},
        {{"balance", "--runs", "2", "--jobs", "1.5", "--out", out}, "--jobs: 1.5 is not a whole number"},
        {{"balance", "--runs", "2", "--minutes", "0", "--out", out}, "--minutes: a career needs some time"},
        {{"balance", "--runs", "2", "--minutes", "nan", "--out", out}, "--minutes: nan is not a finite number"},
        {{"balance", "--runs", "2", "--seed", "-1", "--out", out}, "--seed: -1 is out of range"},
    };
    // Exit code 2 marks a command line that was refused, and the message must name the option at
    // fault.
    for (const Case& c : cases) {
        const auto r = testing::captured(c.args);
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Checked after the whole list, so a folder made by one of the refused lines would show up
    // here.
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing made for a line that cannot run";

    // With --career the command needs no --runs: it plays the one career with that seed and writes
    // careers/career-9.json under the output folder.
    const auto r = testing::captured({"balance", "--career", "9", "--minutes", "0.5", "--out", out, "--content",
                                      shippedContent().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("career 9:"), std::string::npos) << "the timeline on standard output";
    std::ifstream in(std::filesystem::path(out) / "careers" / "career-9.json");
    const auto result = CareerResult::fromJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->seed, 9u);
    EXPECT_DOUBLE_EQ(result->minutes, 0.5);
}

// The inputs are unsorted on purpose of the check: 9, 1, 4, 2 sorts to 1, 2, 4, 9, whose middle
// pair gives (2 + 4) / 2 = 3. An empty list gives 0.
TEST(BalanceReport, TheMedianOfAnEvenCountIsTheMiddlePairsMean) {
    EXPECT_EQ(median({}), 0);
    EXPECT_EQ(median({3}), 3);
    EXPECT_EQ(median({9, 1, 4}), 4);
    EXPECT_EQ(median({9, 1, 4, 2}), 3);
}

}  // namespace
}  // namespace zandori::app
