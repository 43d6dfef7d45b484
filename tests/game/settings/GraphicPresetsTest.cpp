/*
 * Runs the same checks on two graphics panels, picked by component type name. A panel reads the
 * saved preset when it is activated, and with nothing saved it chooses High as if the player had
 * clicked. A choice changes the render quality, the saved name, the markers and the click count,
 * so the tests watch all four together. The music manager is there to sound the click, and one
 * test leaves it out.
 */
#include "game/GameTestSupport.hpp"

namespace zandori::game {
namespace {

// Both preset panels behave alike; only the way they sound the click differs.
class GraphicPresets : public testing::GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    /// A music manager, then the panel (inactive when `panelActive` is false)
    /// with two markers per preset.
    void load(bool panelActive = true) {
        const std::string type = GetParam();
        // Both markers of a preset start active, a state no chosen or unchosen preset has, so
        // markers the panel never touched can be recognised.
        std::string markers;
        for (const char* p : {"Low", "Medium", "High"})
            markers += std::string(markers.empty() ? "" : ",") + R"({"name": ")" + p +
                       R"(", "children": [{"name": "On"}, {"name": "Off"}]})";
        loadScene("Presets", R"({"objects": [
          {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false},
             {"type": "ZandoriGame_Studio_MangeMusic", "btnMusic": "click", "musicSource": "Music",
              "GamePlayMusic": "Music/Play", "GameMenuMusic": "Music/Menu"}],
           "children": [{"name": "Play"}, {"name": "Menu"}]},
          {"name": "Markers", "children": [)" + markers + R"(]},
          {"name": "Panel", "active": )" + (panelActive ? "true" : "false") + R"(, "components": [{"type": ")" +
                  type + R"(",
             "lowGraphic": ["Markers/Low/On", "Markers/Low/Off"],
             "mediumGraphic": ["Markers/Medium/On", "Markers/Medium/Off"],
             "highGraphic": ["Markers/High/On", "Markers/High/Off"]}]}
        ]})");
    }
    /// Which preset the markers show: the one whose "On" is active and "Off" not.
    std::string shown() {
        // Gives the name of the chosen preset, a "?" for a preset whose markers agree, and nothing
        // for one that is properly off. "High" therefore also says that Low and Medium were
        // switched off.
        std::string out;
        for (const char* p : {"Low", "Medium", "High"}) {
            const bool on = active(std::string("Markers/") + p + "/On");
            const bool off = active(std::string("Markers/") + p + "/Off");
            if (on && !off) out += p;
            else if (on == off) out += "?";  // untouched markers are both active
        }
        return out;
    }
    // The panel type is known only as a string here, so the component is found through the
    // registry and its method is called by name.
    Component& panel() { return *object("Panel").GetComponent(*TypeRegistry::instance().find(GetParam())); }
    void choose(int id) { world.call(panel(), *panel().type()->findMethod("Check_Graphic"), Arg{int64_t{id}}); }
    // Counts plays of the clip that the scene gives the music manager as its button sound.
    int clicks() { return world.audio().playOnceCount("click"); }
};

TEST_P(GraphicPresets, TheFirstStartChoosesHighWithOneClick) {
    load();
    EXPECT_EQ(world.render().qualityLevel, 4);
    EXPECT_EQ(prefs().GetString("QualityLevel"), "High");
    EXPECT_EQ(shown(), "High");
    EXPECT_EQ(clicks(), 1);
}

TEST_P(GraphicPresets, ASavedPresetIsAppliedSilentlyOnEveryActivation) {
    // Must be saved before the load, because the panel reads it while the scene is starting.
    prefs().SetString("QualityLevel", "Medium");
    load();
    EXPECT_EQ(world.render().qualityLevel, 3);
    EXPECT_EQ(shown(), "Medium");
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(prefs().GetString("QualityLevel"), "Medium");

    // Changed behind the panel's back: showing the panel again puts it back.
    world.render().qualityLevel = 0;
    // The pref changes first, then the panel goes off and on, because it is the activation that
    // reads the value again.
    prefs().SetString("QualityLevel", "Low");
    object("Panel").SetActive(false);
    object("Panel").SetActive(true);
    EXPECT_EQ(world.render().qualityLevel, 1);
    EXPECT_EQ(shown(), "Low");
    EXPECT_EQ(clicks(), 0);
}

