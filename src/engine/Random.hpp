#pragma once
#include <cstdint>
#include <random>

namespace zandori {

/// The engine's random source. Seeded per world so a test or a script can make
/// every draw repeatable.
class Random {
public:
    explicit Random(uint32_t seed = 12345) : engine_(seed) {}
    void seed(uint32_t s) { engine_.seed(s); }
    /// [min, max) for integers; max <= min gives min.
    int Range(int min, int max);
    /// [min, max] for floats.
    float Range(float min, float max);
    float value() { return Range(0.f, 1.f); }

private:
    std::mt19937 engine_;
};

}  // namespace zandori
