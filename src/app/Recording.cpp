/*
 * Writes a run to a JSON-lines file and plays such a file back into a fresh world. Recorder hooks
 * the world's input and frame observers, and its Impl turns what they report into lines tagged
 * with a frame number. replay loads the whole file first, compares content hashes, rebuilds the
 * starting world from the header, then feeds the events in before each frame and compares state
 * hashes after it. Both sides share stateHash, so changing what it covers, or in which order,
 * makes existing recordings appear to part.
 */
#include "app/Recording.hpp"

#include "app/ClockText.hpp"
#include "app/PlayProgress.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Physics.hpp"
#include "engine/SceneDataError.hpp"
#include "engine/World.hpp"
#include "engine/content/JsonContent.hpp"
#include "engine/content/JsonText.hpp"
#include "engine/prefs/MemoryPreferencesStore.hpp"
#include "engine/ui/Button.hpp"
#include "game/GameTypes.hpp"
#include "view/View.hpp"

namespace zandori::app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFormat = "zandori-recording";

/// A running CRC-32 over the bytes of plain values.
class Hasher {
public:
    // The sum continues from the previous call, so it depends on the bytes and their order but not
    // on how they are split into calls; contentHash relies on that when it reads in chunks.
    void bytes(const void* p, size_t n) {
        crc_ = crc32(crc_, static_cast<const Bytef*>(p), static_cast<uInt>(n));
    }
    // The length goes in first, so neighbouring texts cannot run together: "ab", "c" and "a", "bc"
    // hold the same letters but hash differently.
    void text(std::string_view s) {
        u32(static_cast<uint32_t>(s.size()));
        bytes(s.data(), s.size());
    }
    void u32(uint32_t v) { bytes(&v, sizeof v); }
    // Hashes the exact bits without any tolerance, so the smallest rounding difference between two
    // runs shows up.
    void f32(float v) {
        if (v == 0) v = 0;  // -0 and 0 are the same state
        bytes(&v, sizeof v);
    }
    void vec(Vec3 v) { f32(v.x), f32(v.y), f32(v.z); }
    uint32_t value() const { return static_cast<uint32_t>(crc_); }

private:
    uLong crc_ = crc32(0, nullptr, 0);
};

// Each entry becomes a [type, key, value] triple. readSave chooses the alternative by the type
// name, not by how the number is spelled, so the two must agree on the names.
json saveJson(const std::vector<PrefEntry>& entries) {
    json out = json::array();
    for (const PrefEntry& e : entries) {
        json v;
        switch (e.type()) {
            case PrefType::Int: v = std::get<0>(e.value); break;
            case PrefType::Float: v = std::get<1>(e.value); break;
            case PrefType::String: v = std::get<2>(e.value); break;
        }
        out.push_back(json::array({std::string(typeName(e.type())), e.key, v}));
    }
    return out;
}

// Stops at the first malformed entry. Those before it are already in `out` by then, so a caller
// must discard `out` on false. A float may be written as a whole number (1), but an int given as
// 1.5 is refused.
bool readSave(const json& j, std::vector<PrefEntry>& out) {
    if (!j.is_array()) return false;
    for (const json& e : j) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) return false;
        const std::string type = e[0].get<std::string>();
        PrefEntry entry{e[1].get<std::string>(), 0};
        if (type == "int" && e[2].is_number_integer())
            entry.value = e[2].get<int32_t>();
        else if (type == "float" && e[2].is_number())
            entry.value = e[2].get<float>();
        else if (type == "string" && e[2].is_string())
            entry.value = e[2].get<std::string>();
        else
            return false;
        out.push_back(std::move(entry));
    }
    return true;
}

}  // namespace

