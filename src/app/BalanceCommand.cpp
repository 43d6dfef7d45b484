// `zandori balance`: many bot careers, each in a process of its own (a process
// holds one world at a time), a few at a time; their results set side by side
// in DIR/balance.csv and DIR/balance.svg, with a summary on standard output.
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "app/BalanceReport.hpp"
#include "app/Career.hpp"
#include "app/CommandLine.hpp"
#include "app/Commands.hpp"
#include "app/Numbers.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "game/GameTypes.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

constexpr double kLongestCareer = 1440;  // minutes: a day of play
constexpr int kMostRuns = 10000, kMostJobs = 256;

// Holds the options as raw text, so balance() can tell one left out (empty) from one given and can
// word its own range errors. The defaults for minutes and seed are text too and go through the
// same parsing.
struct BalanceArgs {
    std::string runs, minutes = "30", jobs, seed = "1", career;
    std::string out;
};

// The checked form of BalanceArgs that the parent process works from. A process started with
// --career only needs minutes and out.
struct Settings {
    int runs = 0, jobs = 0;
    double minutes = 30;
    uint32_t seed = 1;
    fs::path out;
};

/// A whole number from `lo` to `hi`, or a UsageError naming the option.
int64_t wholeNumber(const std::string& option, const std::string& text, double lo, double hi) {
    double v = 0;
    std::string why = readNumber(text, lo, hi, v);
    // 2.5 can lie inside the range yet differs from its floor, 2, so it is refused here. A double
    // holds whole numbers exactly well past 4294967295, so no seed is rounded.
    if (why.empty() && v != std::floor(v)) why = text + " is not a whole number";
    if (!why.empty()) throw UsageError(option + ": " + why);
    return static_cast<int64_t>(v);
}

/// The cores this process may run on (so `taskset` is heard), at least one.
int coresToUse() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    // hardware_concurrency() may answer 0 when it cannot tell, and a limit of 0 jobs would start
    // nothing.
    return std::max(1u, std::thread::hardware_concurrency());
}

// Parent and child each work out this path from the folder and the seed; the file is how a
// career's result gets from one process to the other.
fs::path resultFile(const fs::path& out, uint32_t seed) {
    return out / "careers" / ("career-" + std::to_string(seed) + ".json");
}
fs::path logFile(const fs::path& out, uint32_t seed) {
    return out / "careers" / ("career-" + std::to_string(seed) + ".log");
}

bool writeFile(const fs::path& file, const std::string& text) {
    // Written aside and moved in place: a reader never sees half of it.
    const fs::path part = file.string() + ".part";
    {
        std::ofstream o(part, std::ios::binary | std::ios::trunc);
        o << text;
        // Closed before the test, because a full disk may only show when the buffered text is
        // flushed.
        o.close();
        if (!o) return false;
    }
    std::error_code ec;
    // The part file sits in the same folder, so the rename stays on one file system and replaces
    // an older file in one step.
    fs::rename(part, file, ec);
    return !ec;
}

/// One career in this process: its timeline on standard output, its result in DIR/careers.
int playOneCareer(uint32_t seed, double minutes, const fs::path& out, const std::string& content) {
    game::registerGameTypes();
    auto provider = std::make_shared<JsonContent>(content);
    // Also guards the front() further down, which must not be called on an empty list.
    if (provider->buildList().empty()) return fail("the build list of " + content + " is empty: no scene to start from");
    World world(World::Options{1.0 / 60, seed});
    world.setContent(provider);
    // Every career lives on the same day, so the game's dates never part two runs.
    std::tm day{};
    // tm_mon counts from 0, so 5 is June; tm_year counts from 1900.
    day.tm_year = 126, day.tm_mon = 5, day.tm_mday = 1, day.tm_hour = 10;
    world.device().setLocalClock(day, 0);
    world.loadSceneNow(provider->buildList().front());
    const CareerResult result = playCareer(world, CareerPlan::fromSeed(seed), minutes, std::cout);
    std::error_code ec;
    // A career run by hand may come before the folder exists. An error here is not reported by
    // itself: the write that follows fails and says so.
    fs::create_directories(out / "careers", ec);
    if (!writeFile(resultFile(out, seed), result.toJson())) return fail("cannot write " + resultFile(out, seed).string());
    return 0;
}

