#include "game/drift/GhostRun.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/Packing.hpp"

namespace zandori::game {

namespace {

constexpr uint8_t kFormat = 1;
constexpr size_t kHeader = 1 + 4 + 4 + 8 + 8 + 4;
constexpr size_t kFloats = 7;  // position x, y, z and rotation w, x, y, z
/// A run of a day of racing is 4.3 million poses (121 MB): no save holds one.
constexpr size_t kMostPoses = 1u << 21;

std::array<float, kFloats> floatsOf(const GhostPose& p) {
    return {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x, p.rotation.y, p.rotation.z};
}

uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float floatOf(uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

/// The unsigned integer as wide as T, to write T's bytes in little-endian order.
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;

template <class T>
void put(std::vector<uint8_t>& out, T value) {
    BitsOf<T> u;
    static_assert(sizeof u == sizeof value);
    std::memcpy(&u, &value, sizeof u);
    for (size_t i = 0; i < sizeof u; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

template <class T>
T take(const std::vector<uint8_t>& in, size_t& at) {
    BitsOf<T> u = 0;
    for (size_t i = 0; i < sizeof u; ++i) u |= BitsOf<T>(in[at + i]) << (8 * i);
    at += sizeof u;
    T value;
    std::memcpy(&value, &u, sizeof value);
    return value;
}

}  // namespace

double GhostRun::length() const {
    return poses.size() <= 1 ? 0 : firstStep + static_cast<double>(poses.size() - 2) * step;
}

size_t GhostRun::indexAt(double raceTime) const {
    if (poses.size() <= 1 || step <= 0 || raceTime + 1e-9 < firstStep) return 0;
    // The moments a step's pose begins and the race clock's readings come from
    // the same sums of frame times, so they can meet exactly: a hair of slack
    // keeps such a meeting on the later pose.
    const double steps = std::floor((raceTime - firstStep) / step + 1e-6);
    const double last = static_cast<double>(poses.size() - 1);
    return static_cast<size_t>(std::min(1 + steps, last));
}

std::string encodeGhostRun(const GhostRun& run) {
    const size_t n = run.poses.size();
    std::vector<uint8_t> raw;
    raw.reserve(kHeader + n * kFloats * 4);
    raw.push_back(kFormat);
    put(raw, run.car);
    put(raw, run.score);
    put(raw, run.firstStep);
    put(raw, run.step);
    put(raw, static_cast<uint32_t>(n));
    // Each float as its bits told apart from the last pose's, byte by byte in
    // planes: a car moves little in a step, so the planes are mostly zeros and
    // pack tight, and every value comes back bit for bit.
    std::vector<uint32_t> delta(n * kFloats);
    std::array<uint32_t, kFloats> before{};
    for (size_t k = 0; k < n; ++k) {
        const auto values = floatsOf(run.poses[k]);
        for (size_t c = 0; c < kFloats; ++c) {
            const uint32_t bits = bitsOf(values[c]);
            delta[c * n + k] = bits ^ before[c];
            before[c] = bits;
        }
    }
    for (int byte = 0; byte < 4; ++byte)
        for (uint32_t d : delta) raw.push_back(uint8_t(d >> (8 * byte)));
    return base64(deflateBytes(raw));
}

std::optional<GhostRun> decodeGhostRun(std::string_view text, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<GhostRun> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const auto packed = unbase64(text);
    if (!packed || packed->empty()) return fail("the text is not Base64");
    const auto raw = inflateBytes(*packed, kHeader + kMostPoses * kFloats * 4);
    if (!raw) return fail("its packed record is damaged");
    if (raw->size() < kHeader || (*raw)[0] != kFormat) return fail("it is not a ghost run of format 1");
    GhostRun run;
    size_t at = 1;
    run.car = take<int32_t>(*raw, at);
    run.score = take<int32_t>(*raw, at);
    run.firstStep = take<double>(*raw, at);
    run.step = take<double>(*raw, at);
    const auto n = take<uint32_t>(*raw, at);
    if (n == 0 || raw->size() != kHeader + size_t(n) * kFloats * 4) return fail("its poses are not whole");
    if (!std::isfinite(run.firstStep) || !std::isfinite(run.step) || run.step <= 0 || run.firstStep < 0)
        return fail("its step times are not a time and a positive step");
    run.poses.resize(n);
    std::array<uint32_t, kFloats> bits{};
    for (size_t k = 0; k < n; ++k) {
        std::array<float, kFloats> v{};
        for (size_t c = 0; c < kFloats; ++c) {
            uint32_t d = 0;
            for (size_t byte = 0; byte < 4; ++byte) d |= uint32_t((*raw)[at + byte * n * kFloats + c * n + k]) << (8 * byte);
            bits[c] ^= d;
            v[c] = floatOf(bits[c]);
            if (!std::isfinite(v[c])) return fail("a pose is not a finite number");
        }
        const Quat q{v[3], v[4], v[5], v[6]};
        const float len = glm::length(q);
        if (!(len > 0.5f && len < 2.f)) return fail("a pose's turn is not a rotation");
        run.poses[k] = {{v[0], v[1], v[2]}, q};
    }
    return run;
}

}  // namespace zandori::game
