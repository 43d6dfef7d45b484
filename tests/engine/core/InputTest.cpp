#include <gtest/gtest.h>

#include "engine/World.hpp"

namespace zandori {
namespace {

TEST(Input, PressesAndReleasesBetweenFramesComeOutInTheOrderTheyHappened) {
    struct Case {
        const char* what;
        bool heldBefore;
        std::string steps;  // d: press, u: release, in order, all before one frame
        bool down, held, up;
    };
    const Case cases[] = {
        {"a press", false, "d", true, true, false},
        {"a quick tap", false, "du", true, false, true},
        {"a tap and a press", false, "dud", true, true, false},
        {"a release", true, "u", false, false, true},
        {"let go and pressed again", true, "ud", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Input& in = world.input();
        if (c.heldBefore) {
            in.pressKey("Mouse0");
            world.frame();
        }
        for (char s : c.steps) s == 'd' ? in.pressKey("Mouse0") : in.releaseKey("Mouse0");
        world.frame();
        EXPECT_EQ(in.GetKeyDown("Mouse0"), c.down);
        EXPECT_EQ(in.GetKey("Mouse0"), c.held);
        EXPECT_EQ(in.GetKeyUp("Mouse0"), c.up);
    }
}

}  // namespace
}  // namespace zandori
