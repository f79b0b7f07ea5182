#pragma once
// A small synthesiser for the game's cues: tones made of an oscillator or
// filtered noise, gliding in pitch, shaped by a rise and a fall to silence,
// added together and brought to a chosen peak.

#include <vector>

#include "platform/audio/SoundFormat.h"

namespace orbitraid {

enum class Wave {
    Sine,
    Triangle,
    Buzz,   // a rounded square: hollow and reedy, without the harshness of a true square
    Noise,  // white noise through a low-pass filter whose cut-off glides like a pitch
};

// One voice of a cue. The pitch (for noise, the cut-off) glides evenly on a
// musical scale from fromHz to toHz over the tone's length. The loudness
// rises smoothly from silence over `attack` seconds, then falls to silence
// exactly at the end: with `fall` 1 along a straight line, with a larger
// value fast at first and then slowly (a struck sound), with a smaller one
// held and then dropped (a sustained one).
struct Tone {
    double start = 0;   // seconds into the cue
    double length = 0;  // seconds
    Wave wave = Wave::Sine;
    double fromHz = 0;
    double toHz = 0;
    double level = 1;  // against the cue's other tones
    double attack = 0.005;
    double fall = 1;
};

// The loudness of a tone at `t` seconds into it, 0 to 1: 0 at both ends.
double ToneEnvelope(const Tone& tone, double t);

// The tones added together, at SOUND_RATE, with the loudest sample brought to
// `peak` of full scale. Noise is seeded, so the same tones always give the
// same samples.
std::vector<Sample> RenderTones(const std::vector<Tone>& tones, double peak);

}  // namespace orbitraid
