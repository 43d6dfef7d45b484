/*
 * Writes a run to a file as one JSON object a line: a header, then inputs, changes of frame time
 * and a state hash as game seconds pass, then an end line. The Recorder constructor writes the
 * header and hooks two observers into the world; their callbacks turn events into lines, and each
 * line passes through one function that both digests and writes it. finish() adds the end line and
 * reports whether the writing worked, and the destructor unhooks the observers, so the world must
 * outlive the recorder. One CRC helper serves both the world's state and the content folder.
 */
#include "app/Recording.hpp"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/Numbers.hpp"
#include "engine/Physics.hpp"
#include "engine/Quoting.hpp"
#include "engine/World.hpp"

namespace zandori::app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// A running CRC-32 over the bytes of plain values.
class Hasher {
public:
    void bytes(const void* p, size_t n) {
        crc_ = crc32(crc_, static_cast<const Bytef*>(p), static_cast<uInt>(n));
    }
    void text(std::string_view s) {
        // The length goes in first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // feed the same bytes as "a" then "bc".
        u32(static_cast<uint32_t>(s.size()));
        bytes(s.data(), s.size());
    }
    void u32(uint32_t v) { bytes(&v, sizeof v); }
    void f32(float v) {
        if (v == 0) v = 0;  // -0 and 0 are the same state
        bytes(&v, sizeof v);
    }
    void vec(Vec3 v) { f32(v.x), f32(v.y), f32(v.z); }
    uint32_t value() const { return static_cast<uint32_t>(crc_); }

private:
    // Called with a null buffer, zlib's crc32 returns the starting value for a new checksum.
    uLong crc_ = crc32(0, nullptr, 0);
};

/// The save as the header holds it. JSON has no NaN or infinity (a writer puts
/// null there, which no reader takes back), so such a float is refused here.
json saveJson(const std::vector<PrefEntry>& entries) {
    // Made an array at once, so that an empty save is written as [] and not as null.
    json out = json::array();
    for (const PrefEntry& e : entries) {
        json v;
        switch (e.type()) {
            case PrefType::Int: v = std::get<0>(e.value); break;
            case PrefType::Float:
                if (!std::isfinite(std::get<1>(e.value)))
                    throw std::runtime_error("cannot record this run: the save's float " + quoteText(e.key) + " is " +
                                             numberText(std::get<1>(e.value)) + ", not a finite number");
                v = std::get<1>(e.value);
                break;
            case PrefType::String: v = std::get<2>(e.value); break;
        }
        out.push_back(json::array({std::string(typeName(e.type())), e.key, v}));
    }
    return out;
}

}  // namespace

// The result depends on the order of the calls as well as on the values. Adding, dropping or
// moving one gives another hash for the same world, which then no longer matches hashes recorded
// earlier.
uint32_t stateHash(World& world) {
    Hasher h;
    h.text(world.activeSceneName());
    for (GameObject* o : world.ordered()) {
        if (o->destroyed() || o->isTemplate()) continue;
        h.text(o->name());
        // Inactive objects are hashed too, with a 0 here, so switching an object off changes the
        // hash even if nothing moves.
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
        // The type keeps equal bytes apart: an Int 0 and a Float 0 both feed four zero bytes after
        // the key.
        h.u32(static_cast<uint32_t>(e.type()));
        switch (e.type()) {
            case PrefType::Int: h.u32(static_cast<uint32_t>(std::get<0>(e.value))); break;
            case PrefType::Float: h.f32(std::get<1>(e.value)); break;
            case PrefType::String: h.text(std::get<2>(e.value)); break;
        }
    }
    return h.value();
}

std::string contentHash(const fs::path& content) {
    // What the game reads: other files beside the content (a recording kept
    // there, notes) are not part of it.
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* sub : {"scenes", "prefabs", "resources"}) {
        if (!fs::is_directory(content / sub, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(content / sub, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), content, ec));
    }
    // Directory iteration has no fixed order; without the sort the same content could hash
    // differently from one machine to the next.
    std::sort(files.begin(), files.end());
    Hasher h;
    uint64_t total = 0;
    std::vector<char> buf(1 << 16);
    for (const fs::path& rel : files) {
        // The path is relative and uses forward slashes, so moving the whole content folder keeps
        // the hash, while renaming a file inside it changes it.
        h.text(rel.generic_string());
        std::ifstream in(content / rel, std::ios::binary);
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            // The last read usually falls short and sets the fail bit, yet gcount() still tells
            // how much arrived. A file of 70000 bytes comes as 65536 and then 4464.
            const auto n = static_cast<size_t>(in.gcount());
            h.bytes(buf.data(), n);
            total += n;
        }
    }
    // The total counts file bytes only, not names: files of 100 and 50 bytes end the text in
    // "-150".
    return hashText(h.value()) + "-" + std::to_string(total);
}

