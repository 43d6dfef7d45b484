/*
 * Turns the text of a recording into a Recording, or throws RecordingError at the first rule a
 * line breaks. LineReader cuts the stream into bounded lines, the first goes to readHeader, and
 * Body takes the rest one at a time, wrapping each parsed object in Fields for typed,
 * range-checked access. The header has to come first, because Body copies its frame time and later
 * lines depend on its version. Body keeps a running real-time clock, so each frame number can be
 * held to the day limit as it is read. LineDigest runs alongside over the raw text and stops
 * before the end line.
 */
#include "app/RecordingFile.hpp"

#include <zlib.h>

#include <algorithm>
#include <cfloat>
#include <fstream>
#include <iomanip>
#include <istream>
#include <limits>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/ClockText.hpp"
#include "engine/Quoting.hpp"
#include "engine/content/JsonText.hpp"
#include "engine/content/Values.hpp"

namespace zandori::app {

namespace fs = std::filesystem;
using nlohmann::json;

// The reader hands over lines without their newline, so it is put back here to make the sum match
// the bytes in the file. zlib's crc32 carries on from the value passed in, and 0 is its starting
// value, so lines can be added one by one. Order matters: the same lines swapped give another sum.
void LineDigest::add(std::string_view line) {
    crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(line.data()), static_cast<uInt>(line.size()));
    crc_ = crc32(crc_, reinterpret_cast<const Bytef*>("\n"), 1);
}

// The zero fill keeps the width fixed: 0x1f becomes "0000001f", the form Fields::hash insists on.
// The width applies only to the next value written, so it is set right before the hash.
std::string hashText(uint32_t hash) {
    std::ostringstream o;
    o << std::hex << std::setw(8) << std::setfill('0') << hash;
    return o.str();
}

// Inputs and seconds are each kept in rising frame order, so the last element of each is its
// highest and no search is needed. With no end line, a last input at frame 40 and a last second at
// frame 61 give 61; with neither, the result is 0.
uint64_t Recording::lastFrame() const {
    if (end) return end->frame;
    uint64_t last = inputs.empty() ? 0 : inputs.back().frame;
    if (!seconds.empty()) last = std::max(last, seconds.back().frame);
    return last;
}

namespace {

/// No frame of a day of play lies past this, at the shortest frame time.
constexpr uint64_t kLastFrame = static_cast<uint64_t>(kLongestRecording / kShortestFrame);

/// Lines of a stream, each read no further than its limit, so neither a
/// device without newlines nor a huge file is taken into memory whole.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}

    enum class Got { Line, Last, TooLong, Nothing };

    /// The next line, without its newline: Line when a newline ended it, Last
    /// when the stream ended it, TooLong when it runs past `limit` bytes.
    Got next(std::string& line, std::size_t limit) {
        // Each turn of the loop looks for a newline in what is buffered and asks for another chunk
        // only when there is none. A file ending in a newline gives Line and then Nothing, while
        // an empty line in the middle comes back as Line with empty text.
        line.clear();
        for (;;) {
            const std::size_t nl = buffer_.find('\n', pos_);
            const std::size_t end = nl == std::string::npos ? buffer_.size() : nl;
            // Tested before the newline is acted on and again after each chunk, so a line without
            // an end is given up once the unread bytes pass the limit. A line of exactly `limit`
            // bytes still passes. Nothing is consumed on TooLong, so calling again would meet the
            // same line.
            if (end - pos_ > limit) return Got::TooLong;
            if (nl != std::string::npos) {
                line.assign(buffer_, pos_, nl - pos_);
                pos_ = nl + 1;
                return Got::Line;
            }
            if (!fill()) {
                if (pos_ == buffer_.size()) return Got::Nothing;
                line.assign(buffer_, pos_, std::string::npos);
                pos_ = buffer_.size();
                return Got::Last;
            }
        }
    }

private:
    // Drops the bytes already handed out, then appends one chunk; returns false when no byte was
    // added. Because the buffer is shifted, `pos_` goes back to 0 and offsets taken before the
    // call no longer hold, which is why next() searches afresh.
    bool fill() {
        buffer_.erase(0, pos_);
        pos_ = 0;
        if (!in_) return false;
        const std::size_t had = buffer_.size();
        buffer_.resize(had + kChunk);
        in_.read(buffer_.data() + had, static_cast<std::streamsize>(kChunk));
        // A short read near the end fills only part of the chunk, so the buffer is trimmed to what
        // arrived; otherwise padding zeros would be read as text. That short read also sets the
        // stream's fail state, which makes the next call return at once.
        buffer_.resize(had + static_cast<std::size_t>(in_.gcount()));
        return buffer_.size() > had;
    }

