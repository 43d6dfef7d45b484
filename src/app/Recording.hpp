#pragma once
// Recordings of a run: what the platform told the game (keys, axes, pointer,
// touches, tilt, clicks, each frame's real time), with what the run started from (content,
// seed, clock, save) and the world's state hash every second of game time, so
// a replay can show where it parted.
//
// The file is JSON lines: one header object, then one object per event. Lines
// are written as they happen, so a run that dies leaves a readable prefix; a
// recording without its end line is known to be cut short.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RecordingFile.hpp"

namespace zandori {
class World;
}
namespace zandori::view {
class View;
}

namespace zandori::app {

/// The world's state as one number: the active scene, every live object's
/// name, active flag, pose and velocities, and the store's keys and values.
uint32_t stateHash(World& world);

/// Every file under the content folder, by relative path and bytes.
std::string contentHash(const std::filesystem::path& content);

/// Writes a recording while the world runs. Made before the first scene loads,
/// it hears the world's input and frames until it is finished or destroyed.
class Recorder {
public:
    /// Throws std::runtime_error when the file cannot be written, or the save
    /// holds a value a recording cannot (a float that is not finite).
    Recorder(World& world, const std::filesystem::path& file, const RunStart& start);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Writes the end line with the final state hash; returns false (with the
    /// reason) when the file could not be written.
    bool finish(std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Sees a replay as it runs, for tools built on it (a plot of the run): `start`
/// once the world holds the recording's first scene, `frame` after each frame
/// the replay ran (counted from 1, the recording's last frame given too). Either
/// may be left empty.
struct ReplayObserver {
    std::function<void(World&)> start;
    std::function<void(World&, uint64_t frame, uint64_t lastFrame)> frame;
};

struct ReplayOptions {
    std::filesystem::path file;
    std::filesystem::path content;
    bool check = false;
    bool progress = false;  // a progress line on `err` (a terminal) for a long headless replay
    /// Opens the window to show the replay in, frame by frame at the pace it
    /// was recorded; asked once the recording is known to be replayable. Not
    /// set, or giving null: headless, as fast as it runs.
    std::function<std::unique_ptr<view::View>()> window = nullptr;
    ReplayObserver observer = {};
};

/// Runs a recording and says how it went: exit code 0 when it ran (and, with
/// check, ended in the recorded state), 1 when it parted, was cut short under
/// check, or its window was closed before the end under check, 2 when it
/// cannot be replayed at all (missing file, a line that breaks the format's
/// rules, other content, a newer format).
int replay(const ReplayOptions& options, std::ostream& out, std::ostream& err);
/// The same for a recording already read (`options.file` names it in messages).
int replay(const Recording& recording, const ReplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zandori::app
