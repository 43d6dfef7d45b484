/*
 * Checks how a car shows, previews, buys and restores its tyres, spoiler and decals. Two cars are
 * built as JSON text, and activating one applies what is saved under its player id. For a preview
 * the test sets an active id and calls the matching update method, which changes what is shown but
 * not the prefs. A buy method also saves the choice and a purchase marker, and a check method
 * shows the saved state again. A saved index the car lacks gives a warning, while a bad active id
 * throws.
 */
#include "game/customization/ZandoriGame_Studio_PlayerCustomiz.hpp"

#include <string>
#include <vector>

#include "game/GameTestSupport.hpp"

namespace zandori::game::testing {
namespace {

// Two cars, both id 4: Left has two wheels with three tyre designs each,
// three spoilers and two decals; Right a single wheel with two designs.
// Both start inactive, with every design shown, as a scene may leave them.
std::string car(const std::string& name, const std::vector<std::string>& wheels, int tyreDesigns, int spoilers,
                int decals) {
    // Builds the reference array and the child objects in one loop so that paths and names match.
    // Two designs on the wheel FL of Right give the references "Right/FL/Tyre0" and
    // "Right/FL/Tyre1".
    auto list = [&](const std::string& sub, const std::string& item, int n) {
        std::string refs, objs;
        for (int i = 0; i < n; ++i) {
            refs += std::string(i ? ", " : "") + "\"" + name + "/" + sub + "/" + item + std::to_string(i) + "\"";
            objs += std::string(i ? ", " : "") + "{\"name\": \"" + item + std::to_string(i) + "\"}";
        }
        return std::pair{"[" + refs + "]", "{\"name\": \"" + sub + "\", \"children\": [" + objs + "]}"};
    };
    std::string tyres, children;
    for (size_t w = 0; w < wheels.size(); ++w) {
        auto [refs, obj] = list(wheels[w], "Tyre", tyreDesigns);
        tyres += std::string(w ? ", " : "") + "{\"name\": \"" + wheels[w] + "\", \"Models\": " + refs + "}";
        // The trailing comma is right even after the last wheel, since the spoiler object follows.
        children += obj + ", ";
    }
    auto [spoilerRefs, spoilerObj] = list("Spoilers", "Spoiler", spoilers);
    auto [decalRefs, decalObj] = list("Decals", "Decal", decals);
    // The car is written as inactive, so a test can set prefs before the activation that reads
    // them.
    return "{\"name\": \"" + name + "\", \"active\": false, \"components\": [{\"type\": "
           "\"ZandoriGame_Studio_PlayerCustomiz\", \"playerID\": 4, \"tyres\": [" + tyres + "], \"spoilers\": " +
           spoilerRefs + ", \"decals\": " + decalRefs + "}], \"children\": [" + children + spoilerObj + ", " +
           decalObj + "]}";
}

class PlayerCustomiz : public GameTest {
protected:
    PlayerCustomiz() {
        const std::string left = car("Left", {"FL", "RR"}, 3, 3, 2);
        const std::string right = car("Right", {"FL"}, 2, 3, 2);
        loadScene("Cars", "{\"objects\": [" + left + ", " + right + "]}");
    }
    ZandoriGame_Studio_PlayerCustomiz& customiz(const std::string& c) {
        return component<ZandoriGame_Studio_PlayerCustomiz>(c);
    }
    /// The indices of the shown objects under `path` ("Left/Spoilers").
    std::vector<int> shown(const std::string& path) {
        std::vector<int> out;
        const auto& kids = object(path).transform().children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i]->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    using Shown = std::vector<int>;
};

TEST_F(PlayerCustomiz, ActivationShowsWhatIsSaved) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> saved;
        Shown tyre, spoiler, decal;
    };
    // A missing key and a saved 0 differ for spoilers and decals: missing shows none, 0 shows the
    // first. Tyres have no such empty state, as a missing key shows design 0.
    const Case cases[] = {
        {"never customized: own tyre, no spoiler, no decal", {}, {0}, {}, {}},
        {"spoiler 0 and decal 0 saved count as chosen", {{"PlayerSpoilers4", 0}, {"PlayerDecals4", 0}}, {0}, {0}, {0}},
        {"every kind saved", {{"PlayerTyres4", 2}, {"PlayerSpoilers4", 1}, {"PlayerDecals4", 1}}, {2}, {1}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Activation applies the save, so the car must be off while the prefs are rewritten and
        // then switched on again.
        object("Left").SetActive(false);
        prefs().DeleteAll();
        for (auto [key, value] : c.saved) prefs().SetInt(key, value);
        object("Left").SetActive(true);
        EXPECT_EQ(shown("Left/FL"), c.tyre);
        EXPECT_EQ(shown("Left/RR"), c.tyre);
        EXPECT_EQ(shown("Left/Spoilers"), c.spoiler);
        EXPECT_EQ(shown("Left/Decals"), c.decal);
    }
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(PlayerCustomiz, TheCarActivatedLastIsTheOneInTheSlotAndCarsSharingAnIdShowTheSameParts) {
    prefs().SetInt("PlayerTyres4", 1);
    prefs().SetInt("PlayerSpoilers4", 2);
    object("Left").SetActive(true);
    EXPECT_EQ(ZandoriGame_Studio_PlayerCustomiz::instance.get(), &customiz("Left"));
    object("Right").SetActive(true);
    EXPECT_EQ(ZandoriGame_Studio_PlayerCustomiz::instance.get(), &customiz("Right"));
    EXPECT_EQ(shown("Left/FL"), Shown{1});
    EXPECT_EQ(shown("Right/FL"), Shown{1});
    EXPECT_EQ(shown("Left/Spoilers"), Shown{2});
    EXPECT_EQ(shown("Right/Spoilers"), Shown{2});
    // Deactivating the last one does not hand the slot back.
    object("Right").SetActive(false);
    EXPECT_EQ(ZandoriGame_Studio_PlayerCustomiz::instance.get(), &customiz("Right"));
}

TEST_F(PlayerCustomiz, PreviewShowsExactlyOneDesignAndSavesNothing) {
    object("Left").SetActive(true);
    auto& c = customiz("Left");
    // The active id is set first; the update method then shows that design and hides the others,
    // on both wheels for tyres.
    c.activeTyresID = 2;
    c.updateTyres();
    c.activeSpoilerID = 1;
    c.updateSpoilers();
    c.activeDecalsID = 1;
    c.updateDecals();
    EXPECT_EQ(shown("Left/FL"), Shown{2});
    EXPECT_EQ(shown("Left/RR"), Shown{2});
    EXPECT_EQ(shown("Left/Spoilers"), Shown{1});
    EXPECT_EQ(shown("Left/Decals"), Shown{1});
    EXPECT_TRUE(prefs().entries().empty());
    // What is saved comes back.
    c.checkTyres();
    // The check methods go by the prefs, not by the active ids, which were last set to 2, 1 and 1.
    // With nothing saved, tyre 0 returns and the spoiler and decal vanish.
    c.checkSpoilers();
    c.checkDecals();
    EXPECT_EQ(shown("Left/FL"), Shown{0});
    EXPECT_EQ(shown("Left/Spoilers"), Shown{});
    EXPECT_EQ(shown("Left/Decals"), Shown{});
}

TEST_F(PlayerCustomiz, BuyingShowsTheChoiceAndSavesItAsCurrentAndBought) {
    object("Left").SetActive(true);
    auto& c = customiz("Left");
    // Changed after an activation with id 4, so the keys below show that buying uses the id held
    // at the time of the purchase.
    c.playerID = 7;
    c.activeTyresID = 2;
    c.buyTyres();
    c.activeSpoilerID = 0;
    c.buySpoilers();
    c.activeDecalsID = 1;
    c.buyDecals();
    EXPECT_EQ(shown("Left/RR"), Shown{2});
    EXPECT_EQ(shown("Left/Spoilers"), Shown{0});
    EXPECT_EQ(shown("Left/Decals"), Shown{1});
    // The whole store is compared, so a stray key would fail the test too. Each kind saves its
    // index as the choice and 2 as the marker: tyre 2 of car 7 gives "PlayerTyres7" and
    // "tyrePurchased72".
    const std::vector<PrefEntry> want = {
        {"PlayerDecals7", 1},        {"PlayerSpoilers7", 0},     {"PlayerTyres7", 2},
        {"decalsPurchased71", 2},    {"spoilerPurchased70", 2},  {"tyrePurchased72", 2},
    };
    EXPECT_EQ(prefs().entries(), want);
}

TEST_F(PlayerCustomiz, ASavedIndexTheCarLacksShowsNoneOfThatKindWithOneWarning) {
    struct Case {
        const char* name;
        const char* key;
        int value;
        const char* path;  // where nothing may show
        const char* warning;
    };
    // Right has two tyre designs, three spoilers and two decals.
    const Case cases[] = {
        {"tyre set past the designs", "PlayerTyres4", 2, "Right/FL",
         "has no tyre design 2 saved under \"PlayerTyres4\""},
        {"negative tyre set", "PlayerTyres4", -1, "Right/FL", "has no tyre design -1 saved under \"PlayerTyres4\""},
        {"spoiler past the end", "PlayerSpoilers4", 3, "Right/Spoilers",
         "has no spoiler 3 saved under \"PlayerSpoilers4\""},
        {"decal past the end", "PlayerDecals4", 7, "Right/Decals", "has no decal 7 saved under \"PlayerDecals4\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the line counts below are totals.
        world.log().clear();
        prefs().DeleteAll();
        // Valid spoiler and decal choices go in first and the bad value after them, so that it
        // replaces the valid one when the case is about that kind.
        prefs().SetInt("PlayerSpoilers4", 1);
        prefs().SetInt("PlayerDecals4", 1);
        prefs().SetInt(c.key, c.value);
        object("Right").SetActive(true);
        EXPECT_EQ(shown(c.path), Shown{});
        EXPECT_EQ(logged(LogLevel::Warning, std::string("the car 'Right' ") + c.warning), 1u);
        // The other kinds are shown as saved.
        if (std::string(c.key) != "PlayerSpoilers4") {
            EXPECT_EQ(shown("Right/Spoilers"), Shown{1});
        }
        // The spoiler and decal cases save no tyre key, so the wheel shows its design 0.
        if (std::string(c.key) != "PlayerTyres4") {
            EXPECT_EQ(shown("Right/FL"), Shown{0});
        }
        // Coming back with the same save does not say it again; a good save resets that.
        object("Right").SetActive(false);
        object("Right").SetActive(true);
        EXPECT_EQ(world.log().lines().size(), 1u);
        // A second warning needs a good activation in between, which the missing key provides. The
        // bad value is then written while the car is on and takes effect at the next activation,
        // bringing the count to 2.
        prefs().DeleteKey(c.key);
        object("Right").SetActive(false);
        object("Right").SetActive(true);
        prefs().SetInt(c.key, c.value);
        object("Right").SetActive(false);
        object("Right").SetActive(true);
        EXPECT_EQ(world.log().lines().size(), 2u);
        EXPECT_EQ(errorLines(), 0u);
        // Left off so that the next case's SetActive(true) is a real activation.
        object("Right").SetActive(false);
    }
}

TEST_F(PlayerCustomiz, APreviewOrPurchaseOfADesignTheCarLacksIsBadSceneData) {
    prefs().SetInt("PlayerSpoilers4", 1);
    object("Right").SetActive(true);
    auto& c = customiz("Right");
    c.activeTyresID = 2;  // Right's wheel has designs 0 and 1
    // An active id outside the designs throws, where the same index read from a save gives a
    // warning.
    EXPECT_THROW(c.updateTyres(), SceneDataError);
    EXPECT_THROW(c.buyTyres(), SceneDataError);
    c.activeSpoilerID = 3;
    EXPECT_THROW(c.buySpoilers(), SceneDataError);
    c.activeDecalsID = -1;
    EXPECT_THROW(c.buyDecals(), SceneDataError);
    // What was shown stays, and nothing was sold.
    EXPECT_EQ(shown("Right/FL"), Shown{0});
    EXPECT_EQ(shown("Right/Spoilers"), Shown{1});
    // The single entry is the one set at the start, so a refused purchase writes neither the
    // choice nor the marker.
    EXPECT_EQ(prefs().entries(), (std::vector<PrefEntry>{{"PlayerSpoilers4", 1}}));
}

}  // namespace
}  // namespace zandori::game::testing