    static constexpr std::size_t kChunk = std::size_t{1} << 16;
    std::istream& in_;
    std::string buffer_;
    // Everything from here to the end of `buffer_` is read from the stream but not yet returned.
    std::size_t pos_ = 0;
};

/// One line's object, read key by key; every problem is "FILE:LINE: ...".
class Fields {
public:
    // Only a reference to the object is kept, so the json must outlive this reader and any string
    // reference that text() returns.
    Fields(const json& object, std::string where) : j_(object), where_(std::move(where)) {}

    // Never returns, which lets the getters use a value straight after their check without an else
    // branch.
    [[noreturn]] void fail(const std::string& message) const { throw RecordingError(where_ + ": " + message); }

    bool has(const char* key) const { return j_.contains(key); }

    /// Every key of the line is one of `known`.
    void onlyKeys(std::initializer_list<const char*> known, const char* what) const {
        // Called per line kind, so a key that is valid on one kind of line is still refused on
        // another, such as "down" on an axis line.
        for (const auto& item : j_.items())
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; }))
                fail("unknown key " + quoteText(item.key()) + " in " + what);
    }

    const json& at(const char* key, const char* what) const {
        auto it = j_.find(key);
        if (it == j_.end()) fail(std::string(what) + " needs \"" + key + "\"");
        return *it;
    }

    [[noreturn]] void expected(const char* key, const std::string& what, const json& got) const {
        fail(std::string(key) + ": expected " + what + ", got " + describeJson(got));
    }

    uint64_t whole(const char* key, uint64_t lo, uint64_t hi, const char* what, const char* line) const {
        const json& v = at(key, line);
        // A whole number as written: 3.0 or 1e3 is not one, whatever its value.
        std::optional<uint64_t> n;
        // The unsigned case is asked first because nlohmann's is_number_integer is true for both
        // kinds, and an unsigned value above INT64_MAX would turn negative if read as int64_t. A
        // negative number leaves `n` empty and fails the range test below.
        if (v.is_number_unsigned())
            n = v.get<uint64_t>();
        else if (v.is_number_integer() && v.get<int64_t>() >= 0)
            n = static_cast<uint64_t>(v.get<int64_t>());
        if (!n || *n < lo || *n > hi)
            expected(key, std::string(what) + " from " + std::to_string(lo) + " to " + std::to_string(hi), v);
        return *n;
    }

    double number(const char* key, double lo, double hi, const std::string& what, const char* line) const {
        const json& v = at(key, line);
        // Written as a negated "within range" so that a NaN, for which every comparison is false,
        // is refused too.
        if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi)) expected(key, what, v);
        return v.get<double>();
    }

    /// A number a float holds.
    float real(const json& v, const char* key) const {
        // The range is checked on the double, before narrowing: 1e39 is a fine double but has no
        // finite float. Values in range may still lose precision in the cast.
        if (!v.is_number() || !(std::abs(v.get<double>()) <= static_cast<double>(FLT_MAX)))
            expected(key, "a number within the range of a float", v);
        return static_cast<float>(v.get<double>());
    }

    Vec3 reals(const char* key, std::size_t n, const char* line) const {
        const json& v = at(key, line);
        if (!v.is_array() || v.size() != n)
            expected(key, n == 2 ? "two numbers [x, y]" : "three numbers [x, y, z]", v);
        Vec3 out{0};
        // With two numbers, the third component keeps its initial value.
        for (std::size_t i = 0; i < n; ++i) out[static_cast<int>(i)] = real(v[i], key);
        return out;
    }

    const std::string& text(const char* key, const char* what, const char* line) const {
        const json& v = at(key, line);
        if (!v.is_string()) expected(key, what, v);
        return v.get_ref<const std::string&>();
    }

    bool flag(const char* key, const char* line) const {
        const json& v = at(key, line);
        if (!v.is_boolean()) expected(key, "true or false", v);
        return v.get<bool>();
    }

    uint32_t hash(const char* key, const char* line) const {
        const json& v = at(key, line);
        // Uppercase digits are refused, so each hash has a single spelling, the one hashText
        // writes. Eight hex digits reach at most ffffffff, so the stoul below can neither throw
        // nor exceed 32 bits.
        const bool hex = v.is_string() && v.get_ref<const std::string&>().size() == 8 &&
                         std::all_of(v.get_ref<const std::string&>().begin(), v.get_ref<const std::string&>().end(),
                                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
        if (!hex) expected(key, "a state hash of eight hex digits", v);
        return static_cast<uint32_t>(std::stoul(v.get<std::string>(), nullptr, 16));
    }

private:
    const json& j_;
    std::string where_;
};

