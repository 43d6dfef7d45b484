// Replaying a recording: the world it started from, its inputs before their
// frames, and under --check its state compared every second and at the end.
#include <chrono>
#include <ctime>
#include <ostream>
#include <thread>

#include "app/ClockText.hpp"
#include "app/PlayProgress.hpp"
#include "app/Recording.hpp"
#include "engine/Quoting.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/prefs/MemoryPreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/GameTypes.hpp"
#include "view/View.hpp"

namespace zandori::app {

namespace fs = std::filesystem;

namespace {

// Also the code for a first scene that will not load, and for a lost display or graphics context
// even without --check.
constexpr int kParted = 1;
// Returned before any world is built: the recording cannot be read, the content differs or cannot
// be loaded, or the build list is empty. replayRecording compares the result with kUsageError to
// see that there is nothing to plot, so the two values have to agree.
constexpr int kUnplayable = 2;

/// Does what the platform did before a frame. The reader checked every value.
void apply(World& world, const Recording& rec, const RecordedInput& in, std::ostream& err) {
    Input& input = world.input();
    switch (in.kind) {
        case RecordedInput::Kind::FrameTime: world.setRealFrameTime(in.seconds); break;
        case RecordedInput::Kind::Key:
            if (in.on)
                input.pressKey(rec.nameOf(in));
            else
                input.releaseKey(rec.nameOf(in));
            break;
        case RecordedInput::Kind::Axis: input.setAxis(rec.nameOf(in), in.value.x); break;
        case RecordedInput::Kind::Pointer: input.setPointer(Vec2{in.value.x, in.value.y}); break;
        case RecordedInput::Kind::Tilt: input.setAcceleration(in.value); break;
        case RecordedInput::Kind::Touch:
            if (in.on)
                input.releaseTouch(in.finger);
            else
                input.setTouch(in.finger, Vec2{in.value.x, in.value.y});
            break;
        case RecordedInput::Kind::Click: {
            const std::string& path = rec.nameOf(in);
            // The path is looked up in the world as it stands now. A click that finds nothing only
            // leaves a line on `err` and the replay goes on; whether it mattered shows in the
            // state hashes under --check.
            GameObject* o = world.findPath(path);
            Button* b = o ? o->GetComponent<Button>() : nullptr;
            if (!b || !b->Click())
                err << "zandori: replay: the click on " << quoteText(path) << " found no button to press\n";
            break;
        }
    }
}

/// The content the recording was made with, ready to build its world; null
/// (with the reason on `err`) when there is none.
std::shared_ptr<JsonContent> contentFor(const Recording& rec, const ReplayOptions& options, std::ostream& err) {
    // Compared before anything is loaded, since the recorded inputs and hashes only have a meaning
    // against the same content.
    const std::string content = contentHash(options.content);
    if (content != rec.start.content) {
        err << "zandori: " << options.file.string() << " was recorded with other content (" << rec.start.content
            << ", here " << content << " in " << options.content.string() << ")\n";
        return nullptr;
    }
    game::registerGameTypes();
    std::shared_ptr<JsonContent> provider;
    try {
        provider = std::make_shared<JsonContent>(options.content);
    } catch (const std::exception& e) {
        err << "zandori: " << e.what() << "\n";
        return nullptr;
    }
    // startWorld takes the front of this list without looking, so an empty one has to be turned
    // away here.
    if (provider->buildList().empty()) {
        err << "zandori: the build list of " << options.content.string() << " is empty\n";
        return nullptr;
    }
    return provider;
}

/// The world as the run began: its save, content, clock and first scene.
/// Returns false (with the reason on `err`) when the first scene does not load.
bool startWorld(World& world, const Recording& rec, std::shared_ptr<JsonContent> provider, std::ostream& err) {
    // The recorded save is copied into a store in memory, so what the replayed game writes never
    // reaches a save file.
    auto store = std::make_unique<MemoryPreferencesStore>();
    for (const PrefEntry& e : rec.start.save) {
        switch (e.type()) {
            case PrefType::Int: store->SetInt(e.key, std::get<0>(e.value)); break;
            case PrefType::Float: store->SetFloat(e.key, std::get<1>(e.value)); break;
            case PrefType::String: store->SetString(e.key, std::get<2>(e.value)); break;
        }
    }
    world.setPrefs(std::move(store));
    world.setContent(provider);
    // Links are only logged, and the game is told they opened. The lambda holds `world` by
    // reference, which works because the opener belongs to that world's own device.
    world.device().setLinkOpener([&world](const std::string& url) {
        world.log().debug("Opened link " + url);
        return true;
    });
    std::tm clock;
    // `clock` starts uninitialised, so it is used only when readClock reports success; otherwise
    // the device's clock is left alone.
    if (readClock(rec.start.clock, clock)) world.device().setLocalClock(clock, 0);
    try {
        // Loaded last, so the save, the content and the clock are in place for whatever the scene
        // reads as it starts.
        world.loadSceneNow(provider->buildList().front());
    } catch (const std::exception& e) {
        err << "zandori: " << e.what() << "\n";
        return false;
    }
    return true;
}

/// Compares the replay's seconds with the recorded ones, frame by frame: the
/// same second passed at the same frame, with the same state. The first
/// difference is where the replay parted.
class SecondsCheck {
public:
    // Keeps a reference to the recording, which must outlive the check.
    SecondsCheck(const Recording& rec, bool on) : rec_(rec), on_(on) {}

