/*
 * Plays the garage screen through the real component on the garage scenario's scene, and checks
 * the car, the labels, the buttons, the coins and the saved choices. A test first writes
 * preferences, then calls open(), which reloads the scene so that those preferences take effect,
 * and then chooses, buys or switches views. Preferences belong to the world and outlive a scene
 * reload, so tests that loop over cases wipe them before each round. Paint, tyres, spoilers and
 * decals follow the same rules, so a table of member pointers and key prefixes lets one test body
 * cover the four kinds.
 */
#include "game/customization/ZandoriGame_Studio_Customize.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameTestSupport.hpp"
#include "game/customization/ZandoriGame_Studio_PlayerCustomiz.hpp"
#include "game/data/HiddenData.hpp"
#include "game/menus/ZandoriGameStudio_SelectPlayers.hpp"

namespace zandori::game::testing {
namespace {

// The garage as the scenario scripts play it: the car-selection scene of
// tests/scenarios/garage/content with the garage as its panel. The first car
// (Cars/Car0, id 0) is shown; its paint is Car0Body and Car0Trim.
class Garage : public testing::WorldTest {
protected:
    // The content is the scenario's own folder, so colours, prices and object paths expected below
    // must agree with that scene.
    Garage() { useContent(testing::scenarioContent("garage")); }
    /// Loads the scene, runs its first frame and opens the garage.
    ZandoriGame_Studio_Customize& open() {
        // Preferences a test depends on must be set before this point: labels and the saved look
        // are checked right after opening with no further frame.
        world.loadSceneNow("Select_Player");
        // The garage is opened only after a frame has run, because the scene's components get
        // their Start with the first frame and the garage works on the car the selector shows.
        world.frame();
        object("Canvas/Garage").SetActive(true);
        return component<ZandoriGame_Studio_Customize>("Canvas/Garage");
    }