/// The JSON object of one line, or a message in the reader's words.
json lineObject(const std::string& text, const std::string& where) {
    json j;
    try {
        j = readJson(text, where);
    } catch (const JsonError& e) {
        std::string what = e.what();
        // Each line is a document of its own: its line number is the file's.
        if (const std::string own = where + ": line 1, column "; what.rfind(own, 0) == 0)
            what = where + ": not JSON: column " + what.substr(own.size());
        throw RecordingError(what);
    }
    if (!j.is_object()) throw RecordingError(where + ": expected a JSON object, got " + describeJson(j));
    return j;
}

// Each entry goes through a chain of cases: the first three accept a type with a fitting value,
// the fourth reports a known type with a wrong value, and the last an unknown type. A whole number
// is accepted for a float, but 3.0 is not accepted for an int.
std::vector<PrefEntry> readSave(const Fields& head) {
    const json& save = head.at("save", "the header");
    if (!save.is_array()) head.expected("save", "an array of [TYPE, KEY, VALUE]", save);
    std::vector<PrefEntry> out;
    for (std::size_t i = 0; i < save.size(); ++i) {
        const json& e = save[i];
        const std::string at = "save/" + std::to_string(i);
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string())
            head.fail(at + ": expected [TYPE, KEY, VALUE], got " + describeJson(e));
        const std::string& type = e[0].get_ref<const std::string&>();
        const std::string& key = e[1].get_ref<const std::string&>();
        const json& v = e[2];
        // The 0 is only a placeholder: each branch below either sets the value or throws.
        PrefEntry entry{key, 0};
        // Unsigned values are compared as uint64_t first, since 18446744073709551615 read as
        // int64_t would be -1 and slip through the range. So 2147483647 and -2147483648 pass, and
        // 2147483648 does not.
        if (type == "int" && v.is_number_integer() &&
            (v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                    : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX))
            entry.value = static_cast<int32_t>(v.get<int64_t>());
        else if (type == "float" && v.is_number() && std::abs(v.get<double>()) <= static_cast<double>(FLT_MAX))
            entry.value = static_cast<float>(v.get<double>());
        else if (type == "string" && v.is_string())
            entry.value = v.get<std::string>();
        else if (type == "int" || type == "float" || type == "string")
            head.fail(at + ": expected " +
                      (type == "int" ? std::string("a 32-bit integer") : type == "float" ? "a finite 32-bit float" : "a string") +
                      " for " + quoteText(key) + ", got " + describeJson(v));
        else
            head.fail(at + ": expected the type int, float or string, got " + describeJson(e[0]));
        out.push_back(std::move(entry));
    }
    // One value a key, as every store holds them.
    std::vector<std::string_view> sorted;
    // The views point into the keys held by `out`, so they are made only once it has stopped
    // growing. Types play no part: an int and a string under the same key count as a duplicate.
    for (const PrefEntry& e : out) sorted.push_back(e.key);
    std::sort(sorted.begin(), sorted.end());
    if (auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end())
        head.fail("save: the key " + quoteText(*twice) + " is there twice");
    return out;
}

