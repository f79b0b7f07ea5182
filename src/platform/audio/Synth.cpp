#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace orbitraid {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// How square the buzz is: tanh(k sin x) nears a square as k grows.
constexpr double BUZZ_DRIVE = 3.0;
constexpr std::uint32_t NOISE_SEED = 0x2545f491u;
// Pitch, cut-off and loudness change slowly against the rate: they are worked
// out once per this many samples, the loudness drawn straight in between.
constexpr int CONTROL_STEP = 32;
// One cycle of each oscillator, read with straight lines between entries.
constexpr int TABLE_SIZE = 4096;

// xorshift32: cheap, and the same on every system and compiler.
class NoiseSource {
public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_ = NOISE_SEED;
};

double OscillatorAt(Wave wave, double angle) {
    switch (wave) {
        case Wave::Triangle:
            return 2 / std::numbers::pi * std::asin(std::sin(angle));
        case Wave::Buzz:
            return std::tanh(BUZZ_DRIVE * std::sin(angle)) / std::tanh(BUZZ_DRIVE);
        default:
            return std::sin(angle);
    }
}

// One cycle of an oscillator, with the first entry repeated at the end.
class WaveTable {
public:
    explicit WaveTable(Wave wave) {
        for (int i = 0; i <= TABLE_SIZE; ++i) entries_[static_cast<std::size_t>(i)] = OscillatorAt(wave, TWO_PI * i / TABLE_SIZE);
    }
    // At `cycle` 0 to 1 through the cycle.
    double At(double cycle) const {
        const double position = cycle * TABLE_SIZE;
        const auto index = static_cast<std::size_t>(position);
        const double between = position - static_cast<double>(index);
        return entries_[index] + (entries_[index + 1] - entries_[index]) * between;
    }

private:
    std::array<double, TABLE_SIZE + 1> entries_{};
};

const WaveTable& TableOf(Wave wave) {
    static const WaveTable sine(Wave::Sine);
    static const WaveTable triangle(Wave::Triangle);
    static const WaveTable buzz(Wave::Buzz);
    return wave == Wave::Triangle ? triangle : wave == Wave::Buzz ? buzz : sine;
}

// Two one-pole low-pass stages: noise that rumbles where one stage would hiss.
class NoiseFilter {
public:
    void SetCutOff(double hz) { a_ = 1 - std::exp(-TWO_PI * hz / SOUND_RATE); }
    double Next(double input) {
        first_ += a_ * (input - first_);
        second_ += a_ * (first_ - second_);
        return second_;
    }

private:
    double a_ = 0;
    double first_ = 0;
    double second_ = 0;
};

// The next sample of a tone's wave, before its loudness is applied.
class ToneSource {
public:
    explicit ToneSource(Wave wave) : wave_(wave), table_(TableOf(wave)) {}
    void SetPitch(double hz) {
        if (wave_ == Wave::Noise) {
            filter_.SetCutOff(hz);
        } else {
            step_ = hz / SOUND_RATE;
        }
    }
    double Next() {
        if (wave_ == Wave::Noise) return filter_.Next(noise_.Next());
        const double value = table_.At(cycle_);
        cycle_ += step_;
        if (cycle_ >= 1) cycle_ -= 1;
        return value;
    }

private:
    Wave wave_;
    const WaveTable& table_;
    NoiseSource noise_;
    NoiseFilter filter_;
    double cycle_ = 0;
    double step_ = 0;
};

double PitchAt(const Tone& tone, double t) { return tone.fromHz * std::pow(tone.toHz / tone.fromHz, t / tone.length); }

// Adds one tone into the cue's buffer.
void AddTone(std::vector<double>& into, const Tone& tone) {
    const int first = SamplesIn(tone.start);
    const int count = SamplesIn(tone.length);
    ToneSource source(tone.wave);
    for (int block = 0; block < count; block += CONTROL_STEP) {
        const double t = static_cast<double>(block) / SOUND_RATE;
        const int end = std::min(count, block + CONTROL_STEP);
        const double tEnd = static_cast<double>(end) / SOUND_RATE;
        source.SetPitch(PitchAt(tone, t));
        const double from = ToneEnvelope(tone, t);
        const double slope = (ToneEnvelope(tone, tEnd) - from) / (end - block);
        for (int i = block; i < end; ++i) {
            into[static_cast<std::size_t>(first + i)] += tone.level * (from + slope * (i - block)) * source.Next();
        }
    }
}

std::size_t LengthOf(const std::vector<Tone>& tones) {
    int samples = 0;
    for (const Tone& tone : tones) samples = std::max(samples, SamplesIn(tone.start) + SamplesIn(tone.length));
    return static_cast<std::size_t>(samples);
}

}  // namespace

double ToneEnvelope(const Tone& tone, double t) {
    if (t <= 0 || t >= tone.length) return 0;
    if (t < tone.attack) {
        const double rise = std::sin(std::numbers::pi / 2 * t / tone.attack);
        return rise * rise;
    }
    const double u = (t - tone.attack) / (tone.length - tone.attack);
    return std::pow(1 - u, tone.fall);
}

std::vector<Sample> RenderTones(const std::vector<Tone>& tones, double peak) {
    std::vector<double> mix(LengthOf(tones), 0.0);
    for (const Tone& tone : tones) AddTone(mix, tone);
    double loudest = 0;
    for (const double value : mix) loudest = std::max(loudest, std::abs(value));
    const double scale = loudest > 0 ? peak * SAMPLE_FULL_SCALE / loudest : 0;
    std::vector<Sample> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double value) { return static_cast<Sample>(std::lround(value * scale)); });
    return samples;
}

}  // namespace orbitraid