    // A wrong path throws from component() and fails the test with the path in the message,
    // whereas paint() expects the material to exist in the loaded scene.
    std::string label(const std::string& item) { return component<Text>("Canvas/Garage/" + item + "/Label").text; }
    Color paint(const char* material) { return world.materials().find(material)->color; }
};

// Compared exactly with what the garage reads from the car's material, so it has to stay equal to
// the colour in the scene.
const Color kOwn{0.8f, 0.1f, 0.1f, 1};
const Color kGreen{0, 1, 0, 1};  // colour 3 of the palette

// One entry per kind of item: how to choose and buy it, and where it shows.
struct Kind {
    // Names the kind in failure messages through SCOPED_TRACE, since the same assertions run for
    // each row.
    const char* name;
    // Called as (g.*k.choose)(index); the pointers are what let one loop drive four differently
    // named methods.
    void (ZandoriGame_Studio_Customize::*choose)(int32_t);
    void (ZandoriGame_Studio_Customize::*buy)();
    const char* bar;         // under Canvas/Garage
    const char* item;        // an item button under the bar, without its index
    const char* buyButton;   // under Canvas/Garage
    // The item index is appended as text: "tyrePurchased0" with item 2 gives "tyrePurchased02",
    // while car 7 has "tyrePurchased72".
    const char* bought;      // purchase key of car 0, without the index
    // Used as it stands, with no index appended; the value stored under it is the index of the
    // item.
    const char* current;     // the car's saved choice
    const char* shownUnder;  // the car's designs of this kind ("" for paint)
};
// The order matters: the test about leaving the garage picks tyres, spoilers and decals as entries
// 1, 2 and 3.
const Kind kKinds[] = {
    {"paint", &ZandoriGame_Studio_Customize::updateColor, &ZandoriGame_Studio_Customize::buyColor, "Colors", "Color",
     "BuyColor", "colorPurchased0", "PlayerColor0playerStats", ""},
    {"tyres", &ZandoriGame_Studio_Customize::CheckTyres, &ZandoriGame_Studio_Customize::buyTyres, "Tyres", "Tyre",
     "BuyTyres", "tyrePurchased0", "PlayerTyres0", "Cars/Car0/WheelRR"},
    {"spoilers", &ZandoriGame_Studio_Customize::Check_Spoiler_, &ZandoriGame_Studio_Customize::buySpoiler, "Spoilers",
     "Spoiler", "BuySpoiler", "spoilerPurchased0", "PlayerSpoilers0", "Cars/Car0/Spoilers"},
    {"decals", &ZandoriGame_Studio_Customize::updateDecals, &ZandoriGame_Studio_Customize::buyDecals, "Decals", "Decal",
     "BuyDecals", "decalsPurchased0", "PlayerDecals0", "Cars/Car0/Decals"},
};

/// Whether the first car shows item `index` of the kind (-1: none of it).
::testing::AssertionResult shows(World& world, const ZandoriGame_Studio_Customize& g, const Kind& k, int index) {
    // An empty path marks paint, which has no child objects to look at and is judged by the two
    // materials. An index of -1 is not usable here, as at() would throw on it.
    if (!k.shownUnder[0]) {
        // Taken from the garage's palette rather than from constants, because entry 0 is filled
        // with the car's own colour on opening.
        const Color want = g.allColors.at(static_cast<size_t>(index));
        for (const char* m : {"Car0Body", "Car0Trim"})
            if (!(world.materials().find(m)->color == want))
                return ::testing::AssertionFailure() << m << " is not colour " << index;
        return ::testing::AssertionSuccess();
    }
    // Child order is the item index. For item 2 of three designs, children 0 and 1 must be off and
    // child 2 on; for -1 no child matches, so each one must be off.
    const auto& kids = world.findPath(k.shownUnder)->transform().children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->gameObject().activeSelf() != (static_cast<int>(i) == index))
            return ::testing::AssertionFailure() << k.shownUnder << " entry " << i << " is wrong for item " << index;
    return ::testing::AssertionSuccess();
}

TEST_F(Garage, OpeningTakesTheCarsOwnColourAndShowsWhatIsBought) {
    // The last digit is the item and the one before it the car, so this marks colour 2 of car 0 as
    // bought.
    prefs().SetInt("colorPurchased02", 2);
    prefs().SetInt("tyrePurchased01", 2);
    prefs().SetInt("spoilerPurchased02", 2);
    prefs().SetInt("decalsPurchased01", 1);  // only 2 means bought
    prefs().SetInt("tyrePurchased72", 2);    // another car's
    auto& g = open();
    EXPECT_EQ(component<Image>("Canvas/Garage/Swatch").color, kOwn);
    // Palette entry 0 is replaced by the paint the car came with, which makes choosing 0 mean
    // going back to it.
    EXPECT_EQ(g.allColors.at(0), kOwn);
    EXPECT_TRUE(g.colorView());
    EXPECT_FALSE(g.tyreView() || g.spoilerView() || g.decalsView());
    EXPECT_TRUE(active("Canvas/Garage/Colors"));
    EXPECT_FALSE(active("Canvas/Garage/Tyres"));
    // Nothing has been chosen yet, so there is nothing to offer for sale.
    for (const char* b : {"BuyColor", "BuyTyres", "BuySpoiler", "BuyDecals"})
        EXPECT_FALSE(active(std::string("Canvas/Garage/") + b)) << b;

    EXPECT_EQ(label("Colors/Color1"), "Price:100");
    EXPECT_EQ(label("Colors/Color2"), "Purchased");
    EXPECT_EQ(label("Colors/Color3"), "Price:100");
    // Bought for car 0, unlike tyre 2 below, whose only purchase belongs to car 7 and must not
    // leak into this label.
    EXPECT_EQ(label("Tyres/Tyre1"), "Purchased");
    EXPECT_EQ(label("Tyres/Tyre2"), "Price:100");
    EXPECT_EQ(label("Spoilers/Spoiler1"), "Price:100");
    EXPECT_EQ(label("Spoilers/Spoiler2"), "Purchased");
    EXPECT_EQ(label("Decals/Decal1"), "Price:100");
    EXPECT_EQ(logged(LogLevel::Error), 0u);
}

TEST_F(Garage, OpeningOnTheSecondCarTakesItsColourAndItsKeys) {
    // The second car has id 7, not 1: purchase keys use the id, while the object and material
    // names use the position in the list.
    prefs().SetString("UnlockedPlayer7", "Purchased");
    prefs().SetInt("tyrePurchased72", 2);
    // Spelled out instead of calling open(), because the selector has to move to the second car
    // after the first frame and before the garage becomes active.
    world.loadSceneNow("Select_Player");
    world.frame();
    component<ZandoriGameStudio_SelectPlayers>("Selector").Next();
    object("Canvas/Garage").SetActive(true);
    auto& g = component<ZandoriGame_Studio_Customize>("Canvas/Garage");
    EXPECT_EQ(g.allColors.at(0), (Color{0.1f, 0.2f, 0.9f, 1}));
    EXPECT_EQ(label("Tyres/Tyre2"), "Purchased");
    // Colour 3 is not bought, so this is a preview; it must still land on the car being shown and
    // leave the first car's paint alone.
    g.updateColor(3);
    EXPECT_EQ(paint("Car1Body"), kGreen);
    EXPECT_EQ(paint("Car0Body"), kOwn);
}

TEST_F(Garage, ChoosingSavesFreeAndBoughtItemsAndOnlyPreviewsTheRest) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        // Each kind starts from an empty store, so a purchase or choice left by the kind before
        // cannot make a check pass.
        prefs().DeleteAll();
        prefs().SetInt(std::string(k.bought) + "1", 2);
        auto& g = open();
        const std::string buyButton = std::string("Canvas/Garage/") + k.buyButton;
        // Both values are the last valid index of their list and differ from item 1, the one
        // marked as bought.
        const int unbought = k.shownUnder[0] ? 2 : 3;  // three of each part, four colours
        (g.*k.choose)(unbought);
        EXPECT_TRUE(active(buyButton));
        // A preview must not reach the saved choice, or leaving without paying would keep the
        // item.
        EXPECT_FALSE(prefs().HasKey(k.current));
        EXPECT_TRUE(shows(world, g, k, unbought)) << "previewed unbought";