// The objects go in as the world orders them, so the same objects in another order give another
// hash. Velocities are added just for objects that have a Rigidbody.
uint32_t stateHash(World& world) {
    Hasher h;
    h.text(world.activeSceneName());
    for (GameObject* o : world.ordered()) {
        if (o->destroyed() || o->isTemplate()) continue;
        h.text(o->name());
        h.u32(o->activeInHierarchy() ? 1 : 0);
        Vec3 p;
        Quat q;
        o->transform().worldPose(&p, &q, nullptr);
        h.vec(p);
        h.f32(q.w), h.f32(q.x), h.f32(q.y), h.f32(q.z);
        if (const auto* rb = o->GetComponent<Rigidbody>()) {
            h.vec(rb->velocity);
            h.vec(rb->angularVelocity);
        }
    }
    // In key order, as every store lists them: the order keys were written in is no state.
    for (const PrefEntry& e : world.prefs().entries()) {
        h.text(e.key);
        h.u32(static_cast<uint32_t>(e.type()));
        switch (e.type()) {
            case PrefType::Int: h.u32(static_cast<uint32_t>(std::get<0>(e.value))); break;
            case PrefType::Float: h.f32(std::get<1>(e.value)); break;
            case PrefType::String: h.text(std::get<2>(e.value)); break;
        }
    }
    return h.value();
}

// Padded to eight digits, so 0x1a2b becomes "00001a2b". Hashes are stored and compared as text,
// which makes the padding part of the recording's format.
std::string hashText(uint32_t hash) {
    std::ostringstream o;
    o << std::hex << std::setw(8) << std::setfill('0') << hash;
    return o.str();
}

// The result is the checksum and the total byte count joined by a dash, as in "00001a2b-5120" for
// 5120 bytes.
std::string contentHash(const fs::path& content) {
    // What the game reads: other files beside the content (a recording kept
    // there, notes) are not part of it.
    std::vector<fs::path> files;
    // With an error code passed in, the directory calls report failure through it and do not
    // throw; a folder that does not exist is passed over.
    std::error_code ec;
    for (const char* sub : {"scenes", "prefabs", "resources"}) {
        if (!fs::is_directory(content / sub, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(content / sub, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), content, ec));
    }
    // Directory iteration has no specified order, so without the sort the same content could hash
    // differently on two machines. The generic path form below serves the same end: it uses
    // forward slashes everywhere.
    std::sort(files.begin(), files.end());
    Hasher h;
    uint64_t total = 0;
    std::vector<char> buf(1 << 16);
    for (const fs::path& rel : files) {
        h.text(rel.generic_string());
        std::ifstream in(content / rel, std::ios::binary);
        // The last read comes up short and fails the stream, but gcount still tells how much
        // arrived, so the tail is hashed before the loop ends. A file of 100000 bytes goes in as
        // 65536 and then 34464.
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            const auto n = static_cast<size_t>(in.gcount());
            h.bytes(buf.data(), n);
            total += n;
        }
    }
    return hashText(h.value()) + "-" + std::to_string(total);
}

// ---- recording ------------------------------------------------------------------

struct Recorder::Impl {
    World& world;
    std::ofstream out;
    // Differs from any frame time of zero or more, so the first frame writes its "dt" line.
    double lastFrameTime = -1;
    // The next whole second of game time that is due a hash line.
    int64_t nextSecond = 1;
    bool finished = false;

    Impl(World& w, const fs::path& file) : world(w), out(file, std::ios::binary | std::ios::trunc) {}

    // Input arrives between frames and belongs to the one that has not run yet: after frame 41 it
    // is tagged 42, and replay applies it just before running frame 42.
    uint64_t upcomingFrame() const { return world.clocks().frameCount + 1; }

    void line(const json& j) {
        out << j.dump() << '\n';
        // Every line reaches the file at once: a run that dies keeps what it did.
        out.flush();
    }