    /// After frame `frame`; returns what parted there, or empty.
    std::string after(World& world, uint64_t frame) {
        // Runs on every frame, ahead of the early return below, so the ticker sees game time
        // without gaps. Zero means that no second passed in this frame.
        const int64_t passed = ticker_.passed(world.clocks().gameTime);
        // `next_` moves on only when the frame numbers are equal, so the checkpoints must be in
        // rising frame order, one to a frame; one that was left behind would hold back all those
        // after it.
        const Checkpoint* recorded = next_ < rec_.seconds.size() && rec_.seconds[next_].frame == frame
                                         ? &rec_.seconds[next_++]
                                         : nullptr;
        // Say the recording has second 3 at frame 180. If the replay passes second 3 there too,
        // the hashes are compared. If it passes it at frame 181, frame 180 already parts, with a
        // checkpoint but no second passed. The state is hashed only when frame and second both
        // agree.
        if (!on_ || parted_ || (!passed && !recorded)) return {};
        const std::string at = " (frame " + std::to_string(frame) + ")";
        std::string why;
        if (!recorded)
            why = "at second " + std::to_string(passed) + at + ": the recording holds no hash for it";
        else if (!passed)
            why = "at frame " + std::to_string(frame) + ": the recording holds a hash of second " +
                  std::to_string(recorded->second) + " there, and the replay passed no second";
        else if (recorded->second != passed)
            why = "at second " + std::to_string(passed) + at + ": the recording's hash there is of second " +
                  std::to_string(recorded->second);
        else if (recorded->hash != stateHash(world))
            why = "at second " + std::to_string(passed) + at;
        // Later differences mostly follow from the first, so once this is set `after` returns
        // empty for the rest of the run.
        if (!why.empty()) parted_ = true;
        return why;
    }

