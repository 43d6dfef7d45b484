// A career's visits to the game's screens: the car selection, the missions,
// the drift garage and its races, the store. Only buttons a person sees are
// pressed; what the screens show (a car's price, which car is on the stand)
// is read as a person reads it.
#include <algorithm>

#include "app/CareerRun.hpp"
#include "app/Numbers.hpp"
#include "engine/World.hpp"
#include "engine/prefs/PreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/drift/MainMenuManager.hpp"
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"
#include "game/menus/ZandoriGame_MissionSelectionData.hpp"

namespace zandori::app {

namespace {

constexpr double kLoad = 15;  // seconds a screen may take to come up (a loading screen waits 5)
// Bounds the search for missions and level buttons to the numbers 0 to 24.
constexpr int kMostLevels = 25;

std::string missionPath(int level) { return "Missions/Mission" + std::to_string(level); }

game::ZandoriGameStudio_SelectPlayers* carScreen(World& world) {
    return world.FindObjectOfType<game::ZandoriGameStudio_SelectPlayers>();
}

}  // namespace

// The condition never holds and the time limit is next to nothing, so the wait ends after a frame;
// note() runs for it as for any other.
void CareerRun::look() { wait([] { return false; }, 1e-9); }

// False can mean that the time is up, that the button could not be pressed or that `done` did not
// come in time; callers do not learn which. `done` is not asked before the press, so it should
// describe something the press brings about.
bool CareerRun::pressAndWait(const std::string& button, const std::function<bool()>& done, double seconds) {
    // A person sees the screen before pressing on it: a frame first.
    look();
    if (timeUp() || !bot_.press(button)) return false;
    return wait(done, seconds);
}

// Gives the lowest mission shown, or -1 when none is, as on a race track.
int CareerRun::activeMission() const {
    for (int i = 0; i < kMostLevels; ++i)
        if (bot_.shown(missionPath(i))) return i;
    return -1;
}

// --- the car selection -------------------------------------------------------

void CareerRun::learnMissionCars() {
    const auto* screen = carScreen(world_);
    if (!screen || knowMissionCars_) return;
    // The car screen is visited again and again; without this mark each visit would add the same
    // cars and milestones once more.
    knowMissionCars_ = true;
    for (size_t i = 0; i < screen->Players.size(); ++i) {
        const game::PlayerAttributes& p = screen->Players[i];
        if (i == 0 && !p.Locked) {
            ++startingCars_;  // the first car is the player's from the start
            continue;
        }
        const GameObject* shown = p.PlayerObject.get();
        Car car{shown ? shown->name() : "Car" + std::to_string(p.playerID), Car::Pay::Free, 0, p.playerID, 0};
        // The first way to pay that applies wins, coins before gems before a video, so a car
        // offered for both coins and a video is saved for in coins. CoinsPrice is the amount for
        // gems as well.
        if (p.UnlockThroughCoins)
            car.pay = Car::Pay::Coins, car.price = p.CoinsPrice;
        else if (p.UnlockThroughGems)
            car.pay = Car::Pay::Gems, car.price = p.CoinsPrice;
        else if (!p.UnlockThroughWatchVideo)
            continue;  // no way to buy it
        addCar(car);
    }
}

// This alone fills the wishlist. If the car screen does not come up, the list stays empty, goal()
// finds nothing and next() plays by the plan's shares only.
void CareerRun::lookAtCars() {
    // A new player looks at the cars first: what they cost is what they will play for.
    if (!pressAndWait("Canvas/Play", [&] { return bot_.inScene("Select_Player"); }, kLoad)) return;
    wait([] { return false; }, 0.5);
    learnMissionCars();
    for (const Car& car : cars_) wishlist_.push_back(car.name);
    // Dice of its own, so the order depends on the plan and the cars, not on how many draws the
    // career has made so far.
    Dice order(plan_.wishSeed);
    // Shuffles from the back: with three cars the last place swaps with one of places 0 to 2, then
    // the middle with 0 or 1. A list of none or one is left as it is.
    for (size_t i = wishlist_.size(); i > 1; --i) std::swap(wishlist_[i - 1], wishlist_[order.next() % i]);
    std::string list;
    for (const std::string& name : wishlist_) list += (list.empty() ? "" : ", ") + name;
    bot_.say("saves for, in this order: " + list);
    pressAndWait("Canvas/Back", [&] { return bot_.inScene("GameMenu"); }, kLoad);
}

void CareerRun::pickMissionCar() {
    auto* screen = carScreen(world_);
    if (!screen) return;
    // Steps one car at a time toward the index and reads the screen again after each frame. It
    // gives up after 12 presses, so the caller must check whether the car was reached before it
    // buys.
    const auto showIndex = [&](int index) {
        for (int tries = 0; tries < 12 && screen->Current_ != index && !timeUp(); ++tries) {
            if (!bot_.press(screen->Current_ < index ? "Canvas/Next" : "Canvas/Prev")) return false;
            look();
        }
        return screen->Current_ == index;
    };
    // A car is known by its player id, while the screen counts by position, and the two need not
    // be the same.
    const auto indexOf = [&](int32_t id) {
        for (size_t i = 0; i < screen->Players.size(); ++i)
            if (screen->Players[i].playerID == id) return static_cast<int>(i);
        return -1;
    };
    const Car* g = goal();
    // A drift car is bought in the garage, not here. A free car always passes the price test, so
    // its video is tried on each visit while it is the goal.
    if (g && g->pay != Car::Pay::Drift && balanceFor(*g) >= g->price && showIndex(indexOf(g->id))) {
        const char* button = g->pay == Car::Pay::Coins  ? "Canvas/BuyCoins"
                             : g->pay == Car::Pay::Gems ? "Canvas/BuyGems"
                                                        : "Canvas/BuyVideo";
        if (bot_.press(button)) wait([&] { return owns(*g); }, 2);
        // Asks the save again instead of trusting the wait, which also says no when the career's
        // time runs out just after the purchase.
        if (owns(*g)) bot_.say("bought " + g->name);
    }
    // It drives the newest car it owns.
    int best = 0;
    // No early exit, so the last unlocked car in the list wins: with cars 0 and 2 unlocked and 1
    // locked, it drives car 2.
    for (size_t i = 0; i < screen->Players.size(); ++i)
        if (!screen->Players[i].Locked) best = static_cast<int>(i);
    showIndex(best);
}

// --- missions and race tracks ---------------------------------------------------

bool CareerRun::toLevelScreen() {
    if (!pressAndWait("Canvas/Play", [&] { return bot_.inScene("Select_Player"); }, kLoad)) return false;
    look();
    learnMissionCars();
    // Comes before the car is picked, so that a car the videos open can be driven on this very
    // visit.
    unlockWithVideos();
    pickMissionCar();
    return pressAndWait("Canvas/Play", [&] { return bot_.inScene("Select_Level"); }, kLoad);
}

void CareerRun::missions() {
    if (!toLevelScreen()) return;
    if (!pressAndWait("Canvas/Modes/Missions", [&] { return bot_.shown("Canvas/Levels/Panel/0"); }, 5)) return;
    // Read on each visit and kept, because finish() needs it to cap the saved level when this
    // screen is long gone.
    if (const auto* screen = world_.FindObjectOfType<game::ZandoriGame_MissionSelectionData>())
        playableLevels_ = screen->PlayableLevels;
    // The newest level it may play, or, stuck there, an older one now and then.
    int level = 0;
    // The search runs to the end, so the highest button that can be pressed is kept; numbers
    // without a button are passed over.
    for (int i = 0; i < kMostLevels; ++i) {
        const GameObject* o = world_.findPath("Canvas/Levels/Panel/" + std::to_string(i));
        const Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (b && b->interactable) level = i;
    }
    // After more losses at the newest level than the plan has retries, half the visits go to a
    // random older one: from level 7 the remainder picks 0 to 6. Level 0 has none older and must
    // be kept out of the remainder.
    if (level > 0 && frontierLosses_ > plan_.retries && dice_.chance(0.5))
        level = static_cast<int>(dice_.next() % static_cast<uint64_t>(level));
    if (!pressAndWait("Canvas/Levels/Panel/" + std::to_string(level),
                      [&] { return bot_.inScene("Play_Game") && bot_.shown("Canvas/Objective/Go"); }, kLoad + 5))
        return;
    playRuns([&] { return missionPath(activeMission()); }, true, plan_.missionsInARow, level > 0 || frontierLosses_ == 0);
}

void CareerRun::tracks() {
    if (!toLevelScreen()) return;
    if (!pressAndWait("Canvas/Modes/RaceTrack", [&] { return bot_.shown("Canvas/Tracks/Panel/0"); }, 5)) return;
    // The tracks are counted by asking for 0, 1, 2 and so on until one is missing, so their
    // numbers must have no gap.
    int count = 0;
    while (world_.findPath("Canvas/Tracks/Panel/" + std::to_string(count))) ++count;
    if (count == 0) return;
    // The counter grows with each track won and is wrapped here: 7 with three tracks gives track
    // 1. A lost track comes up again on the next visit.
    const int track = nextTrack_ % count;
    if (!pressAndWait("Canvas/Tracks/Panel/" + std::to_string(track), [&] { return bot_.inScene("RaceTrack1"); },
                      kLoad + 5))
        return;
    const auto active = [&] {
        for (int i = 0; i < count; ++i)
            if (bot_.shown("Tracks/Track" + std::to_string(i))) return "Tracks/Track" + std::to_string(i);
        // An empty name tells playRuns that there is nothing to drive, and it counts the run as
        // lost without starting it.
        return std::string();
    };
    playRuns(active, false, plan_.missionsInARow, false);
}

// `played` counts won and lost runs alike and is checked after a win, while `tries` counts losses
// since the last win. With three in a row, a loss followed by two wins ends the visit.
void CareerRun::playRuns(const std::function<std::string()>& markers, bool pressGo, int inARow, bool newest) {
    int played = 0, tries = 0;
    const bool onTracks = paying_ == &result_.tracks;
    while (!timeUp()) {
        look();  // the play scene's first frame sets the run up
        const std::string run = markers();
        // Must be read before the run, as a win may raise the saved level. That level counts from
        // 1 and missions from 0, so a saved 4 means mission 3.
        const bool atNewest = newest && activeMission() >= world_.prefs().GetInt("Level", 1) - 1;
        const bool won = !run.empty() && playRun(run, pressGo);
        ++played;
        if (paying_) ++(won ? paying_->won : paying_->lost);
        if (won) {
            tries = 0;
            if (atNewest) frontierLosses_ = 0;
            if (onTracks) ++nextTrack_;
            if (played >= inARow || !bot_.shown("Canvas/WinPanel/Next")) return;
            // The next run may load the same scene again, so the scene's name would not show that
            // anything happened. A new line in the log does, and the count must be taken before
            // the press.
            const size_t loads = world_.log().count("Loaded scene");
            if (!pressAndWait("Canvas/WinPanel/Next", [&] { return world_.log().count("Loaded scene") > loads; },
                              kLoad + 5))
                return;
            if (pressGo && !wait([&] { return bot_.shown("Canvas/Objective/Go"); }, 5)) return;
            continue;
        }
        if (atNewest) ++frontierLosses_;
        // With two retries the first and second loss are tried again and the third ends the visit.
        if (++tries > plan_.retries) return;
        const size_t loads = world_.log().count("Loaded scene");
        bool retried = false;
        // A run can be lost in three ways, each with its own panel; the first whose retry works is
        // used. When none is shown, as after a run that simply took too long, the visit ends.
        for (const std::string& panel : {std::string("Canvas/LosePanel"), std::string("Canvas/RivalWon"),
                                         run + "/TimeAttack/TimeUp"})
            if (!retried && bot_.shown(panel + "/Retry"))
                retried = pressAndWait(panel + "/Retry", [&] { return world_.log().count("Loaded scene") > loads; },
                                       kLoad + 5);
        if (!retried || (pressGo && !wait([&] { return bot_.shown("Canvas/Objective/Go"); }, 5))) return;
    }
}

bool CareerRun::playRun(const std::string& markers, bool pressGo) {
    if (pressGo) {
        look();
        if (!bot_.press("Canvas/Objective/Go")) return false;
        look();
    }
    if (!bot_.followMission(markers)) return false;
    const auto won = [&] { return bot_.shown("Canvas/WinBanner") || bot_.shown("Canvas/WinPanel"); };
    const auto lost = [&] {
        return bot_.shown("Canvas/LosePanel") || bot_.shown("Canvas/RivalWon") || bot_.shown(markers + "/TimeAttack/TimeUp");
    };
    // Ends at the first panel that decides the run or after 240 seconds, and the controls are let
    // go right after, so that nothing stays pressed on the panels.
    wait([&] { return won() || lost(); }, 240, [&] { bot_.drive(); });
    bot_.letGo();
    // Asks the screen, not the wait, so a run that ran into the limit without a win counts as
    // lost.
    if (!won()) return false;
    // The banner alone already counts as a win, but the offer and the way on are on the panel,
    // which may come later.
    wait([&] { return bot_.shown("Canvas/WinPanel"); }, 10);
    // The dice are thrown only when there is an offer, so a win without one uses up no draw. The
    // run stays won whatever becomes of the offer.
    if (bot_.shown("Canvas/WinPanel/DoubleOffer") && dice_.chance(plan_.doubleRewardChance)) {
        bot_.say("takes the offer that doubles the reward");
        pressAndWait("Canvas/WinPanel/DoubleOffer", [&] { return !bot_.shown("Canvas/WinPanel/DoubleOffer"); }, 10);
    }
    return true;
}

// --- drift races -------------------------------------------------------------

bool CareerRun::pickDriftCar() {
    const auto* garage = game::MainMenuManager::Instance();
    if (!garage) return false;
    const int count = static_cast<int>(garage->instantiatedPlayerCars.size());
    // Goes forward only, with at most one press more than there are cars, so an index that never
    // comes up cannot keep it here.
    const auto showIndex = [&](int index) {
        for (int tries = 0; tries <= count && garage->selectedPlayerCarIndex != index && !timeUp(); ++tries) {
            if (!bot_.press("Canvas/CarSelect/Next")) return false;
            look();
        }
        return garage->selectedPlayerCarIndex == index;
    };
    const Car* g = goal();
    // Like the purchase on the car screen, but only for drift cars; the id is the garage's index,
    // so no translation is needed.
    if (g && g->pay == Car::Pay::Drift && balanceFor(*g) >= g->price && showIndex(g->id)) {
        if (bot_.press("Canvas/CarSelect/Buy")) wait([&] { return owns(*g); }, 2);
        if (owns(*g)) bot_.say("bought " + g->name);
    }
    // It races the newest car it owns.
    int best = 0;
    // Empty places are skipped, and the last owned car in the garage's order is kept.
    for (int i = 0; i < count; ++i) {
        const GameObject* car = garage->instantiatedPlayerCars[static_cast<size_t>(i)].get();
        if (car && pref(car->name() + "Owned") == 1) best = i;
    }
    return showIndex(best);
}

void CareerRun::driftRaces() {
    // Restarting loads the scene the bot is already in, so races are told apart by counting the
    // log's lines.
    const auto raceLoads = [&] { return world_.log().count("Loaded scene DriftRace"); };
    if (!pressAndWait("Canvas/DriftMode", [&] { return bot_.inScene("DriftGarage"); }, kLoad)) return;
    if (!pressAndWait("Canvas/Entrance/Play", [&] { return bot_.shown("Canvas/CarSelect"); }, 5)) return;
    look();
    pickDriftCar();
    if (!pressAndWait("Canvas/CarSelect/Select", [&] { return bot_.shown("Canvas/ModeSelect/Single"); }, 5)) return;
    if (!pressAndWait("Canvas/ModeSelect/Single", [&] { return bot_.shown("Canvas/SceneSelect/Race"); }, 5)) return;
    size_t loads = raceLoads();
    if (!pressAndWait("Canvas/SceneSelect/Race", [&] { return raceLoads() > loads; }, kLoad)) return;
    for (int race = 1; !timeUp(); ++race) {
        bot_.newRace();
        wait([&] { return bot_.raceOver(); }, 300, [&] { bot_.drift(); });
        bot_.letGo();
        // A race not over after 300 seconds, or cut off by the career's end, is not counted at
        // all, and toMenu finds the way out.
        if (!bot_.raceOver()) return;
        ++result_.drift.won;
        // Checked before the restart: with two races in a row there is one restart, and the second
        // race ends the visit.
        if (race >= plan_.racesInARow) return;
        loads = raceLoads();
        if (!pressAndWait("HUD/Restart", [&] { return raceLoads() > loads; }, 5)) return;
    }
}

// --- the store -----------------------------------------------------------------

void CareerRun::store() {
    // Set before anything can fail, so a visit that comes to nothing also holds off the next: one
    // begun at minute 7.5 allows another from 9.5.
    nextStoreVisit_ = minute() + 2;
    const Car* g = goal();
    if (!g || !pressAndWait("Canvas/Shop", [&] { return bot_.shown("Canvas/ShopPanel"); }, 5)) return;
    const int64_t shortBy = g->price - balanceFor(*g);
    // Takes the smallest pack whose limit covers the gap: 640 short takes the thousand pack, 4000
    // the largest. next() sends nobody here who is more than kStoreReach short.
    const char* pack = shortBy <= 100    ? "Canvas/ShopPanel/HundredCoins"
                       : shortBy <= 1000 ? "Canvas/ShopPanel/ThousandCoins"
                                         : "Canvas/ShopPanel/FiveThousandCoins";
    // Read before the video, since a rise above this balance is the sign that it paid.
    const int32_t before = pref("coins");
    bot_.say("watches a coin video in the store, " + std::to_string(shortBy) + " coins short of " + g->name);
    watchVideo(pack, [&] { return pref("coins") > before; });
    // toMenu goes by the scene's name alone, so it would not close a panel left open over the
    // menu.
    pressAndWait("Canvas/ShopPanel/Close", [&] { return !bot_.shown("Canvas/ShopPanel"); }, 2);
}

// Five tries of up to three seconds for the press and two of pause make about 25 seconds at most
// for an offer that never pays.
bool CareerRun::watchVideo(const std::string& offer, const std::function<bool()>& paid) {
    for (int tries = 0; tries < 5 && !timeUp(); ++tries) {
        if (pressAndWait(offer, paid, 3)) return true;
        wait(paid, 2);
    }
    // Asked once more without the clock, because the waits above say no once the career's time is
    // up.
    return paid();
}

void CareerRun::unlockWithVideos() {
    const Car* g = goal();
    // Not for a drift car, which is bought elsewhere, nor for a car already affordable, which
    // pickMissionCar is about to buy. A free car counts as affordable too.
    if (!plan_.unlocksWithVideos || !g || g->pay == Car::Pay::Drift || balanceFor(*g) >= g->price) return;
    const GameObject* offer = world_.findPath("Canvas/UnlockAll");
    const Button* button = offer ? offer->GetComponent<Button>() : nullptr;
    if (!button || !button->interactable || !bot_.shown("Canvas/UnlockAll")) return;
    // The save counts these videos, so a rise in the count shows that one was watched; one is
    // enough for this visit.
    const int32_t before = pref("UnLockAllPlayers_");
    bot_.say("watches a video to unlock every car (" + std::to_string(before) + " watched so far)");
    watchVideo("Canvas/UnlockAll", [&] { return pref("UnLockAllPlayers_") > before; });
}

// --- back to the game menu, from wherever the career stands ------------------

bool CareerRun::toMenu() {
    const auto atMenu = [&] { return bot_.inScene("GameMenu"); };
    // Each round takes one step from the scene it finds and then looks again, so a way back over
    // several screens needs no fixed route. Six rounds bound it, and a failure in time makes
    // play() end the career as stalled.
    for (int attempt = 0; attempt < 6 && !timeUp(); ++attempt) {
        if (atMenu()) return true;
        const std::string scene = world_.activeSceneName();
        if (scene == "Loading") {
            wait(atMenu, kLoad);
        } else if (scene == "Select_Player") {
            pressAndWait("Canvas/Back", atMenu, kLoad);
        } else if (scene == "Select_Level") {
            // The level screen has three panels, each with its own way back, and any other scene
            // counts as progress, since the menu may be a step further.
            for (const char* back : {"Canvas/Levels/Back", "Canvas/Tracks/Back", "Canvas/Modes/Back"})
                if (bot_.shown(back) && pressAndWait(back, [&] { return !bot_.inScene("Select_Level"); }, kLoad)) break;
        } else if (scene == "DriftRace") {
            pressAndWait("HUD/Quit", atMenu, kLoad + 5);
        } else if (scene == "DriftGarage") {
            // The garage's only way out is a race: start one and quit it.
            for (const char* b : {"Canvas/Entrance/Play", "Canvas/CarSelect/Select", "Canvas/ModeSelect/Single",
                                  "Canvas/SceneSelect/Race"})
                if (bot_.shown(b)) pressAndWait(b, [] { return false; }, 0.2);
            // Only the way into the race is done here; the next round finds the race scene and
            // quits it.
            wait([&] { return bot_.inScene("DriftRace"); }, kLoad);
        } else {
            // A play scene: its panels' way to the menu, or the pause menu's.
            bool pressed = false;
            // When no mission is active, as on a race track, the -1 becomes 0 so that the path
            // still names a mission.
            const std::string timeUpPanel = missionPath(std::max(0, activeMission())) + "/TimeAttack/TimeUp";
            for (const std::string& panel : {std::string("Canvas/WinPanel"), std::string("Canvas/LosePanel"),
                                             std::string("Canvas/RivalWon"), timeUpPanel, std::string("Canvas/PausePanel")})
                if (!pressed && bot_.shown(panel + "/Menu")) pressed = pressAndWait(panel + "/Menu", atMenu, kLoad);
            // With no panel to leave by, a briefing still open is dismissed with Go and the game
            // is paused; the next round then finds the pause panel's menu button. Without a pause
            // button it gives a win or lose panel five seconds to come up.
            if (!pressed) {
                if (bot_.shown("Canvas/Objective/Go")) pressAndWait("Canvas/Objective/Go", [] { return false; }, 0.1);
                if (bot_.shown("Canvas/Hud/Pause"))
                    pressAndWait("Canvas/Hud/Pause", [&] { return bot_.shown("Canvas/PausePanel/Menu"); }, 2);
                else
                    wait([&] { return bot_.shown("Canvas/WinPanel/Menu") || bot_.shown("Canvas/LosePanel/Menu"); }, 5);
            }
        }
    }
    // The last round may have reached the menu after the check at its start, so the scene is asked
    // once more.
    return atMenu();
}

}  // namespace zandori::app