    // The field name is what tells apply which input call to make, so a new kind of event needs a
    // case here and a branch there. A lifted finger writes "up" and no position; a finger that is
    // down writes "at".
    void onInput(const InputEvent& e) {
        json j = {{"frame", upcomingFrame()}};
        switch (e.kind) {
            case InputEvent::Kind::KeyDown: j["key"] = e.name, j["down"] = true; break;
            case InputEvent::Kind::KeyUp: j["key"] = e.name, j["down"] = false; break;
            case InputEvent::Kind::Axis: j["axis"] = e.name, j["value"] = e.value.x; break;
            case InputEvent::Kind::Pointer: j["pointer"] = {e.value.x, e.value.y}; break;
            case InputEvent::Kind::Click: j["click"] = e.name; break;
            case InputEvent::Kind::Tilt: j["tilt"] = {e.tilt.x, e.tilt.y, e.tilt.z}; break;
            case InputEvent::Kind::Touch:
                j["touch"] = e.finger;
                if (e.lifted)
                    j["up"] = true;
                else
                    j["at"] = {e.value.x, e.value.y};
                break;
        }
        line(j);
    }

    void onFrame(bool ended, double realSeconds) {
        if (!ended) {
            // The frame time is written just when it changes, so a steady run has one such line
            // and not one per frame. Replay keeps the last value in force until the next line.
            if (realSeconds != lastFrameTime) {
                line({{"frame", upcomingFrame()}, {"dt", realSeconds}});
                lastFrameTime = realSeconds;
            }
            return;
        }
        // The small slack is for rounding: sixty steps of 1/60 may add up to a hair less than 1,
        // and the hash would then come a frame late.
        if (world.clocks().gameTime + 1e-9 >= static_cast<double>(nextSecond)) {
            line({{"second", nextSecond}, {"frame", world.clocks().frameCount}, {"hash", hashText(stateHash(world))}});
            // Continues after the second actually reached, so a long frame writes one line and not
            // several. If game time jumps from 1.9 to 4.2, second 2 is written and the next one
            // due is 5.
            nextSecond = static_cast<int64_t>(std::floor(world.clocks().gameTime + 1e-9)) + 1;
        }
    }
};

Recorder::Recorder(World& world, const fs::path& file, const RunStart& start)
    : impl_(std::make_unique<Impl>(world, file)) {
    if (!impl_->out) throw std::runtime_error("cannot write the recording " + file.string());
    // The header has to be the first line, because load reads it from there. The observers are
    // therefore set after it, so no event can get ahead of it.
    impl_->line({{"format", kFormat},
                 {"version", kRecordingVersion},
                 {"content", start.content},
                 {"seed", start.seed},
                 {"frameTime", start.frameTime},
                 {"clock", start.clock},
                 {"save", saveJson(start.save)}});
    // Both observers hold a plain pointer to the Impl, which keeps its address on the heap. The
    // destructor takes them out again before the Impl is freed, and since it does so through the
    // world, the world must outlive the Recorder.
    world.input().setObserver([impl = impl_.get()](const InputEvent& e) { impl->onInput(e); });
    world.setFrameObserver([impl = impl_.get()](bool ended, double dt) { impl->onFrame(ended, dt); });
}

Recorder::~Recorder() {
    impl_->world.input().setObserver({});
    impl_->world.setFrameObserver({});
}

bool Recorder::finish(std::string& error) {
    // The end line is written once, however often this is called. Stream errors stick, so the test
    // below also catches a failure in any earlier line, and a second call reports it again.
    if (!impl_->finished) {
        impl_->finished = true;
        impl_->line({{"end", impl_->world.clocks().frameCount}, {"hash", hashText(stateHash(impl_->world))}});
    }
    if (!impl_->out) {
        error = "the recording could not be written completely";
        return false;
    }
    return true;
}

// ---- replaying ------------------------------------------------------------------

