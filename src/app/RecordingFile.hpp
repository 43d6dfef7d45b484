#pragma once
// The recording file: its rules, and the reader that holds a file to them.
//
// A recording is JSON lines: a header, then one line per input and frame time, a
// state hash after each whole second of game time, and an end line. Every line is
// checked whole before anything is replayed: each key known, each value of its
// type and within its range, frames in order and within a day of play. A file
// that breaks a rule is refused with "FILE:LINE: what is wrong"; only a last line
// that is not whole (a run that died while writing it) is taken as a cut.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/prefs/PreferencesStore.hpp"

namespace zandori::app {

/// 2: the end line holds a digest of every line before it, so `replay --check`
/// also proves the inputs are the ones recorded.
inline constexpr int kRecordingVersion = 2;
/// The header's "format": what tells a recording from any other JSON lines.
inline constexpr const char* kRecordingFormat = "zandori-recording";

/// The most real time a recording holds: a day of play, as `play --seconds`
/// allows, and a second for the last frame to end in.
inline constexpr double kLongestRecording = 86400 + 1;
/// A frame's real time, in seconds: what a window measures (clamped) and what a
/// script's frame rate sets lie within.
inline constexpr double kShortestFrame = 1e-4;
inline constexpr double kLongestFrame = 1;
/// The header holds the whole save it started from; any other line is one input.
inline constexpr std::size_t kLongestHeader = std::size_t{64} << 20;
inline constexpr std::size_t kLongestLine = std::size_t{1} << 20;
/// A day of play in a window at 60 frames a second with a finger and the pointer
/// moving every frame is about 16 million lines.
inline constexpr std::size_t kMostLines = std::size_t{32} << 20;

/// What a run starts from; a replay builds the same world from it.
struct RunStart {
    std::string content;      // contentHash of the folder
    uint32_t seed = 12345;    // the world's random seed
    double frameTime = 1.0 / 60;
    std::string clock;        // the local wall clock at the start, "YYYY-MM-DD HH:MM:SS"
    std::vector<PrefEntry> save;
};

/// One thing the platform told the game, before frame `frame` (counted from 1).
struct RecordedInput {
    enum class Kind : uint8_t { FrameTime, Key, Axis, Pointer, Tilt, Touch, Click };
    uint64_t frame = 0;
    double seconds = 0;   // FrameTime: from this frame on, a frame takes this long
    Vec3 value{0};        // Axis: x; Pointer and Touch: x, y; Tilt: x, y, z
    uint32_t name = 0;    // Key, Axis, Click: index in Recording::names
    int32_t finger = 0;   // Touch
    Kind kind = Kind::FrameTime;
    bool on = false;      // Key: pressed (else released); Touch: lifted (else down or moved)
};

/// The state hash after the frame in which game time passed a whole second.
struct Checkpoint {
    int64_t second = 0;
    uint64_t frame = 0;
    uint32_t hash = 0;
};

struct RecordedEnd {
    uint64_t frame = 0;  // the last frame run
    uint32_t hash = 0;   // the state after it
    std::optional<uint32_t> lines;  // digest of every line before the end line (version 2 on)
};

struct Recording {
    int version = kRecordingVersion;
    RunStart start;
    std::vector<std::string> names;     // keys, axes and click paths, each once
    std::vector<RecordedInput> inputs;  // in file order, which is frame order
    std::vector<Checkpoint> seconds;    // in order of seconds and frames
    std::optional<RecordedEnd> end;
    uint32_t linesRead = 0;  // the digest of every line before the end line, as read
    std::string cutAt;       // where a recording without its end stops ("line 12"); empty when whole
    double realSeconds = 0;  // the real time its frames take

    /// The last frame to replay: the end line's, else the last one a line names.
    uint64_t lastFrame() const;
    const std::string& nameOf(const RecordedInput& in) const { return names.at(in.name); }
};

/// A recording that cannot be replayed: "FILE:LINE: what is wrong", or the file named
/// with why it cannot be read.
struct RecordingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Reads and checks a whole recording. Throws RecordingError.
Recording readRecording(const std::filesystem::path& file);
/// The same from a stream; `label` names it in messages.
Recording readRecording(std::istream& in, const std::string& label);

/// When a run passes a whole second of game time. The recorder writes a state
/// hash then and a replay checks one, so both ask this.
class SecondTicker {
public:
    /// After a frame: the second it passed (the first, when game time jumped over
    /// several), else 0.
    int64_t passed(double gameTime) {
        if (gameTime + 1e-9 < static_cast<double>(next_)) return 0;
        const int64_t second = next_;
        next_ = static_cast<int64_t>(std::floor(gameTime + 1e-9)) + 1;
        return second;
    }

private:
    int64_t next_ = 1;
};

/// A running CRC-32 of lines as they are in the file, newline included.
class LineDigest {
public:
    void add(std::string_view line);
    uint32_t value() const { return static_cast<uint32_t>(crc_); }

private:
    unsigned long crc_ = 0;
};

/// A state hash as lines hold it: eight lowercase hex digits.
std::string hashText(uint32_t hash);

}  // namespace zandori::app
