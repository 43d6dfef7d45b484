#include "game/missions/TrackButton.hpp"

#include "game/GameTestSupport.hpp"

namespace zandori::game::testing {
namespace {

struct PrerequisiteCase {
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

INSTANTIATE_TEST_SUITE_P(Switches, TrackButtonTest,
                         ::testing::Values(PrerequisiteCase{false, true, true}, PrerequisiteCase{true, true, true},
                                           PrerequisiteCase{true, false, false}));

}  // namespace
}  // namespace zandori::game::testing