/// The first line: what the run started from.
void readHeader(const std::string& text, const std::string& file, Recording& out) {
    json j;
    try {
        j = readJson(text, file + ":1");
    } catch (const ContentError&) {
        throw RecordingError(file + " is not a recording (its first line is not JSON)");
    }
    // A "format" of another type compares unequal to the text, so it ends in the same message as a
    // missing one.
    if (!j.is_object() || !j.contains("format") || j["format"] != kRecordingFormat)
        throw RecordingError(file + " is not a recording");
    const Fields head(j, file + ":1");
    // The version is judged before onlyKeys runs, so a newer header with keys unknown here is
    // reported as newer, not as malformed.
    const json& version = head.at("version", "the header");
    // Any whole number past ours is a newer format, however large.
    if (version.is_number_unsigned() && version.get<uint64_t>() > static_cast<uint64_t>(kRecordingVersion))
        throw RecordingError(file + ": the recording's format version " + version.dump() +
                             " is newer than this build reads (" + std::to_string(kRecordingVersion) + ")");
    out.version = static_cast<int>(head.whole("version", 1, kRecordingVersion, "a format version", "the header"));
    head.onlyKeys({"format", "version", "content", "seed", "frameTime", "clock", "save"}, "the header");
    out.start.content = head.text("content", "the content's hash", "the header");
    out.start.seed = static_cast<uint32_t>(head.whole("seed", 0, UINT32_MAX, "a seed", "the header"));
    out.start.frameTime = head.number("frameTime", kShortestFrame, kLongestFrame,
                                      "a frame time from 0.0001 to 1 s", "the header");
    out.start.clock = head.text("clock", "a clock \"YYYY-MM-DD HH:MM:SS\"", "the header");
    std::tm tm;
    // Only whether the text parses matters here; the parsed `tm` is dropped and the start keeps
    // the clock as text.
    if (!readClock(out.start.clock, tm)) head.expected("clock", "a clock \"YYYY-MM-DD HH:MM:SS\"", j["clock"]);
    out.start.save = readSave(head);
}

/// Reads lines after the header into `out`, keeping their rules.
class Body {
public:
    // Takes the frame time from the header at construction, so `out` must already have been
    // through readHeader. `out` and `file` are held by reference and must outlive this object.
    Body(Recording& out, const std::string& file) : out_(out), file_(file), frameTime_(out.start.frameTime) {}

    /// One whole line. Returns false when it was the end line.
    bool line(const std::string& text, uint64_t lineNo) {
        // The text is parsed before anything in `out_` is touched, so a line that is not JSON
        // leaves the recording as it was. readRecording relies on this when it keeps the lines
        // ahead of a cut.
        const std::string where = file_ + ":" + std::to_string(lineNo);
        const json j = lineObject(text, where);
        const Fields f(j, where);
        // "end" and "second" decide the kind of line before the inputs are tried. A line that
        // mixes one of them with an input key is then refused by that kind's onlyKeys.
        if (f.has("end")) {
            readEnd(f);
            return false;
        }
        if (f.has("second"))
            readSecond(f);
        else
            readInput(f, j);
        return true;
    }

