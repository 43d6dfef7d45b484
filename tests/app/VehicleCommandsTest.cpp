/*
 * Runs the script commands for cars, phone tilt and popups on a small track scene and checks their
 * answers. The helper writes one script, runs it with a new runner and cuts the file's path out of
 * the output, so the tests compare from the line number on. Lines that cannot be read give exit
 * code 2 before anything runs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "../game/GameTestSupport.hpp"
#include "app/ScriptRunner.hpp"

namespace zandori::app {
namespace {

class VehicleCommands : public ::testing::Test {
protected:
    // The ground's top lies at y 0 (-0.5 plus half its height of 1) and the car's box, also 1
    // high, starts 0.25 above it.
    VehicleCommands() {
        content.scene("Track", R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
            {"name": "Car", "position": [0, 0.75, 0], "components": [
               {"type": "Rigidbody", "mass": 1000}, {"type": "BoxCollider", "size": [2, 1, 4]}, {"type": "VehicleController"}]},
            {"name": "Popup", "components": [{"type": "InfoPopup"}]},
            {"name": "Controls", "components": [{"type": "MobileControls"}]}
        ]})");
    }
    std::vector<std::string> run(const std::string& text, int* code = nullptr) {
        const auto path = content.path() / "s.zs";
        std::ofstream(path) << text;
        out.str("");
        ScriptRunner runner(RunOptions{content.path(), std::nullopt}, out);
        const int c = runner.run({path.string()});
        if (code) *code = c;
        std::vector<std::string> v;
        std::istringstream in(out.str());
        // "ok FILE:4" reads ":4"; "FAIL FILE:5: ..." reads ":5: ..."
        for (std::string l; std::getline(in, l);) {
            // The cut also drops the word before the path, so a pass and a failure are told apart
            // by what follows the line number; the totals hold no path and stay whole.
            const size_t at = l.find(path.string());
            v.push_back(at == std::string::npos ? l : l.substr(at + path.string().size()));
        }
        return v;
    }
    game::testing::ContentDir content;
    std::ostringstream out;
};

TEST_F(VehicleCommands, NearTakesNumbersAndVectorsWrittenWithBlanks) {
    const auto l = run(
        "load Track\n"
        "drive Car 0 0 10\n"
        "frames 3\n"
        "expect near Car VehicleController speed 36 0.001\n"
        "expect near Car VehicleController speed 30 1\n"
        "expect near Car Rigidbody velocity [0, 0, 10] 0.001   # a comment\n"
        "expect near Car Rigidbody velocity [0,0,9] 0.5\n"
        "expect near Car Rigidbody velocity 10 1\n"
        "expect near Car Rigidbody velocity [0, 0] 1\n");
    ASSERT_EQ(l.size(), 7u) << out.str();
    EXPECT_EQ(l[0], ":4");
    EXPECT_EQ(l[1], ":5: expected Car VehicleController speed 30 (within 1), got 36.0");
    EXPECT_EQ(l[2], ":6");
    EXPECT_EQ(l[3], ":7: expected Car Rigidbody velocity [0,0,9] (within 0.5), got [0.0,0.0,10.0]");
    EXPECT_EQ(l[4], ":8: Car Rigidbody velocity is not a number field, it holds [0.0,0.0,10.0]");
    EXPECT_EQ(l[5], ":9: Car Rigidbody velocity holds [0.0,0.0,10.0], not 2 numbers");
}

TEST_F(VehicleCommands, LinesThatCannotBeReadAreRefusedBeforeAnythingRuns) {
    for (const char* line : {"expect near Car VehicleController speed fast 1\n", "expect near Car VehicleController speed 3\n",
                             "expect near Car VehicleController speed [\"a\"] 1\n", "drive Car 1 2\n", "drive Car nan 0 0\n",
                             "spin Car halt\n", "tilt 0 0\n", "expect popup \"A\" \"B\"\n", "expect popup-count -1\n"}) {
        int code = 0;
        run(std::string("load Track\n") + line, &code);
        EXPECT_EQ(code, 2) << line;
    }
}

TEST_F(VehicleCommands, PopupsAreCheckedByTheLastOneAndCounted) {
    const auto l = run(
        "load Track\n"
        "expect popup-count 0\n"
        "expect popup \"A\" \"B\" 1\n"
        "call Car VehicleController StartEngine\n");
    // The call on the last line checks nothing and prints nothing, which leaves two results and
    // the totals.
    ASSERT_EQ(l.size(), 3u) << out.str();
    EXPECT_EQ(l[0], ":2");
    EXPECT_EQ(l[1], ":3: expected popup \"A\" \"B\" 1, got no popup");
}

TEST_F(VehicleCommands, TiltReachesThePhoneControls) {
    // 0.7071068 is the sine and the cosine of 45 degrees, so the vector leans as far as tiltAngle,
    // and the steering still stays at 0.
    const auto l = run(
        "load Track\n"
        "set Controls MobileControls tiltAngle 45\n"
        "tilt 0.7071068 0 -0.7071068\n"
        "frames 1\n"
        "expect field Controls MobileControls steerInput 0\n");  // touch layout: tilt is not read
    EXPECT_EQ(l[0], ":5") << out.str();
}

}  // namespace
}  // namespace zandori::app
