#include "engine/Random.hpp"

namespace zandori {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Drawn by hand so the sequence is the same with every standard library.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return min + static_cast<int>(engine_() % span);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    const double u = static_cast<double>(engine_()) / 4294967295.0;
    return static_cast<float>(min + (max - min) * u);
}

}  // namespace zandori
