/*
 * Presses a button component's method with a prerequisite object switched on or off and checks
 * whether the target gets enabled. The prerequisite sits under a parent with a switch of its own,
 * which separates the object's own state from its state in the hierarchy.
 */
#include "game/missions/TrackButton.hpp"

#include "game/GameTestSupport.hpp"

namespace zandori::game::testing {
namespace {

struct PrerequisiteCase {
    const char* name;
    bool parentOn;
    bool prerequisiteOn;
    bool enabled;
};

class TrackButtonTest : public GameTest, public ::testing::WithParamInterface<PrerequisiteCase> {};

TEST_P(TrackButtonTest, ThePrerequisitesOwnSwitchDecides) {
    const PrerequisiteCase& c = GetParam();
    loadScene("S", std::string(R"({"objects": [
        {"name": "Parent", "active": )") + (c.parentOn ? "true" : "false") + R"(, "children": [
            {"name": "Needed", "active": )" + (c.prerequisiteOn ? "true" : "false") + R"(}]},
        {"name": "Target", "active": false},
        {"name": "Button", "components": [{"type": "TrackButton", "objectToEnable": "Target",
            "prerequisiteObject": "Parent/Needed"}]}]})");
    component<TrackButton>("Button").EnableObject();
    EXPECT_EQ(object("Target").activeSelf(), c.enabled);
}

// The first case is the telling one: under a switched-off parent the prerequisite is inactive in
// the hierarchy, yet its own switch is on and the target is enabled. A check of the hierarchy
// state would fail there.
INSTANTIATE_TEST_SUITE_P(Switches, TrackButtonTest,
                         ::testing::Values(PrerequisiteCase{"ParentOffStillEnables", false, true, true},
                                           PrerequisiteCase{"BothOnEnables", true, true, true},
                                           PrerequisiteCase{"PrerequisiteOffDoesNot", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zandori::game::testing