namespace {

// One line of the file, kept whole for apply, with its frame number pulled out for scheduling.
struct Event {
    uint64_t frame = 0;
    json value;
};

// After a successful load either `end` is set or `truncated` is true, never both.
struct Loaded {
    RunStart start;
    std::vector<Event> events;  // input and frame times, in file order
    std::vector<std::pair<uint64_t, std::pair<int64_t, std::string>>> seconds;  // frame -> (second, hash)
    std::optional<std::pair<uint64_t, std::string>> end;                      // frame, hash
    bool truncated = false;
    std::string truncatedAt;
};

/// Reads the file; throws std::runtime_error with the reason it cannot be replayed.
Loaded load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the recording " + file.string());
    Loaded out;
    std::string text;
    if (!std::getline(in, text)) throw std::runtime_error(file.string() + " is empty");
    json head;
    try {
        head = readJson(text, file.string() + ":1");
    } catch (const ContentError&) {
        throw std::runtime_error(file.string() + " is not a recording (its first line is not JSON)");
    }
    if (!head.is_object() || head.value("format", "") != kFormat)
        throw std::runtime_error(file.string() + " is not a recording");
    const json version = head.value("version", json());
    if (!version.is_number_integer()) throw std::runtime_error(file.string() + ": the recording has no format version");
    if (version.get<int64_t>() > kRecordingVersion)
        throw std::runtime_error(file.string() + ": the recording's format version " + version.dump() +
                                 " is newer than this build reads (" + std::to_string(kRecordingVersion) + ")");
    // A missing field and one of the wrong type both throw json::exception, so they share one
    // message. The save is treated differently: without one the run starts from an empty store.
    try {
        out.start.content = head.at("content").get<std::string>();
        out.start.seed = head.at("seed").get<uint32_t>();
        out.start.frameTime = head.at("frameTime").get<double>();
        out.start.clock = head.at("clock").get<std::string>();
    } catch (const json::exception&) {
        throw std::runtime_error(file.string() + ": the recording's header is incomplete");
    }
    if (!readSave(head.value("save", json::array()), out.start.save))
        throw std::runtime_error(file.string() + ": the recording's starting save is malformed");
    int lineNo = 1;
    while (std::getline(in, text)) {
        ++lineNo;
        json j;
        try {
            j = readJson(text, file.string() + ":" + std::to_string(lineNo));
        } catch (const ContentError&) {
            // Null stands in for a line that does not parse, so it takes the same path as valid
            // JSON that is not an object.
            j = json();
        }
        if (!j.is_object()) {
            // Only the last line can be cut off by a run that died; anything
            // after it would be a damaged file, and is not trusted either.
            out.truncated = true;
            out.truncatedAt = "line " + std::to_string(lineNo);
            break;
        }
        // Reading stops at the end line, and whatever follows it is ignored.
        if (j.contains("end")) {
            out.end = {j["end"].get<uint64_t>(), j.value("hash", "")};
            break;
        }
        // Has to come before the test for "frame": hash lines carry a frame as well and would
        // otherwise be queued as events.
        if (j.contains("second")) {
            out.seconds.push_back({j.value("frame", uint64_t{0}), {j["second"].get<int64_t>(), j.value("hash", "")}});
            continue;
        }
        if (!j.contains("frame") || !j["frame"].is_number_unsigned()) {
            out.truncated = true;
            out.truncatedAt = "line " + std::to_string(lineNo);
            break;
        }
        // Braced initializers are evaluated left to right, so the frame is read before the object
        // is moved away.
        out.events.push_back({j["frame"].get<uint64_t>(), std::move(j)});
    }
    // Each line read was whole, but the run stopped before it wrote its end line.
    if (!out.end && !out.truncated) {
        out.truncated = true;
        out.truncatedAt = "its end (no end line)";
    }
    return out;
}

