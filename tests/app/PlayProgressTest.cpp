/*
 * Checks the progress line of a long run by passing simulated and real seconds by hand, so no
 * clock is involved and the exact bytes written can be compared.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlayProgress.hpp"

namespace zandori::app {
namespace {

TEST(PlayProgress, ShowsOnlyOnLongRunsRedrawsSparinglyAndErasesItself) {
    std::ostringstream out;
    PlayProgress p(out, true, 600);
    p.update(10, 0.5);
    p.clear();
    EXPECT_EQ(out.str(), "") << "a short run never shows it";

    p.update(120, 1.0);
    EXPECT_EQ(out.str(), "\r120.0 of 600.0 s simulated, 120x real time\033[K");
    // 0.1 s after the last draw, so skipped; the next update comes at exactly 0.25 s and is drawn,
    // its rate being 150 / 1.25 = 120.
    p.update(125, 1.1);
    EXPECT_EQ(out.str().find("125.0"), std::string::npos) << "redrawn at most four times a second";
    p.update(150, 1.25);
    EXPECT_NE(out.str().find("\r150.0 of 600.0 s simulated, 120x real time\033[K"), std::string::npos);

    out.str("");
    p.clear();
    EXPECT_EQ(out.str(), "\r\033[K");
    p.update(151, 1.26);
    EXPECT_NE(out.str().find("151.0"), std::string::npos) << "after something else was printed it comes back at once";

    std::ostringstream silent;
    PlayProgress off(silent, false, 600);
    off.update(500, 10);
    off.clear();
    EXPECT_EQ(silent.str(), "") << "off a terminal nothing is written";
}

}  // namespace
}  // namespace zandori::app
