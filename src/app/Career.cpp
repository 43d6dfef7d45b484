/*
 * Plays one seeded career and turns what happened into a result that can be written as JSON and
 * read back. play() waits for the menu, looks at the cars, then lets next() choose a session,
 * plays it and walks back to the menu until the time is up or the screens stop answering. The
 * sessions wait through wait(), which has note() run before each frame, so milestones, coin
 * samples and earnings are gathered while they play. play() points paying_ at the current mode's
 * tally, and note() adds the balances' rises to it. finish() must come last, as it takes the
 * closing figures.
 */
#include "app/Career.hpp"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/CareerRun.hpp"
#include "app/Numbers.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "game/drift/PlayerCars.hpp"
#include "packages/adnetwork/AdNetwork.hpp"

namespace zandori::app {

using nlohmann::json;

namespace {
constexpr double kSampleSeconds = 15;  // between two points of the coins-over-time line
// Also the top of the range the store visit covers: next() sends the career there only when the
// gap is at most this.
constexpr double kStoreReach = 5000;   // coins short of a car that a player fetches from the store's videos
constexpr double kIdleVisit = 0.5 / 60;  // minutes: a visit this short did nothing
constexpr int kMostIdleVisits = 20;
}  // namespace

// The fields are drawn from one stream in a fixed order, so a draw added, removed or moved changes
// the fields after it for the same seed.
CareerPlan CareerPlan::fromSeed(uint32_t seed) {
    // Each seed its own stream: the seed mixed once, so 1 and 2 share nothing.
    Dice d(uint64_t(seed) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull);
    CareerPlan p;
    p.seed = seed;
    p.style.seed = d.next();
    p.style.steerNoise = static_cast<float>(d.between(0, 0.25));
    p.style.missCheckpoint = d.between(0, 0.3);
    p.style.driftRhythm = d.between(0, 0.6);
    p.doubleRewardChance = d.unit();
    p.topsUpInStore = d.chance(0.5);
    p.unlocksWithVideos = d.chance(0.25);
    p.driftShare = d.between(0.1, 0.6);
    p.trackShare = d.between(0, 0.5);
    // The remainder is 0 to 2, so this gives 1 to 3 retries; the two lines below give 1 to 4 races
    // and 1 to 5 missions in the same way.
    p.retries = 1 + static_cast<int>(d.next() % 3);
    p.racesInARow = 1 + static_cast<int>(d.next() % 4);
    p.missionsInARow = 1 + static_cast<int>(d.next() % 5);
    p.wishSeed = d.next();
    return p;
}

// The bot gets the style's seed as it is and the career's own dice get it with some bits flipped,
// so their draws do not start from the same seed.
CareerRun::CareerRun(World& world, const CareerPlan& plan, double minutes, std::ostream& out)
    : world_(world), plan_(plan), bot_(world, out, plan.style), dice_(plan.style.seed ^ 0xD1B54A32D192ED03ull),
      out_(out) {
    start_ = world.clocks().realTime;
    end_ = start_ + minutes * 60;
    result_.seed = plan.seed;
}

// Held at the career's end, since the last frame may run past it: in a career of 10 minutes a
// clock 600.02 seconds after the start still reads as minute 10.
double CareerRun::minute() const { return (std::min(world_.clocks().realTime, end_) - start_) / 60; }
// The small tolerance lets a sum of frame times that rounding left a hair short of the end count
// as the end.
bool CareerRun::timeUp() const { return world_.clocks().realTime >= end_ - 1e-9; }

// `done` is asked many times and once more at the end, so it must only look and change nothing.
// When the career's time is up the answer is false even if `done` holds, which is why callers that
// need the truth ask the game again.
bool CareerRun::wait(const std::function<bool()>& done, double seconds, const std::function<void()>& steer) {
    bot_.until([&] { return timeUp() || done(); }, seconds, [&] {
        note();
        if (steer) steer();
    });
    return !timeUp() && done();
}

// A key the save does not have yet reads as 0, so a balance never written counts as empty.
int32_t CareerRun::pref(const std::string& key) const { return world_.prefs().GetInt(key, 0); }

// The two kinds of car are saved differently: a drift car under its name with the number 1, the
// others under their player id with a word.
bool CareerRun::owns(const Car& car) const {
    if (car.pay == Car::Pay::Drift) return pref(car.name + "Owned") == 1;
    return world_.prefs().GetString("UnlockedPlayer" + std::to_string(car.id)) == "Purchased";
}

// A free car has balance 0 and price 0, so the test of balance against price holds for it from the
// start. The wide type keeps price minus balance from overflowing.
int64_t CareerRun::balanceFor(const Car& car) const {
    switch (car.pay) {
        case Car::Pay::Coins: return pref("coins");
        case Car::Pay::Gems: return pref("gems");
        case Car::Pay::Drift: return pref("Currency");
        case Car::Pay::Free: return 0;
    }
    return 0;
}

// Goes by the wishlist's order, not by price, and gives null when the list is empty or all on it
// are owned. The pointer leads into cars_, so it must not be kept across addCar, which may move
// the cars.
const CareerRun::Car* CareerRun::goal() const {
    for (const std::string& name : wishlist_)
        for (const Car& car : cars_)
            if (car.name == name && !owns(car)) return &car;
    return nullptr;
}

void CareerRun::note() {
    for (const Car& car : cars_) {
        // Each minute is written once and then left alone, so spending the money later does not
        // move the moment a car was first affordable.
        CarMilestone& m = result_.cars[car.milestone];
        if (!m.affordable && balanceFor(car) >= car.price) m.affordable = minute();
        if (!m.bought && owns(car)) m.bought = minute();
    }
    const double played = world_.clocks().realTime - start_;
    // A long frame may pass more than one sample point, and each gets the coins of now: with the
    // next point at 15 and 31 seconds played, 15 and 30 are both written and 45 is next. Once the
    // time is up, the last point is left to finish().
    for (; nextSample_ <= played + 1e-9 && !timeUp(); nextSample_ += kSampleSeconds)
        result_.coinsOverTime.emplace_back(nextSample_ / 60, pref("coins"));
    // What the mode being played paid: the balances' rises (a purchase is no pay).
    const int32_t coins = pref("coins"), gems = pref("gems"), currency = pref("Currency");
    // Outside a session nothing is credited, but the last balances below are still brought up to
    // date, so a change made there is not put down to the next mode.
    if (paying_) {
        paying_->coins += std::max(0, coins - lastCoins_);
        paying_->gems += std::max(0, gems - lastGems_);
        // The garage's welcome gift is no pay of a race.
        if (world_.prefs().HasKey("Currency") && currencySeen_) paying_->driftCurrency += std::max(0, currency - lastCurrency_);
    }
    // Set after the comparison above, so the frame in which the key first appears only records the
    // balance. If it appears with 500 and later reads 700, the mode is credited with 200.
    currencySeen_ = world_.prefs().HasKey("Currency");
    lastCoins_ = coins, lastGems_ = gems, lastCurrency_ = currency;
}

// The position in the list is kept as the car's id, because pickDriftCar compares it with the
// garage's selected index; entries without an object are skipped but still take up a position.
void CareerRun::learnDriftCars() {
    const game::PlayerCars* list = game::PlayerCars::Instance();
    if (!list) return;
    for (size_t i = 0; i < list->playerCars.size(); ++i) {
        const game::SelectablePlayerCars& entry = list->playerCars[i];
        const GameObject* car = entry.car.get();
        if (!car) continue;
        if (entry.unlocked || entry.price <= 0)
            ++startingCars_;  // the garage gives it the first time it is shown
        else
            addCar({car->name(), Car::Pay::Drift, entry.price, static_cast<int32_t>(i), 0});
    }
}

void CareerRun::addCar(Car car) {
    // The index is taken before the push, so it is the place the new milestone is about to get. It
    // stays right because result_.cars only grows.
    car.milestone = result_.cars.size();
    const std::string amount = std::to_string(car.price);
    const std::string price = car.pay == Car::Pay::Coins  ? amount + " coins"
                              : car.pay == Car::Pay::Gems ? amount + " gems"
                              : car.pay == Car::Pay::Drift ? amount + " drift currency"
                                                           : "a video";
    result_.cars.push_back({car.name, price, std::nullopt, std::nullopt});
    cars_.push_back(std::move(car));
}

// Without a goal the plan's shares alone decide. With one, the car's currency weighs in: for a
// coin or gem car the drift share is cut to three tenths, so a share of 0.6 becomes a chance of
// 0.18.
CareerRun::Session CareerRun::next() {
    const Car* g = goal();
    if (!g) {
        if (dice_.chance(plan_.driftShare)) return Session::Drift;
        return dice_.chance(plan_.trackShare) ? Session::Tracks : Session::Missions;
    }
    // A player saves in the mode that pays the money the car costs, with a
    // race or a mission in between now and then.
    if (g->pay == Car::Pay::Drift) return dice_.chance(0.15) ? Session::Missions : Session::Drift;
    const int64_t shortBy = g->price - balanceFor(*g);
    // Only for a car still out of reach but near: at a price of 12000 a balance of 8000 is 4000
    // short and leads to the store, while 6000 is too far off. An affordable car needs no store,
    // as it is bought on the car screen.
    if (g->pay == Car::Pay::Coins && plan_.topsUpInStore && minute() >= nextStoreVisit_ && shortBy > 0 &&
        shortBy <= kStoreReach)
        return Session::Store;
    if (dice_.chance(plan_.driftShare * 0.3)) return Session::Drift;
    return dice_.chance(plan_.trackShare) ? Session::Tracks : Session::Missions;
}

// The drift cars must be learned before lookAtCars builds the wishlist, or they would be missing
// from it.
CareerResult CareerRun::play() {
    learnDriftCars();
    bot_.say("career " + std::to_string(plan_.seed) + ": steering off by up to " + decimalText(plan_.style.steerNoise, 2) +
             " rad, " + decimalText(plan_.style.missCheckpoint * 100, 0) + "% of checkpoints wide, drift rhythm " +
             decimalText(plan_.style.driftRhythm, 2) + ", doubles " + decimalText(plan_.doubleRewardChance * 100, 0) +
             "% of rewards, " + (plan_.topsUpInStore ? "tops up in the store" : "never watches for coins") +
             (plan_.unlocksWithVideos ? ", watches videos to unlock the cars" : ""));
    if (!wait([&] { return bot_.inScene("GameMenu"); }, 20)) stalled_ = true;
    if (!stalled_) lookAtCars();
    int idleVisits = 0;
    while (!timeUp() && !stalled_) {
        const Session s = next();
        const double from = minute();
        ModePay& pay = s == Session::Drift    ? result_.drift
                       : s == Session::Store  ? result_.store
                       : s == Session::Tracks ? result_.tracks
                                              : result_.missions;
        // Set before the session and cleared only after the way back to the menu, so a reward that
        // arrives late still goes to the mode that earned it.
        paying_ = &pay;
        switch (s) {
            case Session::Missions: missions(); break;
            case Session::Tracks: tracks(); break;
            case Session::Drift: driftRaces(); break;
            case Session::Store: store(); break;
        }
        // Time may run out on the way back: only a way back that fails in time is a stall.
        if (!timeUp() && !toMenu() && !timeUp()) stalled_ = true;
        paying_ = nullptr;
        pay.minutes += minute() - from;
        // Visits that end before they begin, again and again: the screens do not answer.
        idleVisits = minute() - from < kIdleVisit ? idleVisits + 1 : 0;
        // Twenty visits in a row of under half a second each, so a dead screen costs less than ten
        // seconds of play; one longer visit starts the count again.
        if (idleVisits >= kMostIdleVisits) stalled_ = true;
    }
    if (stalled_) {
        result_.stalledAt = minute();
        bot_.say("stalled in " + world_.activeSceneName() + ": the career ends here");
    }
    finish();
    return result_;
}

// The note here catches a purchase or milestone from the last frame before the totals are read.
void CareerRun::finish() {
    bot_.letGo();
    note();
    // A career that played its time played it all, whatever the frames' sums round to.
    result_.minutes = timeUp() ? (end_ - start_) / 60 : minute();
    result_.coinsOverTime.emplace_back(result_.minutes, pref("coins"));
    result_.coins = pref("coins");
    result_.gems = pref("gems");
    // "Level" counts on past the last level; what is unlocked stops there.
    const int32_t level = world_.prefs().GetInt("Level", 1);
    // Stays 0 until the level screen has been seen, and then the saved level is taken as it is.
    // With 25 playable levels, a saved 26 is reported as 25.
    result_.levelsUnlocked = playableLevels_ > 0 ? std::min(level, playableLevels_) : level;
    result_.driftPoints = pref("TotalPoints");
    result_.driftCurrency = pref("Currency");
    result_.videosWatched = adnetwork::AdNetwork::shownCount(adnetwork::AdKind::Rewarded) +
                            adnetwork::AdNetwork::shownCount(adnetwork::AdKind::RewardedInterstitial);
    // The cars owned from the start count too: the first car and the free drift car.
    result_.carsOwned = 0;
    for (const Car& car : cars_) result_.carsOwned += owns(car);
    // These were never added to cars_, so nothing is counted twice.
    result_.carsOwned += startingCars_;
    result_.savesFor = wishlist_.empty() ? "" : wishlist_.front();
    bot_.say("career over after " + decimalText(result_.minutes, 2) + " min: coins " + std::to_string(result_.coins) +
             ", gems " + std::to_string(result_.gems) + ", drift currency " + std::to_string(result_.driftCurrency) +
             ", cars " + std::to_string(result_.carsOwned));
}

CareerResult playCareer(World& world, const CareerPlan& plan, double minutes, std::ostream& out) {
    return CareerRun(world, plan, minutes, out).play();
}

// --- the result, as the career's process hands it on -------------------------

namespace {
json minuteOrNull(const std::optional<double>& m) { return m ? json(*m) : json(nullptr); }
// What is not a number, null above all, becomes no minute; a missing key still fails earlier, at
// the caller's at().
std::optional<double> minuteOf(const json& j) {
    return j.is_number() ? std::optional<double>(j.get<double>()) : std::nullopt;
}
json payJson(const ModePay& p) {
    return {{"minutes", p.minutes}, {"coins", p.coins}, {"gems", p.gems}, {"driftCurrency", p.driftCurrency},
            {"won", p.won}, {"lost", p.lost}};
}
// The values are in the order of ModePay's fields, so reordering that struct means reordering
// these. A missing key or wrong type throws, and fromJson catches it.
ModePay payOf(const json& j) {
    return {j.at("minutes").get<double>(),       j.at("coins").get<int64_t>(), j.at("gems").get<int64_t>(),
            j.at("driftCurrency").get<int64_t>(), j.at("won").get<int32_t>(),   j.at("lost").get<int32_t>()};
}
}  // namespace

std::string CareerResult::toJson() const {
    json cars = json::array();
    for (const CarMilestone& c : this->cars)
        cars.push_back({{"car", c.car},
                        {"price", c.price},
                        {"affordable", minuteOrNull(c.affordable)},
                        {"bought", minuteOrNull(c.bought)}});
    json coinsLine = json::array();
    // Each point is a pair in an array, the minute first, and fromJson reads it by position.
    for (const auto& [m, c] : coinsOverTime) coinsLine.push_back({m, c});
    return json{{"seed", seed},
                {"minutes", minutes},
                {"coins", coins},
                {"gems", gems},
                {"levelsUnlocked", levelsUnlocked},
                {"carsOwned", carsOwned},
                {"driftPoints", driftPoints},
                {"driftCurrency", driftCurrency},
                {"videosWatched", videosWatched},
                {"cars", cars},
                {"missions", payJson(missions)},
                {"tracks", payJson(tracks)},
                {"drift", payJson(drift)},
                {"store", payJson(store)},
                {"savesFor", savesFor},
                {"stalledAt", minuteOrNull(stalledAt)},
                {"coinsOverTime", coinsLine}}
        .dump();
}

// The keys are required, so one added to toJson and read here with at() makes text written before
// it unreadable.
std::optional<CareerResult> CareerResult::fromJson(const std::string& text) {
    try {
        const json j = json::parse(text);
        CareerResult r;
        r.seed = j.at("seed").get<uint32_t>();
        r.minutes = j.at("minutes").get<double>();
        r.coins = j.at("coins").get<int32_t>();
        r.gems = j.at("gems").get<int32_t>();
        r.levelsUnlocked = j.at("levelsUnlocked").get<int32_t>();
        r.carsOwned = j.at("carsOwned").get<int32_t>();
        r.driftPoints = j.at("driftPoints").get<int32_t>();
        r.driftCurrency = j.at("driftCurrency").get<int32_t>();
        r.videosWatched = j.at("videosWatched").get<int32_t>();
        for (const json& c : j.at("cars"))
            r.cars.push_back({c.at("car").get<std::string>(), c.at("price").get<std::string>(), minuteOf(c.at("affordable")),
                              minuteOf(c.at("bought"))});
        r.missions = payOf(j.at("missions"));
        r.tracks = payOf(j.at("tracks"));
        r.drift = payOf(j.at("drift"));
        r.store = payOf(j.at("store"));
        r.savesFor = j.at("savesFor").get<std::string>();
        r.stalledAt = minuteOf(j.at("stalledAt"));
        for (const json& p : j.at("coinsOverTime")) r.coinsOverTime.emplace_back(p.at(0).get<double>(), p.at(1).get<int32_t>());
        return r;
    } catch (const json::exception&) {
        // Broken text, a missing key and a wrong type all end here, and the half-filled result is
        // dropped.
        return std::nullopt;
    }
}

}  // namespace zandori::app