        (g.*k.choose)(1);  // bought
        EXPECT_FALSE(active(buyButton));
        // The default of -1 tells a missing key from a stored 0, which matters for the car's own
        // item below.
        EXPECT_EQ(prefs().GetInt(k.current, -1), 1);

        (g.*k.choose)(unbought);
        (g.*k.choose)(0);  // the car's own: saved with no purchase
        // The unbought item chosen just before had brought the button up, so this shows that item
        // 0 takes it down again.
        EXPECT_FALSE(active(buyButton));
        EXPECT_EQ(prefs().GetInt(k.current, -1), 0);
        // Item 0 is free without being recorded as a purchase.
        EXPECT_FALSE(prefs().HasKey(std::string(k.bought) + "0"));
        EXPECT_TRUE(shows(world, g, k, 0));
        EXPECT_EQ(HiddenData::Instance().Coins(), 0);
    }
    EXPECT_EQ(logged(LogLevel::Error), 0u);
}

TEST_F(Garage, BuyingNeedsAHundredCoins) {
    for (const Kind& k : kKinds) {
        // Just short of the price, exactly the price, and more than it: 99 is refused, 100 leaves
        // 0 and 250 leaves 150.
        for (const int coins : {99, 100, 250}) {
            SCOPED_TRACE(std::string(k.name) + " with " + std::to_string(coins));
            prefs().DeleteAll();
            // Written before open(), since the balance has to be in the store when the scene
            // loads.
            prefs().SetInt("coins", coins);
            auto& g = open();
            const int item = k.shownUnder[0] ? 2 : 3;
            // Path of the item's button below the garage, for example "Tyres/Tyre2", or
            // "Colors/Color3" for paint.
            const std::string itemPath = std::string(k.bar) + "/" + k.item + std::to_string(item);
            const std::string buyButton = std::string("Canvas/Garage/") + k.buyButton;
            (g.*k.choose)(item);
            (g.*k.buy)();
            EXPECT_TRUE(shows(world, g, k, item)) << "the preview stays either way";
            // A refused purchase changes nothing but the notice: coins, purchase key, saved choice
            // and label stay, and the buy button remains for another try.
            if (coins < 100) {
                EXPECT_TRUE(active("Canvas/Garage/NoCash"));
                EXPECT_FALSE(active("Canvas/Garage/Purchased"));
                EXPECT_TRUE(active(buyButton));
                EXPECT_EQ(HiddenData::Instance().Coins(), coins);
                EXPECT_FALSE(prefs().HasKey(std::string(k.bought) + std::to_string(item)));
                EXPECT_FALSE(prefs().HasKey(k.current));
                EXPECT_EQ(label(itemPath), "Price:100");
            } else {
                EXPECT_FALSE(active("Canvas/Garage/NoCash"));
                EXPECT_TRUE(active("Canvas/Garage/Purchased"));
                EXPECT_FALSE(active(buyButton));
                EXPECT_EQ(HiddenData::Instance().Coins(), coins - 100);
                // The value 2 is what counts as bought, the same value the labels are tested
                // against on opening.
                EXPECT_EQ(prefs().GetInt(std::string(k.bought) + std::to_string(item)), 2);
                // Buying also makes the item the car's saved choice, with no second call to choose
                // it.
                EXPECT_EQ(prefs().GetInt(k.current, -1), item);
                EXPECT_EQ(label(itemPath), "Purchased");
            }
            object("Canvas/Garage").SetActive(false);
        }
    }
    EXPECT_EQ(logged(LogLevel::Error), 0u);
}

