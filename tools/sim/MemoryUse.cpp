/*
 * Reads the bytes in use on the heap and compares the last reading with a baseline taken after the
 * warm-up, whose index in the list is warmUp_ itself.
 */
#include "MemoryUse.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORBITRAID_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBITRAID_HEAP_FROM_ASAN 1
#endif
#endif

#ifdef ORBITRAID_HEAP_FROM_ASAN
// Part of every sanitizer runtime; declared here as its header is not
// shipped with every compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace orbitraid::sim {

std::size_t HeapInUse() {
#ifdef ORBITRAID_HEAP_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out blocks obtained directly through mmap, as large ones are, so hblkhd is
    // added for them.
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t MemoryGrowth::Growth() const {
    const auto first = static_cast<std::size_t>(warmUp_);
    // With warmUp_ 2 and readings 100, 150, 180, 200 the growth is 200 - 180 = 20; two readings
    // leave no baseline and give 0.
    if (readings_.size() <= first) return 0;
    const std::size_t start = readings_[first];
    const std::size_t end = readings_.back();
    // The sizes are unsigned, so a shrinking heap would otherwise wrap to a huge growth.
    return end > start ? end - start : 0;
}

std::string MemoryGrowth::Report() const {
    if (readings_.empty()) return "heap: no reading\n";
    const auto first = static_cast<std::size_t>(warmUp_) < readings_.size() ? static_cast<std::size_t>(warmUp_) : 0;
    return "heap after match set-up: " + std::to_string(readings_.front()) + " bytes at match 1, " +
           std::to_string(readings_[first]) + " at match " + std::to_string(first + 1) + ", " +
           std::to_string(readings_.back()) + " at match " + std::to_string(readings_.size()) + "; growth " +
           std::to_string(Growth()) + " bytes (allowed " + std::to_string(allowed_) + ")\n";
}

}  // namespace orbitraid::sim
