/*
 * Steps a score counter by frames of known length and checks the points it gives, the text it
 * writes and its behaviour at the largest int32_t. Points come from elapsed time or from a direct
 * IncrementScore call, and both change the same score.
 */
#include "game/GameTestSupport.hpp"
#include "engine/ui/Text.hpp"
#include "game/missions/TimerScoreScript.hpp"

namespace zandori::game {
namespace {

class TimerScore : public testing::GameTest {
protected:
    void start(const std::string& fields, bool withText = true) {
        loadScene("ScoreTest", R"({"objects": [
          {"name": "Score", "components": [{"type": "Text"}]},
          {"name": "Scorer", "components": [{"type": "TimerScoreScript")" +
                                   (withText ? std::string(R"(, "scoreText": "Score")") : "") + fields + "}]}]}");
    }
    TimerScoreScript& scorer() { return component<TimerScoreScript>("Scorer"); }
};

TEST_F(TimerScore, OnePointEveryIntervalAtMostOneAFrame) {
    // Twenty such frames make the one-second interval: 19 frames reach 0.95 s and give nothing.
    world.setRealFrameTime(1.0 / 20);
    start(R"(, "score": 7)");
    world.runFrames(19);
    EXPECT_EQ(scorer().score, 7);
    world.frame();
    EXPECT_EQ(scorer().score, 8);
    EXPECT_EQ(component<Text>("Score").text, "8");
    world.runFrames(20);
    EXPECT_EQ(scorer().score, 9);
}

TEST_F(TimerScore, TheExcessOfALongFrameIsDropped) {
    start(R"(, "incrementInterval": 0.1)");
    // 0.25 s holds two intervals of 0.1 s but gives one point. Were the remaining 0.15 s kept, the
    // next 0.05 s would bring another.
    world.frame(0.25);
    EXPECT_EQ(scorer().score, 1);
    world.frame(0.05);
    EXPECT_EQ(scorer().score, 1) << "the frame's 0.15 s beyond the interval did not carry over";
}

TEST_F(TimerScore, AScoreAtTheTopStaysThere) {
    start(R"(, "score": 2147483647, "incrementInterval": 0.01)");
    world.frame(0.05);
    scorer().IncrementScore();
    EXPECT_EQ(scorer().score, 2147483647);
    EXPECT_EQ(component<Text>("Score").text, "2147483647");
}

TEST_F(TimerScore, ItRunsWithoutAText) {
    start("", false);
    // Two points from the elapsed time and one from the direct call make 3.
    world.advance(2.05);
    scorer().IncrementScore();
    EXPECT_EQ(scorer().score, 3);
    EXPECT_EQ(component<Text>("Score").text, "");
}

}  // namespace
}  // namespace zandori::game
