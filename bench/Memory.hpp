#pragma once
// What a benchmark's memory costs. Every allocation through operator new is
// counted (the replacement lives in Memory.cpp), so a benchmark can report how
// many allocations a frame makes; the resident set is read from the kernel, so
// memory that Bullet or the JSON reader take from malloc directly counts too.
#include <cstddef>

namespace zandori::bench {

struct HeapStats {
    long long allocations = 0;  // since the process started
    std::size_t liveBytes = 0;  // held right now
    std::size_t peakBytes = 0;  // the most held at once since the last resetPeak
};

HeapStats heapStats();
/// Starts a new peak from what is held now.
void resetPeak();

/// Hands freed heap back to the system and starts the kernel's resident peak
/// again from the resident size now; returns that size in bytes.
std::size_t resetResidentPeak();
/// The most resident at once since the last resetResidentPeak, in bytes.
std::size_t residentPeak();

}  // namespace zandori::bench
