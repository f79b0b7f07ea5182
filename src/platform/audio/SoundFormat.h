#pragma once
// The one format all of the game's sound is made, mixed and played in: mono,
// 16-bit, 48000 samples a second, the rate most sound systems run at, so
// that none of them has to resample it.

#include <cstdint>

namespace orbitraid {

using Sample = std::int16_t;

inline constexpr int SOUND_RATE = 48000;
inline constexpr int SAMPLE_FULL_SCALE = 32767;

// Samples in `seconds` of sound, rounded to the nearest.
constexpr int SamplesIn(double seconds) { return static_cast<int>(seconds * SOUND_RATE + 0.5); }

}  // namespace orbitraid
