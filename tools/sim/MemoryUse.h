#pragma once
// How much heap the process holds, and a check that it does not grow from
// one match to the next: a match that leaves anything behind (a cycle of
// shared references, a record that is never dropped) shows as growth.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orbitraid::sim {

// Bytes allocated and not yet freed: from the sanitizer's allocator when
// the build has AddressSanitizer, else from the C library's mallinfo2.
std::size_t HeapInUse();

class MemoryGrowth {
public:
    // Readings before `warmUp` are ignored: the first matches fill caches and
    // let containers reach their working size.
    MemoryGrowth(int warmUp, std::size_t allowedGrowth) : warmUp_(warmUp), allowed_(allowedGrowth) {}

    // Takes one reading, at the same point of every match.
    void Record(std::size_t bytes) { readings_.push_back(bytes); }

    // Growth from the first reading after the warm-up to the last, 0 when it
    // shrank or there are too few readings.
    std::size_t Growth() const;
    bool WithinLimit() const { return Growth() <= allowed_; }
    // "heap after each match set-up: ... bytes" with the growth.
    std::string Report() const;

private:
    int warmUp_;
    std::size_t allowed_;
    std::vector<std::size_t> readings_;
};

}  // namespace orbitraid::sim