TEST_F(Garage, ViewsSwitchTheGlidesAndHideTheBuyButtons) {
    using G = ZandoriGame_Studio_Customize;
    struct Case {
        const char* name;
        void (G::*view)();
        bool colour, tyre, spoiler, decals;
        // True when the view also hides the spoiler and decal buy buttons; the paint and tyre
        // buttons are expected hidden in each case.
        bool spoilerAndDecalButtonsHidden;
    };
    const Case cases[] = {
        {"RGB_", &G::RGB_, true, false, false, false, true},
        {"tyres", &G::tyres, false, true, false, false, true},
        {"Spoilers", &G::Spoilers, false, false, true, false, true},
        {"Decals", &G::Decals, false, false, false, true, true},
        // engines() leaves the decal view and the spoiler and decal buttons as they were.
        {"engines", &G::engines, false, false, true, true, false},
    };
    auto& g = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts each case in the same starting state. The engines row depends on it: its decal view
        // is true only because it was on beforehand.
        g.Decals();
        // Forced on so that a button found hidden afterwards was hidden by the view method and not
        // already off.
        for (const char* b : {"BuyColor", "BuyTyres", "BuySpoiler", "BuyDecals"})
            object(std::string("Canvas/Garage/") + b).SetActive(true);
        (g.*c.view)();
        EXPECT_EQ(g.colorView(), c.colour);
        EXPECT_EQ(g.tyreView(), c.tyre);
        EXPECT_EQ(g.spoilerView(), c.spoiler);
        EXPECT_EQ(g.decalsView(), c.decals);
        EXPECT_FALSE(active("Canvas/Garage/BuyColor"));
        EXPECT_FALSE(active("Canvas/Garage/BuyTyres"));
        EXPECT_EQ(active("Canvas/Garage/BuySpoiler"), !c.spoilerAndDecalButtonsHidden);
        EXPECT_EQ(active("Canvas/Garage/BuyDecals"), !c.spoilerAndDecalButtonsHidden);
    }
}

