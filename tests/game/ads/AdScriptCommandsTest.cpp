// The scenario-script commands that drive the simulated ad network, and the
// screens' way of offering a video.
#include <fstream>
#include <sstream>

#include "AdsFixture.hpp"
#include "app/ScriptRunner.hpp"
#include "game/ads/AdOffers.hpp"
#include "game/ads/adsManager.hpp"

namespace zandori::game::testing {
namespace {

// The runner's exit code together with everything it printed.
struct ScriptRun {
    int code;
    std::string out;
};

// Runs a script against a throwaway content directory with a single empty scene, so the result
// depends on the script's commands alone.
ScriptRun runScript(const std::string& text) {
    ContentDir content;
    content.scene("Empty", R"({"objects": []})");
    content.buildList({"Empty"});
    const auto file = content.path() / "ads.zs";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the runner opens it.
    std::ofstream(file) << text;
    std::ostringstream out;
    app::ScriptRunner runner(app::RunOptions{content.path(), std::nullopt}, out);
    const int code = runner.run({file.string()});
    return {code, out.str()};
}

TEST(AdScriptCommands, BadArgumentsAreReportedAsErrors) {
    struct Case {
        const char* line;
        int code;
        const char* says;
    };
    // Every line here is malformed and must end with code 2; a well-formed expectation that fails
    // ends with 1 instead, as the next test shows.
    const Case cases[] = {
        {"ads fill maybe", 2, "ads fill takes on or off, got \"maybe\""},
        {"ads watch half", 2, "ads watch takes full or early"},
        {"ads latency -1", 2, "ads latency: -1 is out of range (0 to 3600)"},
        {"ads latency soon", 2, "is not a number"},
        {"ads paid 1.5 USD", 2, "is not an integer"},
        {"ads paid 10", 2, "takes 2 arguments"},
        {"ads skip", 2, "unknown command \"ads skip\""},
        {"expect ads-shown popup 1", 2, "expect ads-shown takes banner, interstitial, rewarded, "
                                        "rewarded-interstitial, app-open or big-banner, got \"popup\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptRun r = runScript(std::string(c.line) + "\n");
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// The first line holds and prints its ok. The second asks for one big banner where none was shown,
// so the run ends with code 1 and names both numbers.
TEST(AdScriptCommands, ExpectAdsShownComparesTheNetworksCount) {
    const ScriptRun r = runScript(
        "expect ads-shown banner 0\n"
        "expect ads-shown big-banner 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("ok "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("expected 1 big-banner ads shown, got 0"), std::string::npos) << r.out;
}

class Offers : public AdsTest {};

// The order of choice is the facade, then the manager's notice, then nothing. The steps add the
// manager first and the facade last, so each stage shows what takes over from the one before.
TEST_F(Offers, AnOfferAsksTheFacadeElseShowsTheNoticeElseDoesNothing) {
    ads::offerRewardedVideo("RemoveAds");  // neither: nothing, no error
    EXPECT_EQ(world.log().lines().size(), 0u);

    GameObject& root = world.createObject("AdsManager");
    GameObject& notice = world.createObject("Notice", &root.transform());
    notice.SetActive(false);
    root.AddComponent<adsManager>().VideoIsNotReady = &notice;
    // The manager registers itself in Start, so the offer cannot find it before this frame.
    world.frame();
    ads::offerRewardedVideo("RemoveAds");
    EXPECT_TRUE(notice.activeSelf());

    notice.SetActive(false);
    addFacade();
    // At 1000 MB the facade grants the reward at once, so no video has to be loaded. The notice
    // must stay hidden although the manager is still there.
    world.device().setSystemMemoryMB(1000);
    ads::offerRewardedVideo("RemoveAds");
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_EQ(facade->reward, "RemoveAds");
    EXPECT_EQ(counter("removeads_"), 1);
}

}  // namespace
}  // namespace zandori::game::testing