/// Does what the platform did before a frame.
void apply(World& world, const json& e, std::ostream& err) {
    // Each event carries one of the fields tested here; a line with none of them changes nothing.
    if (e.contains("dt")) {
        world.setRealFrameTime(e["dt"].get<double>());
    } else if (e.contains("key")) {
        const std::string key = e["key"].get<std::string>();
        if (e.value("down", false))
            world.input().pressKey(key);
        else
            world.input().releaseKey(key);
    } else if (e.contains("axis")) {
        world.input().setAxis(e["axis"].get<std::string>(), e["value"].get<float>());
    } else if (e.contains("pointer")) {
        world.input().setPointer(Vec2{e["pointer"][0].get<float>(), e["pointer"][1].get<float>()});
    } else if (e.contains("tilt")) {
        world.input().setAcceleration(Vec3{e["tilt"][0].get<float>(), e["tilt"][1].get<float>(), e["tilt"][2].get<float>()});
    } else if (e.contains("touch")) {
        const json& finger = e["touch"];
        const json at = e.value("at", json());
        const bool up = e.value("up", false);
        // The range is checked in 64 bits before the finger is narrowed to int, and the type is
        // checked before either, so get is not called on something other than an integer. A
        // position is required just for a finger that is not lifted.
        if (!finger.is_number_integer() || finger.get<int64_t>() < INT32_MIN || finger.get<int64_t>() > INT32_MAX ||
            (!up && !(at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number()))) {
            err << "zandori: replay: a touch the recording does not spell out is left out: " << e.dump() << "\n";
        } else if (up) {
            world.input().releaseTouch(static_cast<int>(finger.get<int64_t>()));
        } else {
            world.input().setTouch(static_cast<int>(finger.get<int64_t>()), Vec2{at[0].get<float>(), at[1].get<float>()});
        }
    } else if (e.contains("click")) {
        const std::string path = e["click"].get<std::string>();
        GameObject* o = world.findPath(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        // A click that finds nothing is noted and the replay goes on; if it mattered, the state
        // hashes will show where the runs parted.
        if (!b || !b->Click()) err << "zandori: replay: the click on " << path << " found no button to press\n";
    }
}

}  // namespace