    /// After the last line: the real time the frames take, within a day.
    void finish(const std::string& where) {
        // The time before the frame after the last is the time through the end of the last one.
        // This has to wait for the final line, since both the last frame and the frame times are
        // settled only then.
        const double total = timeBefore(out_.lastFrame() + 1);
        if (total > kLongestRecording)
            throw RecordingError(where + ": the recording runs past a day of play (" +
                                 std::to_string(static_cast<long long>(total)) + " s)");
        out_.realSeconds = total;
    }

private:
    /// Real time before frame `frame` runs, at the frame times read so far.
    double timeBefore(uint64_t frame) const {
        // Starting at 1/60 s, frame 61 has 60 frames before it, so 1 s. If a dt of 0.05 then
        // begins at frame 61, frame 81 gives 1 + 20 * 0.05 = 2 s. The min stops the unsigned
        // subtraction from wrapping when a second's line names a frame before the latest dt.
        return timeAt_ + static_cast<double>(frame - std::min(frame, frameAt_)) * frameTime_;
    }

    // Two bounds apply: the fixed one caps the number itself, the second uses the frame times read
    // so far and is usually much tighter. At 1 s a frame, frame 86402 has 86401 s before it and
    // passes, while 86403 is refused.
    uint64_t frame(const Fields& f, const char* line) const {
        const uint64_t n = f.whole("frame", 1, kLastFrame, "a frame number", line);
        if (timeBefore(n) > kLongestRecording)
            f.fail("frame " + std::to_string(n) + " lies past a day of play at the recorded frame times");
        return n;
    }

    void readEnd(const Fields& f) {
        // The key list depends on the header's version: "lines" is required from version 2 on and
        // is an unknown key in version 1.
        if (out_.version >= 2)
            f.onlyKeys({"end", "hash", "lines"}, "the end line");
        else
            f.onlyKeys({"end", "hash"}, "the end line");
        RecordedEnd end;
        end.frame = f.whole("end", 0, kLastFrame, "the last frame's number", "the end line");
        end.hash = f.hash("hash", "the end line");
        // Kept as written in the file; readRecording puts the digest it worked out itself in
        // `linesRead`, so the two can be compared.
        if (out_.version >= 2) end.lines = f.hash("lines", "the end line");
        const uint64_t lastInput = out_.inputs.empty() ? 0 : out_.inputs.back().frame;
        // An input read after the last frame was never applied; anything later cannot be.
        if (lastInput > end.frame + 1)
            f.fail("the recording ends at frame " + std::to_string(end.frame) + ", before its input at frame " +
                   std::to_string(lastInput));
        // Stricter than for inputs: a second's hash is taken after its frame has run, so its frame
        // can be the last one but not the one after.
        if (!out_.seconds.empty() && out_.seconds.back().frame > end.frame)
            f.fail("the recording ends at frame " + std::to_string(end.frame) + ", before its hash of second " +
                   std::to_string(out_.seconds.back().second));
        out_.end = end;
    }

    void readSecond(const Fields& f) {
        f.onlyKeys({"second", "frame", "hash"}, "a second's line");
        Checkpoint c;
        c.second = static_cast<int64_t>(f.whole("second", 1, INT64_MAX, "a second of game time", "a second's line"));
        c.frame = frame(f, "a second's line");
        c.hash = f.hash("hash", "a second's line");
        if (!out_.seconds.empty()) {
            const Checkpoint& last = out_.seconds.back();
            // Both numbers must rise strictly, but gaps are allowed: second 3 may be followed by
            // second 5 when game time jumps over one.
            if (c.second <= last.second || c.frame <= last.frame)
                f.fail("second " + std::to_string(c.second) + " at frame " + std::to_string(c.frame) +
                       " comes after second " + std::to_string(last.second) + " at frame " + std::to_string(last.frame));
        }
        out_.seconds.push_back(c);
    }

