/*
 * Opens the car selection scene and checks its start-up, its per-frame movement and its purchases.
 * The load helper only loads the scene; start-up work happens in the next frame, so tests change
 * cars, saved values or objects between the two. Values that start-up would overwrite, such as a
 * car's lock before a purchase, are set after that frame instead.
 */
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"

#include "MenuScenes.hpp"
#include "game/data/HiddenData.hpp"

namespace zandori::game::testing {
namespace {

class SelectPlayers : public MenuScenes {
protected:
    ZandoriGameStudio_SelectPlayers& load() {
        world.loadSceneNow("Select_Player");
        return component<ZandoriGameStudio_SelectPlayers>("Selector");
    }
};

TEST_F(SelectPlayers, OnlyTheFirstCarKeepsTheLockTheSceneGivesIt) {
    struct Case {
        const char* name;
        bool sceneLocked;
        const char* saved;  // under the car's purchase key; null: absent
        bool lockedAfter;
    };
    // Each case saves the opposite of the scene's lock for car 0, so the result tells which of the
    // two was used.
    const Case cases[] = {
        {"first car locked in the scene, bought", true, "Purchased", true},
        {"first car free in the scene, not bought", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so an earlier case's purchase would otherwise carry over.
        prefs().DeleteAll();
        if (c.saved) prefs().SetString("UnlockedPlayer0", c.saved);
        prefs().SetString("UnlockedPlayer1", "Purchased");
        auto& s = load();
        // Set before the first frame, which is when the locks of cars 1 and 2 are replaced from
        // the saved purchases.
        s.Players[0].Locked = c.sceneLocked;
        s.Players[1].Locked = true;
        s.Players[2].Locked = false;
        world.frame();
        EXPECT_EQ(s.Players[0].Locked, c.lockedAfter);
        EXPECT_EQ(active("Canvas/Play"), !c.lockedAfter);
        EXPECT_FALSE(s.Players[1].Locked) << "bought, whatever the scene says";
        EXPECT_TRUE(s.Players[2].Locked) << "not bought, whatever the scene says";
    }
}

TEST_F(SelectPlayers, ComingFromAPausedSceneTheScreenRunsAndSoundsAgain) {
    world.clocks().timeScale = 0;
    world.audio().pause = true;
    load();
    world.frame();
    EXPECT_FLOAT_EQ(world.clocks().timeScale, 1.f);
    EXPECT_FALSE(world.audio().pause);
}

TEST_F(SelectPlayers, StatBarsMoveWithTheTimeScaleAndNeverOverfill) {
    auto& s = load();
    // A stat of 100 fills the bar, so 150 would give 1.5 without the cap.
    s.Players[0].Speed = 150;
    world.frame();
    auto& speed = component<Image>("Canvas/SpeedBar");
    auto& handling = component<Image>("Canvas/HandlingBar");
    const float before = handling.fillAmount;
    // The time scale is the blend factor, so zero leaves the bars where they are.
    world.clocks().timeScale = 0;
    world.frame();
    EXPECT_FLOAT_EQ(handling.fillAmount, before);
    world.clocks().timeScale = 4;  // a factor past 1 lands on the stat at once
    world.frame();
    EXPECT_FLOAT_EQ(handling.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(speed.fillAmount, 1.f);
}

TEST_F(SelectPlayers, TheCameraGlidesHomeTheShortWayRound) {
    auto& s = load();
    Transform& cam = object("Camera").transform();
    Transform& home = object("CameraHome").transform();
    cam.setPosition({4, 2, 0});
    // From 350 to 10 degrees is 20 through zero but 340 the other way, so half the short way ends
    // at 0.
    cam.setEulerAngles({0, 350, 0});
    home.setPosition({0, 2, 0});
    home.setEulerAngles({0, 10, 0});
    s.PosDefult = true;
    world.frame();
    // Half the gap at time scale 1: halfway along, and through 0 degrees, not 180.
    EXPECT_NEAR(cam.position().x, 2.f, 1e-4);
    EXPECT_NEAR(math::angleBetween(cam.rotation(), math::fromEuler({0, 0, 0})), 0.f, 0.05f);
    // The gap halves each frame, so after sixty more the 2 units left are far below the tolerance.
    world.runFrames(60);
    EXPECT_NEAR(math::angleBetween(cam.rotation(), home.rotation()), 0.f, 0.05f);
    EXPECT_NEAR(math::distance(cam.position(), home.position()), 0.f, 1e-4);
}

TEST_F(SelectPlayers, BadSceneDataIsReportedWhereItIsMet) {
    // An unlock-all image with no button on its object: the panel still goes.
    prefs().SetInt("UnLockAllPlayers_", 3);
    load();
    // Removed before the first frame, so start-up meets the image without its button.
    world.DestroyImmediate(*object("Canvas/UnlockAll").GetComponent<Button>());
    world.frame();
    EXPECT_EQ(errorLines("the unlock-all image 'Canvas/UnlockAll' carries no Button"), 1u);
    EXPECT_FALSE(active("Canvas/UnlockAllPanel"));

    // A shown-car index outside the list is never read.
    auto& s = load();
    // The list has five cars, indices 0 to 4, so 5 is the first index past its end.
    s.Current_ = 5;
    world.frame();
    EXPECT_EQ(errorLines("(ZandoriGameStudio_SelectPlayers) Start: index 5 is outside an array of 5"), 1u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(active("Cars/Car" + std::to_string(i)));
}

TEST_F(SelectPlayers, APriceNeverWrapsTheBalanceAtItsLimits) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();
    struct Case {
        bool gems;
        int32_t balance, price, after;
    };
    // The balance afterwards is balance minus price, held at the 32-bit maximum. 0 minus the
    // minimum is 2147483648, one too many, so it stops at the top; -5 minus the minimum is
    // 2147483643, which fits and is kept exactly.
    const Case cases[] = {
        {false, kTop, -1, kTop},        // a negative price pays, up to the top
        {true, kTop, -1, kTop},
        {false, 0, kBottom, kTop},
        {true, kTop, kTop, 0},          // the whole balance
        {false, -5, kBottom, kTop - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.gems ? "gems " : "coins ") << c.balance << " - " << c.price);
        prefs().DeleteAll();
        auto& s = load();
        // Start-up must run first, or it would set car 1's lock again from the saved purchases.
        world.frame();
        PlayerAttributes& car = s.Players[1];
        car.Locked = true;
        car.UnlockThroughCoins = !c.gems;
        car.UnlockThroughGems = c.gems;
        // The same price field serves coins and gems; the two flags choose which balance pays.
        car.CoinsPrice = c.price;
        s.Current_ = 1;
        if (c.gems)
            HiddenData::Instance().Gems(c.balance);
        else
            HiddenData::Instance().Coins(c.balance);
        s.buyPlayer();
        EXPECT_EQ(c.gems ? HiddenData::Instance().Gems() : HiddenData::Instance().Coins(), c.after);
        EXPECT_FALSE(car.Locked);
    }
}

}  // namespace
}  // namespace zandori::game::testing