int replay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    Loaded rec;
    try {
        rec = load(options.file);
    } catch (const std::exception& e) {
        err << "zandori: " << e.what() << "\n";
        return 2;
    }
    // Checked before anything is loaded: the same input on other scenes would lead to another
    // state, and comparing hashes would mean nothing.
    const std::string content = contentHash(options.content);
    if (content != rec.start.content) {
        err << "zandori: " << options.file.string() << " was recorded with other content (" << rec.start.content
            << ", here " << content << " in " << options.content.string() << ")\n";
        return 2;
    }
    game::registerGameTypes();
    std::shared_ptr<JsonContent> provider;
    try {
        provider = std::make_shared<JsonContent>(options.content);
    } catch (const std::exception& e) {
        err << "zandori: " << e.what() << "\n";
        return 2;
    }
    if (provider->buildList().empty()) {
        err << "zandori: the build list of " << options.content.string() << " is empty\n";
        return 2;
    }
    World world(World::Options{rec.start.frameTime, rec.start.seed});
    // The save, the content, the link handler and the clock are all in place before the first
    // scene loads, so code that runs during loading already meets the recorded start.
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
    // A link opened during the replay is logged and reported as opened, without launching
    // anything.
    world.device().setLinkOpener([&world](const std::string& url) {
        world.log().debug("Opened link " + url);
        return true;
    });
    std::tm clock;
    if (readClock(rec.start.clock, clock)) world.device().setLocalClock(clock, 0);
    try {
        world.loadSceneNow(provider->buildList().front());
    } catch (const std::exception& e) {
        err << "zandori: " << e.what() << "\n";
        return 1;
    }

    // Without an end line, the last frame is the later of the last event and the last hash line,
    // 118 and 120 giving 120. Taking the back of each list works because lines are written in
    // frame order.
    const uint64_t lastFrame = rec.end ? rec.end->first
                                       : std::max(rec.events.empty() ? 0 : rec.events.back().frame,
                                                  rec.seconds.empty() ? 0 : rec.seconds.back().first);
    // How much simulated time the recording holds, for the progress line.
    double total = 0, frameTime = rec.start.frameTime;
    uint64_t from = 1;
    // Adds up stretches of equal frame time. With 1/60 from the header, a "dt" of 0.05 at frame 61
    // and 100 frames in all, that is 60 / 60 = 1 s plus 40 * 0.05 = 2 s, so 3 s. Capping at
    // lastFrame + 1 leaves out events past the end and keeps the last unsigned difference from
    // wrapping.
    for (const Event& e : rec.events)
        if (e.value.contains("dt")) {
            total += static_cast<double>(std::min(e.frame, lastFrame + 1) - std::min(from, lastFrame + 1)) * frameTime;
            from = e.frame;
            frameTime = e.value["dt"].get<double>();
        }
    total += static_cast<double>(lastFrame + 1 - std::min(from, lastFrame + 1)) * frameTime;
    std::unique_ptr<view::View> window = options.window ? options.window() : nullptr;
    view::View* shown = window.get();
    PlayProgress progress(err, options.progress && !shown, total);
    // Taken after loading, so the time spent on it counts neither for the pace nor for the
    // progress line.
    const auto wallStart = std::chrono::steady_clock::now();
    const double realStart = world.clocks().realTime;
    const auto wallSeconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };

    // Both cursors only move forward, each list being walked once over the whole loop.
    size_t next = 0, nextSecond = 0;
    // The second at which the states first differed, or 0 as long as they agree; recorded seconds
    // start at 1.
    int parted = 0;
    bool stopped = false;  // the window went before the recording's end
    for (uint64_t frame = 1; frame <= lastFrame && !world.device().quitRequested(); ++frame) {
        if (shown && !shown->pump(world)) {
            stopped = true;
            break;
        }
        // Runs before the frame, matching upcomingFrame in the recorder. Events tagged after the
        // last frame are never applied, since no recorded frame saw them.
        for (; next < rec.events.size() && rec.events[next].frame <= frame; ++next)
            apply(world, rec.events[next].value, err);
        world.frame();
        if (shown) {
            shown->present(world);
            // The recorded pace: a frame is not shown before the recorded run
            // had reached it, so the replay looks as the run did.
            const double ahead = (world.clocks().realTime - realStart) - wallSeconds();
            // At 2.00 s of recorded time and 1.98 s on the wall this sleeps 0.02 s. A replay that
            // lags does not sleep and so catches up.
            if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        progress.update(world.clocks().realTime, wallSeconds());
        // Compared after the frame, as the recorder hashes when a frame has ended. Just the first
        // difference is reported, because later states usually differ as a result of it.
        for (; nextSecond < rec.seconds.size() && rec.seconds[nextSecond].first <= frame; ++nextSecond) {
            const auto& [second, hash] = rec.seconds[nextSecond].second;
            if (options.check && rec.seconds[nextSecond].first == frame && hashText(stateHash(world)) != hash &&
                !parted) {
                parted = static_cast<int>(second);
                progress.clear();
                out << "replay parted from the recording at second " << second << " (frame " << frame << ")\n";
            }
        }
    }
    progress.clear();
    const std::string finalHash = hashText(stateHash(world));
    out << "replayed " << world.clocks().frameCount << " frames, " << world.clocks().gameTime
        << " s of game time; scene " << world.activeSceneName() << "\n";
    if (rec.truncated) out << "the recording is cut short at " << rec.truncatedAt << ": replayed up to there\n";
    if (stopped) {
        // `shown` is not null here: `stopped` is set only when a window's pump returns false.
        const view::Closed why = shown->closed();
        out << "the replay stopped at frame " << world.clocks().frameCount << " of " << lastFrame << ": "
            << view::describe(why) << "\n";
        // A lost context or display is a failure even without check, whereas another reason for
        // closing gives 0 when nothing is to be compared.
        if (why == view::Closed::ContextLost || why == view::Closed::DisplayLost) return 1;
    }
    if (!options.check) return 0;
    out << "state " << finalHash << "\n";
    if (parted) return 1;
    if (stopped) {
        out << "the replay did not reach the recording's end: nothing to compare with\n";
        return 1;
    }
    // A recording that was cut short fails under check even if every hash in it matched, since its
    // final state is unknown.
    if (!rec.end) {
        out << "no recorded final state to compare with\n";
        return 1;
    }
    if (rec.end->second != finalHash) {
        out << "the final state differs from the recorded " << rec.end->second << "\n";
        return 1;
    }
    out << "the final state matches the recording\n";
    return 0;
}

}  // namespace zandori::app