// ---- recording ------------------------------------------------------------------

struct Recorder::Impl {
    World& world;
    std::ofstream out;
    // No real frame time is negative, so the first frame differs from this and gets its "dt" line.
    double lastFrameTime = -1;
    SecondTicker seconds;
    LineDigest digest;  // of every line written, for the end line
    bool finished = false;

    Impl(World& w, const fs::path& file) : world(w), out(file, std::ios::binary | std::ios::trunc) {}

    // Input seen between frames is stamped with the frame that will follow: after 120 counted
    // frames it is written as 121.
    uint64_t upcomingFrame() const { return world.clocks().frameCount + 1; }

    void line(const json& j) {
        // dump() without an indent escapes line breaks inside strings, so one record stays on one
        // line. The digest takes this text without the '\n' added below.
        const std::string text = j.dump();
        digest.add(text);
        out << text << '\n';
        // Every line reaches the file at once: a run that dies keeps what it did.
        out.flush();
    }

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

    // Runs at both ends of a frame. At the start it writes the frame time only when it changed:
    // 0.02, 0.02, 0.05 gives lines for frames 1 and 3 alone. At the end it may write a state hash.
    void onFrame(bool ended, double realSeconds) {
        if (!ended) {
            if (realSeconds != lastFrameTime) {
                line({{"frame", upcomingFrame()}, {"dt", realSeconds}});
                lastFrameTime = realSeconds;
            }
            return;
        }
        // Here the frame is over, so its number is frameCount itself, without the 1 that
        // upcomingFrame() adds. Hashing walks the world's objects, so it is done only when
        // passed() returns something other than 0.
        if (const int64_t second = seconds.passed(world.clocks().gameTime))
            line({{"second", second}, {"frame", world.clocks().frameCount}, {"hash", hashText(stateHash(world))}});
    }
};

namespace {

/// The header line; checked before the file is touched, so a run that cannot
/// be recorded leaves no file behind.
json headerOf(const RunStart& start) {
    json head = {{"format", kRecordingFormat},
                 {"version", kRecordingVersion},
                 {"content", start.content},
                 {"seed", start.seed},
                 {"frameTime", start.frameTime},
                 {"clock", start.clock},
                 {"save", saveJson(start.save)}};
    // The limit is on the text as written, in bytes; shifting right by 20 turns bytes into MiB for
    // the message.
    if (head.dump().size() > kLongestHeader)
        throw std::runtime_error("cannot record this run: its save is too big for a recording's header (" +
                                 std::to_string(kLongestHeader >> 20) + " MiB at most)");
    return head;
}

}  // namespace

Recorder::Recorder(World& world, const fs::path& file, const RunStart& start) {
    // Must stay ahead of the next step, since opening the file truncates whatever recording it
    // held.
    const json head = headerOf(start);
    impl_ = std::make_unique<Impl>(world, file);
    if (!impl_->out) throw std::runtime_error("cannot write the recording " + file.string());
    // Written before the observers are set, so no input can come ahead of the header. It passes
    // through line(), so the digest covers it too.
    impl_->line(head);
    // The callbacks hold the Impl's address, which stays put on the heap even if the Recorder
    // itself is moved.
    world.input().setObserver([impl = impl_.get()](const InputEvent& e) { impl->onInput(e); });
    world.setFrameObserver([impl = impl_.get()](bool ended, double dt) { impl->onFrame(ended, dt); });
}

// Both callbacks point into the Impl, which is freed right after this body, so they must be
// cleared first. No end line is written here; that takes a call to finish().
Recorder::~Recorder() {
    impl_->world.input().setObserver({});
    impl_->world.setFrameObserver({});
}

// May be called again: the end line is written once, and later calls only report the stream's
// state.
bool Recorder::finish(std::string& error) {
    if (!impl_->finished) {
        impl_->finished = true;
        World& world = impl_->world;
        // Taken before the end line is built, because line() adds its text to the digest; the
        // value therefore covers the lines before the end line and not that line itself.
        const std::string lines = hashText(impl_->digest.value());
        impl_->line({{"end", world.clocks().frameCount}, {"hash", hashText(stateHash(world))}, {"lines", lines}});
    }
    // A stream's failure state stays set, so a write that failed on an earlier line is still seen
    // here.
    if (!impl_->out) {
        error = "the recording could not be written completely";
        return false;
    }
    return true;
}

}  // namespace zandori::app