    void readInput(const Fields& f, const json& j) {
        static constexpr const char* kKinds[] = {"dt", "key", "axis", "pointer", "tilt", "touch", "click"};
        const char* kind = nullptr;
        // The whole list is walked even after a match, so a line holding two kinds is reported as
        // such and not as having an unknown key.
        for (const char* k : kKinds)
            if (j.contains(k)) {
                if (kind) f.fail(std::string("a line holds one input, not both \"") + kind + "\" and \"" + k + "\"");
                kind = k;
            }
        if (!kind) f.fail("expected an input (dt, key, axis, pointer, tilt, touch, click), a second's hash or the end");
        RecordedInput in;
        in.frame = frame(f, "an input line");
        const std::string k = kind;
        if (k == "dt") {
            f.onlyKeys({"frame", "dt"}, "a frame time's line");
            in.kind = RecordedInput::Kind::FrameTime;
            in.seconds = f.number("dt", kShortestFrame, kLongestFrame, "a frame time from 0.0001 to 1 s", "");
        } else if (k == "key") {
            f.onlyKeys({"frame", "key", "down"}, "a key's line");
            in.kind = RecordedInput::Kind::Key;
            in.name = name(f.text("key", "a key's name", "a key's line"));
            in.on = f.flag("down", "a key's line");
        } else if (k == "axis") {
            f.onlyKeys({"frame", "axis", "value"}, "an axis line");
            in.kind = RecordedInput::Kind::Axis;
            in.name = name(f.text("axis", "an axis name", "an axis line"));
            in.value.x = f.real(f.at("value", "an axis line"), "value");
        } else if (k == "pointer" || k == "tilt") {
            f.onlyKeys({"frame", kind}, k == "tilt" ? "a tilt line" : "a pointer line");
            in.kind = k == "tilt" ? RecordedInput::Kind::Tilt : RecordedInput::Kind::Pointer;
            // The empty line name is never shown, because the loop above has already found this
            // key in the object.
            in.value = f.reals(kind, k == "tilt" ? 3 : 2, "");
        } else if (k == "touch") {
            readTouch(f, in);
        } else {
            f.onlyKeys({"frame", "click"}, "a click line");
            in.kind = RecordedInput::Kind::Click;
            in.name = name(f.text("click", "a button's path", "a click line"));
        }
        addInput(f, in);
    }

    void readTouch(const Fields& f, RecordedInput& in) {
        in.kind = RecordedInput::Kind::Touch;
        const json& finger = f.at("touch", "a touch line");
        // As in readSave, the unsigned case is checked on its own: a huge unsigned number can look
        // like a small negative one when read as int64_t.
        if (!finger.is_number_integer() || finger.get<int64_t>() < INT32_MIN || finger.get<int64_t>() > INT32_MAX ||
            (finger.is_number_unsigned() && finger.get<uint64_t>() > INT32_MAX))
            f.expected("touch", "a finger's number (a 32-bit integer)", finger);
        in.finger = static_cast<int32_t>(finger.get<int64_t>());
        if (f.has("up")) {
            f.onlyKeys({"frame", "touch", "up"}, "a finger's lift");
            // Lifting is written as "up": true only; false is refused and not taken as a finger
            // that stays down.
            if (!f.flag("up", "a finger's lift")) f.expected("up", "true (a finger's lift)", f.at("up", ""));
            in.on = true;
        } else {
            f.onlyKeys({"frame", "touch", "at"}, "a touch line");
            in.value = f.reals("at", 2, "a touch line");
        }
    }

    void addInput(const Fields& f, RecordedInput& in) {
        // Equal frames are allowed, since several inputs can arrive before the same frame; they
        // keep their order in the file.
        if (!out_.inputs.empty() && in.frame < out_.inputs.back().frame)
            f.fail("frame " + std::to_string(in.frame) + " comes after frame " + std::to_string(out_.inputs.back().frame));
        if (in.kind == RecordedInput::Kind::FrameTime) {
            // The time up to this frame has to be worked out while the old frame time and start
            // are still in place, so these three lines must keep their order. A second dt for the
            // same frame adds no time and simply replaces the first.
            timeAt_ = timeBefore(in.frame);
            frameAt_ = in.frame;
            frameTime_ = in.seconds;
        }
        out_.inputs.push_back(in);
    }

