#pragma once
// A bot's career: the shipped game played for a stretch of time the way one
// kind of player would play it, missions and drift races, saving for the
// cars it wants, with what it earned and when it could afford and bought
// each car written down. `zandori balance` plays many and sets them side by side.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.hpp"

namespace zandori {
class World;
}

namespace zandori::app {

/// What one player does unlike another, all drawn from the career's seed.
struct CareerPlan {
    uint32_t seed = 1;
    BotStyle style;                     // how well it drives
    double doubleRewardChance = 0.5;    // how often it takes the offer that doubles a mission's reward
    bool topsUpInStore = false;         // it watches the store's coin videos when a car is within reach
    bool unlocksWithVideos = false;     // it watches the car screen's videos that unlock every car
    uint64_t wishSeed = 0;              // the order it saves for the cars in, once it has seen them
    double driftShare = 0.3;            // how much of its free time goes to drift races
    double trackShare = 0.3;            // how much of its time for coins goes to the race tracks
    int retries = 2;                    // tries at a lost mission before it does something else
    int racesInARow = 2;                // drift races a visit to the garage lasts
    int missionsInARow = 3;             // missions a visit to the level screen lasts

    /// The plan of the career with this seed; the same seed gives the same plan.
    static CareerPlan fromSeed(uint32_t seed);
};

/// A car the career did not own at the start: what it costs, and the minute
/// (of play) it could first be afforded and the minute it was bought, or nothing.
struct CarMilestone {
    std::string car;
    std::string price;  // "500 coins", "25 gems", "12000 drift currency", "a video"
    std::optional<double> affordable, bought;
};

/// What a mode paid the career: minutes spent in it, what was earned there,
/// and the runs won and lost (a drift race is won when it is driven to its end).
struct ModePay {
    double minutes = 0;
    int64_t coins = 0, gems = 0, driftCurrency = 0;
    int32_t won = 0, lost = 0;
};

struct CareerResult {
    uint32_t seed = 0;
    double minutes = 0;  // of play
    int32_t coins = 0, gems = 0;
    int32_t levelsUnlocked = 0;
    int32_t carsOwned = 0;  // mission and drift cars
    int32_t driftPoints = 0, driftCurrency = 0;
    int32_t videosWatched = 0;
    std::vector<CarMilestone> cars;
    ModePay missions, tracks, drift, store;
    std::string savesFor;                 // the first car on its wishlist
    std::optional<double> stalledAt;      // the minute the bot found no way on, if it did
    std::vector<std::pair<double, int32_t>> coinsOverTime;  // (minute, coins), every quarter of a minute

    std::string toJson() const;
    /// Nothing when the text is not a result written by toJson.
    static std::optional<CareerResult> fromJson(const std::string& text);
};

/// Plays the career on `world`, which runs the shipped content from its first
/// scene on a fresh save, for `minutes` of play; its timeline goes to `out`.
CareerResult playCareer(World& world, const CareerPlan& plan, double minutes, std::ostream& out);

}  // namespace zandori::app
