// Feeds bytes to the recording reader: whatever the file, it is read into a
// recording that keeps the format's rules or refused with a RecordingError;
// anything else (a crash, a sanitizer report, another exception) is a bug. A
// short recording that reads is also replayed, on a small scene of its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Recording.hpp"

namespace {

namespace fs = std::filesystem;
using zandori::app::Recording;

/// A content folder with a button, a panel it opens and a body that falls.
const fs::path& folder() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("zandori-fuzz-recording-" + std::to_string(::getpid()));
        for (const char* sub : {"scenes", "prefabs", "resources"}) fs::create_directories(d / sub);
        std::ofstream(d / "scenes" / "Start.json") << R"({"objects": [
            {"name": "Panel", "active": false},
            {"name": "Go", "components": [{"type": "Button", "onClick": [{"target": "Panel", "arg": true}]}]},
            {"name": "Box", "position": [0, 5, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]}]})";
        std::ofstream(d / "scenes" / "build.json") << R"(["Start"])";
        return d;
    }();
    static const struct Remove {
        ~Remove() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } remove;
    return dir;
}

/// What every recording that reads holds to.
void checkRules(const Recording& r) {
    uint64_t last = 0;
    for (const auto& in : r.inputs) {
        if (in.frame < 1 || in.frame < last) __builtin_trap();
        using Kind = zandori::app::RecordedInput::Kind;
        const bool named = in.kind == Kind::Key || in.kind == Kind::Axis || in.kind == Kind::Click;
        if (named && in.name >= r.names.size()) __builtin_trap();
        last = in.frame;
    }
    for (size_t i = 1; i < r.seconds.size(); ++i)
        if (r.seconds[i].second <= r.seconds[i - 1].second || r.seconds[i].frame <= r.seconds[i - 1].frame)
            __builtin_trap();
    if (r.end && (last > r.end->frame + 1 || (!r.seconds.empty() && r.seconds.back().frame > r.end->frame)))
        __builtin_trap();
    if (!(r.realSeconds <= zandori::app::kLongestRecording)) __builtin_trap();
    if (r.end.has_value() == !r.cutAt.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Recording rec;
    try {
        rec = zandori::app::readRecording(in, "fuzz.jsonl");
    } catch (const zandori::app::RecordingError&) {
        return 0;
    }
    checkRules(rec);
    if (rec.lastFrame() > 600) return 0;
    rec.start.content = zandori::app::contentHash(folder());
    std::ostringstream out, err;
    zandori::app::replay(rec, {"fuzz.jsonl", folder(), true}, out, err);
    return 0;
}