    uint32_t name(const std::string& text) {
        // The new index is the table's size before the push, so `names_` and `out_.names` must
        // grow together. Keys, axes and click paths share the table: the same text gives the same
        // index whatever kind of input uses it.
        auto [it, added] = names_.try_emplace(text, static_cast<uint32_t>(out_.names.size()));
        if (added) out_.names.push_back(text);
        return it->second;
    }

    Recording& out_;
    const std::string& file_;
    std::unordered_map<std::string, uint32_t> names_;
    // The frame time from frame `frameAt_` on, and the real time before that frame.
    double frameTime_;
    // Frames count from 1, so the header's frame time applies from frame 1 with no time before it.
    uint64_t frameAt_ = 1;
    double timeAt_ = 0;
};

}  // namespace

Recording readRecording(std::istream& in, const std::string& file) {
    Recording out;
    LineReader reader(in);
    std::string text;
    switch (reader.next(text, kLongestHeader)) {
        case LineReader::Got::Nothing: throw RecordingError(file + " is empty");
        case LineReader::Got::TooLong:
            throw RecordingError(file + " is not a recording (its first line runs past " +
                                 std::to_string(kLongestHeader >> 20) + " MiB)");
        // A header that the stream ends without a newline is still read; the loop below then finds
        // nothing more and the recording is marked as cut at its end.
        default: break;
    }
    readHeader(text, file, out);
    LineDigest digest;
    digest.add(text);
    Body body(out, file);
    uint64_t lineNo = 1;
    for (;;) {
        const LineReader::Got got = reader.next(text, kLongestLine);
        if (got == LineReader::Got::Nothing) break;
        ++lineNo;
        const std::string where = file + ":" + std::to_string(lineNo);
        if (got == LineReader::Got::TooLong)
            throw RecordingError(where + ": the line runs past " + std::to_string(kLongestLine >> 20) + " MiB");
        if (lineNo > kMostLines)
            throw RecordingError(where + ": a recording holds at most " + std::to_string(kMostLines) + " lines");
        bool more = true;
        try {
            more = body.line(text, lineNo);
        } catch (const RecordingError&) {
            // A run that died while writing leaves its last line cut: that one is
            // no fault of the file. Whole lines must keep every rule.
            std::string after;
            // A failed line is a candidate for a cut only when nothing follows it, with or without
            // its newline. The look ahead reads into `after` because `text` is still needed for
            // the test below.
            if (got != LineReader::Got::Last && reader.next(after, kLongestLine) != LineReader::Got::Nothing) throw;
            try {
                // Parsing again tells the two cases apart: text that is not JSON was cut off, and
                // the lines before it are kept. A last line that is sound JSON but breaks a rule,
                // such as an unknown key, is still refused by the throw below.
                readJson(text, where);
            } catch (const ContentError&) {
                out.cutAt = "line " + std::to_string(lineNo);
                break;
            }
            throw;
        }
        if (!more) {
            // Taken before the end line could be added, since that line cannot hold a digest of
            // itself. A recording that was cut never gets here and keeps 0.
            out.linesRead = digest.value();
            if (reader.next(text, kLongestLine) != LineReader::Got::Nothing)
                throw RecordingError(file + ":" + std::to_string(lineNo + 1) + ": a line after the end line");
            break;
        }
        // Reached only by lines that were accepted and are not the end line.
        digest.add(text);
    }
    // Covers a file that stops cleanly between two lines; a cut inside a line has already set its
    // own text.
    if (!out.end && out.cutAt.empty()) out.cutAt = "its end (no end line)";
    body.finish(file + ":" + std::to_string(lineNo));
    return out;
}

Recording readRecording(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk; newline translation on Windows would change
    // what the digest is taken over.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError("cannot read the recording " + file.string());
    return readRecording(in, file.string());
}

}  // namespace zandori::app