TEST_F(Garage, EachGlideStepClosesTimeScaleTimesHalfTheGap) {
    struct Case {
        float timeScale;
        // Half the time scale, held at 1: a scale of 0.5 gives 0.25, and a scale of 3 would give
        // 1.5 but stops at the pose instead of passing it.
        float share;
    };
    for (const Case c : {Case{1, 0.5f}, Case{0.5f, 0.25f}, Case{0, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.timeScale);
        auto& g = open();
        Transform& cam = object("Camera").transform();
        Transform& pose = object("Poses/Decals").transform();
        // Camera and target are moved after opening to give round gaps: 4 along x, 8 along z and a
        // quarter turn.
        cam.setPosition({0, 2, -8});
        cam.setEulerAngles({0, 0, 0});
        pose.setPosition({-4, 2, 0});
        pose.setEulerAngles({0, 90, 0});
        g.Decals();
        world.clocks().timeScale = c.timeScale;
        world.frame();
        // With a share of 0.25 the camera goes from x 0 to -1 and from z -8 to -6.
        EXPECT_NEAR(cam.position().x, -4 * c.share, 1e-4);
        EXPECT_NEAR(cam.position().z, -8 + 8 * c.share, 1e-4);
        // Normalised blend of the two rotations by the same share.
        const Quat want =
            glm::normalize(math::fromEuler({0, 0, 0}) * (1 - c.share) + math::fromEuler({0, 90, 0}) * c.share);
        // The blend is not an even turn: a share of 0.25 gives about 21.6 degrees of the 90, not
        // 22.5.
        EXPECT_NEAR(math::angleBetween(cam.rotation(), want), 0.f, 0.05f);
        // Set back so that the next case's open() runs its first frame at normal speed.
        world.clocks().timeScale = 1;
    }
}

TEST_F(Garage, AfterDecalsTheEngineViewRunsTheSpoilerAndTheDecalGlides) {
    auto& g = open();
    Transform& cam = object("Camera").transform();
    cam.setPosition({0, 0, 0});
    object("Poses/Spoiler").transform().setPosition({8, 0, 0});
    object("Poses/Decals").transform().setPosition({0, 0, 8});
    g.Decals();
    // Called straight after Decals(), with no frame between, so both glides are on when the next
    // frame runs.
    g.engines();
    world.frame();
    // Half way to the spoiler pose, then half way from there to the decal pose.
    EXPECT_NEAR(cam.position().x, 2, 1e-4);
    // The order shows in the numbers: the spoiler glide moves x to 4, then the decal glide halves
    // it to 2 and brings z to 4. The other way round would give x 4 and z 2.
    EXPECT_NEAR(cam.position().z, 4, 1e-4);
}

TEST_F(Garage, LeavingRepaintsTheSavedColourClosesAndRestoresTheSavedParts) {
    prefs().SetInt("PlayerColor0playerStats", 3);
    prefs().SetInt("colorPurchased03", 2);
    prefs().SetInt("PlayerTyres0", 1);
    prefs().SetInt("PlayerDecals0", 2);
    auto& g = open();
    // These four choices are unbought, so they are previews that leaving must undo without
    // touching the saved values.
    g.updateColor(1);
    g.CheckTyres(2);
    g.Check_Spoiler_(1);
    g.updateDecals(1);
    auto& screen = component<ZandoriGameStudio_SelectPlayers>("Selector");
    // The selection screen's camera flag is off while the garage is open and comes back on through
    // ReverseButton().
    EXPECT_FALSE(screen.PosDefult);
    g.ReverseButton();
    EXPECT_FALSE(active("Canvas/Garage"));
    EXPECT_TRUE(screen.PosDefult) << "the screen's camera glides home once the garage is closed";
    EXPECT_EQ(paint("Car0Body"), kGreen);
    EXPECT_EQ(paint("Car0Trim"), kGreen);
    EXPECT_TRUE(shows(world, g, kKinds[1], 1));
    // Nothing was stored for spoilers, so the previewed one has to be switched off rather than
    // replaced.
    EXPECT_TRUE(shows(world, g, kKinds[2], -1)) << "no spoiler saved: none shown";
    EXPECT_TRUE(shows(world, g, kKinds[3], 2));
    EXPECT_EQ(logged(LogLevel::Error), 0u);
}

TEST_F(Garage, ASavedPaintOutsideThePaletteStillLetsThePlayerLeave) {
    prefs().SetInt("PlayerColor0playerStats", 9);
    auto& g = open();
    g.updateColor(3);
    g.ReverseButton();
    EXPECT_FALSE(active("Canvas/Garage"));
    // With no usable saved colour, leaving falls back to the car's own paint, not to the green
    // preview.
    EXPECT_EQ(paint("Car0Body"), kOwn);
    // Once as the screen started, once on leaving.
    EXPECT_EQ(world.log().count("the saved paint 9 under \"PlayerColor0playerStats\" is not in the garage's palette"), 2u);
    EXPECT_EQ(logged(LogLevel::Error), 0u);
}

TEST_F(Garage, AColourOutsideThePaletteChangesNothing) {
    // Otherwise the buy button would come up for the colour chosen before,
    // which is already bought, and take 100 coins for it again.
    prefs().SetInt("coins", 500);
    prefs().SetInt("colorPurchased02", 2);
    auto& g = open();
    // A bought colour is chosen first, so the button is hidden and there is a valid choice that
    // the bad call could disturb.
    g.updateColor(2);
    ASSERT_FALSE(active("Canvas/Garage/BuyColor"));
    const MethodInfo* choose = g.type()->findMethod("updateColor");
    ASSERT_NE(choose, nullptr);
    // The palette has indexes 0 to 3, so 4 is the first one outside it. Going through world.call()
    // turns the refusal into a false result and one error line.
    EXPECT_FALSE(world.call(g, *choose, Arg{int64_t{4}}));
    EXPECT_EQ(logged(LogLevel::Error), 1u);
    EXPECT_FALSE(active("Canvas/Garage/BuyColor"));
    // Choice, saved value and paint all still belong to colour 2.
    EXPECT_EQ(g.chosenColor(), 2);
    EXPECT_EQ(prefs().GetInt("PlayerColor0playerStats"), 2);
    EXPECT_EQ(paint("Car0Body"), (Color{1, 1, 0, 1}));
}

}  // namespace
}  // namespace zandori::game::testing