/// Starts `zandori balance --career SEED ...` with its output in the career's log.
pid_t startCareer(uint32_t seed, const Settings& s, const std::string& content) {
    const std::string log = logFile(s.out, seed).string();
    // The --career option sends the new process down the playOneCareer branch of balance(), so it
    // plays one career and starts no more processes. The names here must match those in
    // addBalanceCommand.
    std::vector<std::string> args = {"zandori",   "balance", "--career", std::to_string(seed), "--minutes",
                                     numberText(s.minutes), "--out", s.out.string(), "--content", content};
    const pid_t pid = fork();
    if (pid != 0) return pid;  // the parent, or -1
    // The child: only calls that are safe between fork and exec.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Without a log the career still runs, writing to the output it inherited from the parent.
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        // Both streams share one open file and so one write position; neither overwrites the
        // other's lines.
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Runs this same program file, whatever the PATH or the working folder. It returns only on
    // failure.
    execv("/proc/self/exe", argv.data());
    // _exit skips the exit handlers and stream buffers copied from the parent, which would
    // otherwise run or print twice. The parent reports this case as "exit 127".
    _exit(127);
}

std::string exitText(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + std::to_string(WTERMSIG(status));
    return "ended oddly";
}

/// Plays every career, `jobs` at a time; false when one failed (said on standard error).
bool playCareers(const Settings& s, const std::string& content, std::vector<uint32_t>& seeds) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    // Keyed by process id, since that is all waitpid gives back to find the seed and start time.
    std::map<pid_t, std::pair<uint32_t, Clock::time_point>> running;
    size_t next = 0, done = 0;
    bool ok = true;
    std::cerr << "zandori: balance: " << seeds.size() << " careers of " << numberText(s.minutes) << " minutes, "
              << s.jobs << " at a time" << std::endl;
    // With 3 seeds and 2 jobs, two careers start, the first to end frees a place for the third,
    // and two more waits finish the loop.
    while (next < seeds.size() || !running.empty()) {
        // After a failure nothing new starts, but the careers already running are still waited
        // for.
        while (ok && next < seeds.size() && static_cast<int>(running.size()) < s.jobs) {
            const uint32_t seed = seeds[next++];
            std::error_code ec;
            // A result left by an earlier run in the same folder must not pass for this one's.
            fs::remove(resultFile(s.out, seed), ec);
            const pid_t pid = startCareer(seed, s, content);
            if (pid < 0) {
                fail("balance: cannot start a process for career " + std::to_string(seed) + ": " + std::strerror(errno));
                ok = false;
                break;
            }
            running[pid] = {seed, Clock::now()};
        }
        // After a failure, seeds never started keep the outer condition true; this ends the loop
        // once nothing is running.
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal cut the wait short; no career ended, so wait again.
            if (errno == EINTR) continue;
            break;
        }
        const auto it = running.find(pid);
        if (it == running.end()) continue;
        // Copied out, not referenced, because the entry is erased on the next line.
        const auto [seed, started] = it->second;
        running.erase(it);
        ++done;
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            fail("balance: career " + std::to_string(seed) + " failed (" + exitText(status) + "); its timeline is " +
                 logFile(s.out, seed).string());
            ok = false;
            continue;
        }
        std::cerr << "zandori: balance: career " << done << " of " << seeds.size() << " (seed " << seed
                  << ") played in " << decimalText(seconds, 1) << " s" << std::endl;
    }
    std::cerr << "zandori: balance: " << done << " careers in "
              << decimalText(std::chrono::duration<double>(Clock::now() - began).count(), 1) << " s" << std::endl;
    // The count matters as well: a failed waitpid leaves the loop early with ok still true.
    return ok && done == seeds.size();
}

