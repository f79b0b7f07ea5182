#pragma once
// What each of the game's cues sounds like, and the launch alarm's voice.

#include <array>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/SoundFormat.h"
#include "platform/audio/Synth.h"

namespace orbitraid {

// The tones of a cue and the peak its loudest sample is brought to.
struct CueRecipe {
    std::vector<Tone> tones;
    double peak = 0;
};

// The recipe of each cue, indexed by the cue's number.
const std::array<CueRecipe, CUE_COUNT>& CueRecipes();

// Every cue rendered, indexed by the cue's number: made once at start-up.
using CueBank = std::array<std::vector<Sample>, CUE_COUNT>;
CueBank SynthesiseCues();

inline constexpr std::size_t CueIndex(Cue cue) { return static_cast<std::size_t>(cue); }

// The alarm is a siren played live rather than a cue, since its loudness
// follows the red of the background frame by frame: at full loudness it
// sounds at its high pitch, and it sinks to the low one as it fades.
inline constexpr double ALARM_LOW_HZ = 330.0;
inline constexpr double ALARM_HIGH_HZ = 740.0;
inline constexpr double ALARM_PEAK = 0.3;

}  // namespace orbitraid
