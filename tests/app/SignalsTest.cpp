// Signals as the program meets them: a stop request ends play its own way (the
// save flushed, the summary printed) whichever signal it is and whenever it
// comes; a run that does not take it up is ended anyway; a closed output or a
// file-size limit never kills the game before it saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "../game/GameTestSupport.hpp"
#include "CliTestSupport.hpp"
#include "ProgramTestSupport.hpp"
#include "app/Signals.hpp"

namespace zandori::app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::captured;
using testing::Ended;
using testing::Program;
using testing::runProgram;

// --- the handlers alone, in a child process of their own ------------------------

struct Outcome {
    int code = -1, signal = 0;
    double seconds = 0;
};

/// Runs `body` in a child with the program's handlers set, as main sets them.
Outcome inChildWithHandlers(const std::function<int()>& body) {
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(2);  // the watchdog's message is the program's, not the test's
        installSignalHandlers();
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) o.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) o.signal = WTERMSIG(status);
    return o;
}

/// Spins for `seconds` without looking at anything: a frame that does not end.
void spin(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST(Signals, AStopRequestIsTakenUpOrEndsTheProcess) {
    const struct Case {
        const char* name;
        std::function<int()> body;
        int code, signal;
    } cases[] = {
        {"a run that takes the request up ends its own way, however long that takes",
         [] {
             ::raise(SIGHUP);
             if (!stopRequested()) return 1;
             spin(1.0);
             return 7;
         },
         7, 0},
        {"a frame that never ends is ended by the signal", [] { ::raise(SIGTERM), spin(5); return 0; }, -1, SIGTERM},
        {"a second signal ends the process at once",
         [] {
             ::raise(SIGTERM);
             if (!stopRequested()) return 1;
             ::raise(SIGINT);
             spin(5);
             return 0;
         },
         -1, SIGINT},
        {"a command that does not stop between frames ends at once",
         [] {
             endOnStopSignals();
             ::raise(SIGTERM);
             spin(5);
             return 0;
         },
         -1, SIGTERM},
        {"and so does one whose request came before it knew",
         [] {
             ::raise(SIGINT);
             endOnStopSignals();
             spin(5);
             return 0;
         },
         -1, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = inChildWithHandlers(c.body);
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.signal, c.signal);
        if (c.signal) {
            EXPECT_LT(o.seconds, 1.0) << "ended within a second";
        }
    }
}

// --- the whole program ------------------------------------------------------------

class WholeProgram : public ::testing::Test {
protected:
    WholeProgram() {
        dir.buildList({"Start", "Next"});
        // The ads set a key without flushing, in their first frame: only the end of the
        // run writes it. Five seconds in, the next scene loads: frames have run.
        dir.scene("Start", R"({"objects": [{"name": "Ads", "components": [{"type": "rurivezivads"}]},
            {"name": "Boot", "components": [{"type": "Loading", "MainMenuScene": "Next"}]}]})");
        dir.scene("Next", R"({"objects": []})");
    }
    std::string save() const { return (dir.path() / "save.db").string(); }
    std::vector<std::string> play(const std::string& seconds) const {
        return {"play", "--headless", "--seconds", seconds, "--content", dir.path().string(), "--save", save()};
    }
    std::string saved(const std::string& key) const { return captured({"save", "get", key, "--save", save()}).out; }

    game::testing::ContentDir dir;
};

TEST_F(WholeProgram, EveryStopSignalEndsPlayWithTheSaveFlushedAndTheSummary) {
    for (const int sig : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        fs::remove(save());
        const Ended e = runProgram({play("86400")}, dir.path(), [sig](pid_t pid, const auto& out) {
            ASSERT_TRUE(testing::waitFor(out, "Loaded scene Next"));
            ::kill(pid, sig);
        });
        EXPECT_EQ(e.signal, 0);
        EXPECT_EQ(e.code, 0) << e.err;
        EXPECT_THAT(e.out, HasSubstr("interrupted after "));
        EXPECT_EQ(saved("OneTimeBanner"), "1\n");
    }
}

TEST_F(WholeProgram, ASignalThatCameBeforeTheProgramStartedIsAStopRequestToo) {
    // Blocked in the parent and sent before the program runs: it waits for the
    // program's handlers, which take it as soon as they are set.
    const Ended e = runProgram({play("1"), [] {
                                    sigset_t term;
                                    sigemptyset(&term);
                                    sigaddset(&term, SIGTERM);
                                    sigprocmask(SIG_BLOCK, &term, nullptr);
                                    ::raise(SIGTERM);
                                }},
                               dir.path());
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_THAT(e.out, HasSubstr("interrupted after 0 s"));
}

TEST_F(WholeProgram, AClosedOutputNeverStopsTheGameBeforeItSaves) {
    const auto bot = [](const std::string& save) {
        return std::vector<std::string>{"play", "--bot", "--content", ZANDORI_ASSETS_DIR, "--save", save};
    };
    const std::string seen = (dir.path() / "seen.db").string();
    ASSERT_EQ(runProgram({bot(seen)}, dir.path()).code, 0);
    const Ended e = runProgram({bot(save()), {}, true}, dir.path());
    EXPECT_EQ(e.signal, 0) << "killed by " << strsignal(e.signal);
    EXPECT_EQ(e.code, 1);
    EXPECT_THAT(e.err, HasSubstr("zandori: cannot write standard output"));
    const std::string saves = captured({"save", "list", "--save", save()}).out;
    EXPECT_THAT(saves, HasSubstr("TotalPoints"));
    EXPECT_EQ(saves, captured({"save", "list", "--save", seen}).out) << "the whole run is in the save";
}

TEST_F(WholeProgram, AFileSizeLimitFailsTheFlushAndKeepsTheOldSave) {
    ASSERT_EQ(captured({"save", "set", "int", "coins", "12007", "--save", save()}).code, 0);
    const Ended e = runProgram({play("2"), [] {
                                    const rlimit lim{4096, 4096};
                                    ::setrlimit(RLIMIT_FSIZE, &lim);
                                }},
                               dir.path());
    EXPECT_EQ(e.signal, 0) << "killed by " << strsignal(e.signal);
    EXPECT_EQ(e.code, 1);
    EXPECT_THAT(e.err, HasSubstr("cannot write save file '" + save() + "'"));
    EXPECT_EQ(saved("coins"), "12007\n");
    EXPECT_EQ(saved("OneTimeBanner"), "") << "the run's own changes did not fit";
}

}  // namespace
}  // namespace zandori::app
