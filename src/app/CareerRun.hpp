#pragma once
// One career as it is played: the bot, the clock it plays against, what it
// knows of the cars and what it has noted so far. Career.cpp keeps the books
// and picks what to do next; CareerSessions.cpp plays the game's screens.
#include <functional>
#include <string>
#include <vector>

#include "app/Career.hpp"

namespace zandori::app {

class CareerRun {
public:
    CareerRun(World& world, const CareerPlan& plan, double minutes, std::ostream& out);
    CareerResult play();

private:
    /// A car the career may buy: how it is paid for and what it costs.
    struct Car {
        enum class Pay { Coins, Gems, Free, Drift };
        std::string name;
        Pay pay = Pay::Coins;
        int32_t price = 0;
        int32_t id = 0;  // the car screen's player id, or the drift garage's index
        size_t milestone = 0;
    };
    enum class Session { Missions, Tracks, Drift, Store };

    // --- the clock and the books (Career.cpp) -------------------------------
    double minute() const;
    bool timeUp() const;
    /// Frames until `done` holds, the career's time is up or `seconds` pass,
    /// `steer` before every frame; whether `done` held in time.
    bool wait(const std::function<bool()>& done, double seconds, const std::function<void()>& steer = {});
    void note();  // milestones and the coin samples, before every frame
    int32_t pref(const std::string& key) const;
    bool owns(const Car& car) const;
    int64_t balanceFor(const Car& car) const;
    const Car* goal() const;  // the first car on the wishlist not owned yet
    void learnDriftCars();
    void learnMissionCars();
    /// A car the career may buy, with its milestone in the result.
    void addCar(Car car);
    Session next();
    void finish();

    // --- the screens (CareerSessions.cpp) -----------------------------------
    void lookAtCars();
    /// The car screen, then the level screen: false when either did not come up.
    bool toLevelScreen();
    void pickMissionCar();
    void missions();
    void tracks();
    /// Runs in the play scene, one after another as the plan says: each won
    /// goes on to the next (up to a few in a row), each lost is tried again.
    /// `markers` names the run being played (its checkpoints and finish).
    void playRuns(const std::function<std::string()>& markers, bool pressGo, int inARow, bool newest);
    bool playRun(const std::string& markers, bool pressGo);
    void driftRaces();
    bool pickDriftCar();
    void store();
    void unlockWithVideos();
    /// Presses an offer that shows a rewarded video until `paid` holds: a
    /// video that is not ready yet is tried again a little later.
    bool watchVideo(const std::string& offer, const std::function<bool()>& paid);
    bool toMenu();
    void look();  // one frame
    bool pressAndWait(const std::string& button, const std::function<bool()>& done, double seconds);
    int activeMission() const;

    World& world_;
    CareerPlan plan_;
    Bot bot_;
    Dice dice_;
    std::ostream& out_;
    double start_ = 0, end_ = 0, nextSample_ = 0;
    std::vector<Car> cars_;
    std::vector<std::string> wishlist_;
    bool knowMissionCars_ = false;
    int frontierLosses_ = 0;
    int32_t playableLevels_ = 0;  // as the level screen says, once seen
    int nextTrack_ = 0;           // the race track after the last one won  // losses at the newest level since it was last won
    double nextStoreVisit_ = 0;
    CareerResult result_;
    bool stalled_ = false;
    ModePay* paying_ = nullptr;  // the mode being played, which the balances' rises are put down to
    int32_t lastCoins_ = 0, lastGems_ = 0, lastCurrency_ = 0;
    bool currencySeen_ = false;
    int32_t startingCars_ = 0;  // owned before the career bought any
};

}  // namespace zandori::app