    bool parted() const { return parted_; }

private:
    const Recording& rec_;
    bool on_;
    SecondTicker ticker_;
    size_t next_ = 0;
    bool parted_ = false;
};

/// How the frames went.
struct Outcome {
    bool parted = false;
    bool stopped = false;  // the window went before the recording's end
};

/// Runs every frame of the recording, in its window when there is one.
Outcome runFrames(World& world, const Recording& rec, const ReplayOptions& options, view::View* shown,
                  std::ostream& out, std::ostream& err) {
    const uint64_t lastFrame = rec.lastFrame();
    PlayProgress progress(err, options.progress && !shown, rec.realSeconds);
    const auto wallStart = std::chrono::steady_clock::now();
    // Pace and progress are measured from here, as the world's real time need not be zero once the
    // first scene has loaded.
    const double realStart = world.clocks().realTime;
    const auto wallSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    SecondsCheck seconds(rec, options.check);
    Outcome outcome;
    size_t next = 0;
    // A quit requested by the game ends the loop without setting `stopped`, so checkEnd still
    // compares the state reached.
    for (uint64_t frame = 1; frame <= lastFrame && !world.device().quitRequested(); ++frame) {
        if (shown && !shown->pump(world)) {
            outcome.stopped = true;
            break;
        }
        // Inputs stamped 5 go in just before the fifth world.frame(), in recorded order; any
        // stamped 0 go in before the first. The list must be sorted by frame, because the loop
        // stops at the first input that lies ahead.
        for (; next < rec.inputs.size() && rec.inputs[next].frame <= frame; ++next) apply(world, rec, rec.inputs[next], err);
        world.frame();
        if (shown) {
            shown->present(world);
            // The recorded pace: a frame is not shown before the recorded run
            // had reached it, so the replay looks as the run did.
            const double ahead = (world.clocks().realTime - realStart) - wallSeconds();
            // If the world is at 2.0 s and 1.4 s have passed on the wall, this sleeps 0.6 s. A
            // replay that lags does not sleep and drops no frame, so it catches up as fast as it
            // can draw.
            if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        progress.update(world.clocks().realTime - realStart, wallSeconds());
        if (const std::string why = seconds.after(world, frame); !why.empty()) {
            // Takes the progress display away first, so the message does not land in the middle of
            // it on a terminal.
            progress.clear();
            out << "replay parted from the recording " << why << "\n";
        }
        if (options.observer.frame) options.observer.frame(world, frame, lastFrame);
    }
    progress.clear();
    outcome.parted = seconds.parted();
    return outcome;
}

/// What --check says of the end. Returns the exit code.
int checkEnd(World& world, const Recording& rec, const Outcome& outcome, std::ostream& out) {
    out << "state " << hashText(stateHash(world)) << "\n";
    // runFrames has already written where it parted, so nothing more is said here.
    if (outcome.parted) return kParted;
    if (outcome.stopped) {
        out << "the replay did not reach the recording's end: nothing to compare with\n";
        return kParted;
    }
    // Without a recorded end there is nothing to confirm, and under --check that counts as a
    // failure rather than a pass.
    if (!rec.end) {
        out << "no recorded final state to compare with\n";
        return kParted;
    }
    // Tested before the state, so an edited recording fails even when its final hash would match.
    // An end that holds nothing about its lines skips this test.
    if (rec.end->lines && *rec.end->lines != rec.linesRead) {
        out << "the recording's lines are not the ones written: a line was changed, added or taken out\n";
        return kParted;
    }
    if (rec.end->hash != stateHash(world)) {
        out << "the final state differs from the recorded " << hashText(rec.end->hash) << "\n";
        return kParted;
    }
    out << "the final state matches the recording\n";
    return 0;
}

}  // namespace

// Reads the file and hands over to the overload below; only a RecordingError is turned into an
// exit code here.
int replay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    Recording rec;
    try {
        rec = readRecording(options.file);
    } catch (const RecordingError& e) {
        err << "zandori: " << e.what() << "\n";
        return kUnplayable;
    }
    return replay(rec, options, out, err);
}

// Works in a fixed order: content, world, first scene, and only then the window, so none is opened
// for a recording that cannot start. The window is declared after the world and is therefore
// destroyed before it.
int replay(const Recording& rec, const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    std::shared_ptr<JsonContent> provider = contentFor(rec, options, err);
    if (!provider) return kUnplayable;
    World world(World::Options{rec.start.frameTime, rec.start.seed});
    // The content has matched the recording's by now, so a first scene that fails to load counts
    // as parted, not as unplayable.
    if (!startWorld(world, rec, provider, err)) return kParted;
    if (options.observer.start) options.observer.start(world);

    // Both a missing opener and an opener that returns null lead to a headless replay.
    std::unique_ptr<view::View> window = options.window ? options.window() : nullptr;
    view::View* shown = window.get();
    const Outcome outcome = runFrames(world, rec, options, shown, out, err);
    out << "replayed " << world.clocks().frameCount << " frames, " << world.clocks().gameTime
        << " s of game time; scene " << world.activeSceneName() << "\n";
    if (!rec.cutAt.empty()) out << "the recording is cut short at " << rec.cutAt << ": replayed up to there\n";
    if (outcome.stopped) {
        // `stopped` is set only when a window's pump fails, so `shown` cannot be null here.
        const view::Closed why = shown->closed();
        out << "the replay stopped at frame " << world.clocks().frameCount << " of " << rec.lastFrame() << ": "
            << view::describe(why) << "\n";
        // Losing the display is a failure with or without --check. Other ways of closing go on
        // below: 0 without --check, kParted with it.
        if (why == view::Closed::ContextLost || why == view::Closed::DisplayLost) return kParted;
    }
    if (!options.check) return 0;
    return checkEnd(world, rec, outcome, out);
}

}  // namespace zandori::app