TEST_P(GraphicPresets, AnUnknownSavedValueChangesNothing) {
    // "high" differs from a valid name only in its first letter, so the comparison is
    // case-sensitive.
    for (const char* saved : {"high", "Ultra", ""}) {
        SCOPED_TRACE(saved);
        prefs().SetString("QualityLevel", saved);
        // The three presets use levels 1, 3 and 4, so 2 stays only if no preset was applied.
        world.render().qualityLevel = 2;
        load();
        EXPECT_EQ(world.render().qualityLevel, 2);
        EXPECT_EQ(shown(), "???");
        EXPECT_EQ(prefs().GetString("QualityLevel"), saved);
    }
}

TEST_P(GraphicPresets, ChoosingAPresetSetsQualitySavesClicksAndMarks) {
    struct Case {
        int id;
        int quality;
        const char* saved;
    };
    load();
    // Loading with nothing saved has already clicked once, so counting goes on from there.
    int expectedClicks = clicks();
    // The ids 0, 1 and 2 map to quality 1, 3 and 4, not to consecutive levels. Low comes again at
    // the end so that a step down from High is covered too.
    for (const Case c : {Case{0, 1, "Low"}, Case{1, 3, "Medium"}, Case{2, 4, "High"}, Case{0, 1, "Low"}}) {
        SCOPED_TRACE(c.saved);
        choose(c.id);
        EXPECT_EQ(world.render().qualityLevel, c.quality);
        EXPECT_EQ(prefs().GetString("QualityLevel"), c.saved);
        EXPECT_EQ(shown(), c.saved);
        EXPECT_EQ(clicks(), ++expectedClicks);
    }
    // After low: the high preset's "chosen" marker is off, its other one on.
    EXPECT_FALSE(active("Markers/High/On"));
    EXPECT_TRUE(active("Markers/High/Off"));
}

TEST_P(GraphicPresets, AnIdOutsideTheThreePresetsDoesNothing) {
    prefs().SetString("QualityLevel", "Medium");
    load();
    // 3 is the first id past the presets and -1 the last before them; neither may act, save or
    // click.
    for (int id : {3, -1, 100}) {
        choose(id);
        EXPECT_EQ(world.render().qualityLevel, 3);
        EXPECT_EQ(prefs().GetString("QualityLevel"), "Medium");
        EXPECT_EQ(shown(), "Medium");
        EXPECT_EQ(clicks(), 0);
    }
}

TEST_P(GraphicPresets, WithoutAMusicManagerThePresetIsStillChosen) {
    const std::string type = GetParam();
    loadScene("Bare", R"({"objects": [{"name": "L0"}, {"name": "L1"}, {"name": "M0"}, {"name": "M1"},
        {"name": "H0"}, {"name": "H1"},
        {"name": "Panel", "components": [{"type": ")" + type + R"(", "lowGraphic": ["L0", "L1"],
           "mediumGraphic": ["M0", "M1"], "highGraphic": ["H0", "H1"]}]}]})");
    // Nothing is saved, so the panel makes its first choice of High while there is nobody to play
    // the click.
    EXPECT_EQ(world.render().qualityLevel, 4);
    // The first entry of a marker array is the "chosen" marker and the second its counterpart.
    EXPECT_TRUE(active("H0"));
    EXPECT_FALSE(active("H1"));
    EXPECT_EQ(world.log().count("Panel"), 0u);
}

TEST_P(GraphicPresets, TooFewMarkersIsASceneDataErrorAfterTheQualityIsSet) {
    const std::string type = GetParam();
    loadScene("Short", R"({"objects": [{"name": "L0"}, {"name": "L1"},
        {"name": "Panel", "components": [{"type": ")" + type + R"(", "lowGraphic": ["L0", "L1"],
           "mediumGraphic": [], "highGraphic": []}]}]})");
    // Quality and saved name are set before the markers are indexed, so both hold although the
    // empty arrays then raise the error.
    EXPECT_EQ(world.render().qualityLevel, 4);
    EXPECT_EQ(prefs().GetString("QualityLevel"), "High");
    EXPECT_TRUE(world.log().contains("outside an array"));
}

// The strings must match registered component type names; they also become the test suffixes,
// where letters, digits and underscores are accepted.
INSTANTIATE_TEST_SUITE_P(Panels, GraphicPresets,
                         ::testing::Values("ZandoriGame_Studio_GraphicCustom", "PM_GraphicCustom"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zandori::game