int balance(const BalanceArgs& a, const CommandLine& cli) {
    if (a.out.empty()) throw UsageError("balance: --out DIR is required: where the table and the picture go");
    Settings s;
    s.out = a.out;
    double minutes = 0;
    if (const std::string why = readNumber(a.minutes, 0, kLongestCareer, minutes); !why.empty())
        throw UsageError("--minutes: " + why);
    // The range check lets 0 through, so it is refused here.
    if (minutes <= 0) throw UsageError("--minutes: a career needs some time to play");
    s.minutes = minutes;
    // Taken before --runs is asked for, so a single career needs neither --runs nor --jobs, and
    // its seed comes from --career, not --seed.
    if (!a.career.empty())
        return playOneCareer(static_cast<uint32_t>(wholeNumber("--career", a.career, 0, 4294967295.0)), s.minutes,
                             s.out, cli.content());
    if (a.runs.empty()) throw UsageError("balance: --runs N is required: how many careers to play");
    s.runs = static_cast<int>(wholeNumber("--runs", a.runs, 1, kMostRuns));
    s.jobs = a.jobs.empty() ? coresToUse() : static_cast<int>(wholeNumber("--jobs", a.jobs, 1, kMostJobs));
    s.seed = static_cast<uint32_t>(wholeNumber("--seed", a.seed, 0, 4294967295.0));
    std::error_code ec;
    fs::create_directories(s.out / "careers", ec);
    if (ec) return fail("cannot make " + (s.out / "careers").string() + ": " + ec.message());
    std::vector<uint32_t> seeds;
    // Seed 5 with 3 runs gives 5, 6 and 7. No seed repeats within a run, so no two careers share a
    // result file or log.
    for (int i = 0; i < s.runs; ++i) seeds.push_back(s.seed + static_cast<uint32_t>(i));  // wraps round past 2^32 - 1
    // playCareers has already said what went wrong.
    if (!playCareers(s, cli.content(), seeds)) return kFailed;

    std::vector<CareerResult> careers;
    // Read in seed order, not in the order the careers ended, so the number of jobs does not
    // change the order of the table.
    for (const uint32_t seed : seeds) {
        std::ifstream in(resultFile(s.out, seed), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        auto r = CareerResult::fromJson(text);
        if (!r) return fail("balance: the result of career " + std::to_string(seed) + " cannot be read");
        // A stalled career is only mentioned; it still counts in the table, the picture and the
        // summary.
        if (r->stalledAt)
            std::cerr << "zandori: balance: career " << seed << " stalled at minute " << decimalText(*r->stalledAt, 2)
                      << " (its timeline: " << logFile(s.out, seed).string() << ")" << std::endl;
        careers.push_back(std::move(*r));
    }
    // Both texts are made before the first file is written.
    for (const auto& [name, text] : {std::pair{"balance.csv", balanceCsv(careers)},
                                     std::pair{"balance.svg", balanceSvg(careers, s.minutes)}})
        if (!writeFile(s.out / name, text)) return fail("cannot write " + (s.out / name).string());
    // Progress goes to standard error, which leaves standard output to the summary and the file
    // names.
    std::cout << balanceSummary(careers);
    std::cout << "wrote " << (s.out / "balance.csv").string() << " and " << (s.out / "balance.svg").string() << "\n";
    return 0;
}

}  // namespace

void addBalanceCommand(CommandLine& cli) {
    // Shared because the options write into it and the command reads it after this function has
    // returned; the lambda's copy keeps it alive. cli is held by reference and must outlive the
    // command.
    auto args = std::make_shared<BalanceArgs>();
    CLI::App* cmd = cli.add("balance", "measure the economy: many bot careers, each in a process of its own",
                            [args, &cli] { return balance(*args, cli); });
    cmd->add_option("--runs", args->runs, "how many careers to play, 1 to 10000")->type_name("N");
    cmd->add_option("--minutes", args->minutes, "minutes of play a career lasts (default: 30, at most 1440)")
        ->type_name("M");
    cmd->add_option("--jobs", args->jobs, "careers played at once (default: the cores this process may use)")
        ->type_name("J");
    cmd->add_option("--seed", args->seed, "the first career's seed; the next ones count on from it (default: 1)")
        ->type_name("S");
    cmd->add_option("--out", args->out, "the folder for balance.csv, balance.svg and each career's timeline")
        ->type_name("DIR");
    cmd->add_option("--career", args->career,
                    "play only the career of this seed, here: its timeline on standard output, its result in DIR")
        ->type_name("SEED");
    cli.contentOption(cmd);
    cli.usage("zandori balance --runs N [--minutes M] [--jobs J] [--seed S] --out DIR [--content DIR]\n"
              "zandori balance --career SEED [--minutes M] --out DIR [--content DIR]");
}

}  // namespace zandori::app
