#pragma once
// Measures taken on stretches of sound by the sound tests.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/SoundFormat.h"

namespace orbitraid::testing {

inline int Peak(std::span<const Sample> samples) {
    int peak = 0;
    for (const Sample s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

inline double Rms(std::span<const Sample> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const Sample s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// Sign changes a second: twice the frequency of a plain tone, higher for
// brighter sounds.
inline double CrossingsPerSecond(std::span<const Sample> samples) {
    int crossings = 0;
    int last = 0;
    for (const Sample s : samples) {
        if (s == 0) continue;
        const int sign = s > 0 ? 1 : -1;
        if (last != 0 && sign != last) ++crossings;
        last = sign;
    }
    return crossings * static_cast<double>(SOUND_RATE) / static_cast<double>(samples.size());
}

// The largest step from one sample to the next: a click shows as a step far
// larger than the sound around it takes.
inline int LargestStep(std::span<const Sample> samples) {
    int step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

inline bool AllZero(std::span<const Sample> samples) {
    return std::all_of(samples.begin(), samples.end(), [](Sample s) { return s == 0; });
}

}  // namespace orbitraid::testing
