#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace orbitraid {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// Per sample, the share of the way to its target the alarm's loudness goes:
// most of the way within about 5 ms.
const double ALARM_GLIDE = 1 - std::exp(-1.0 / (0.005 * SOUND_RATE));
// Below this the alarm counts as silent.
constexpr double ALARM_SILENT = 1e-4;
// The siren's timbre: a sine pushed part of the way towards a square.
constexpr double ALARM_DRIVE = 2.0;
// Muting fades the whole mix out over 5 ms, unmuting back in.
constexpr double MASTER_STEP = 1.0 / (0.005 * SOUND_RATE);
// The limiter lets go again over about 100 ms.
const double LIMITER_RELEASE = 1 - std::exp(-1.0 / (0.1 * SOUND_RATE));

}  // namespace

Mixer::Mixer(CueBank bank) : bank_(std::move(bank)) { voices_.reserve(MAX_VOICES); }

void Mixer::Start(Cue cue) {
    if (muted_) return;
    const std::vector<Sample>& sound = bank_[CueIndex(cue)];
    if (sound.empty()) return;
    if (voices_.size() == MAX_VOICES) {
        const auto oldest = std::max_element(voices_.begin(), voices_.end(),
                                             [](const Voice& a, const Voice& b) { return a.at < b.at; });
        voices_.erase(oldest);
    }
    voices_.push_back(Voice{&sound, 0});
}

void Mixer::SetAlarm(float level) { alarmTarget_ = std::clamp(static_cast<double>(level), 0.0, 1.0); }

void Mixer::SetMuted(bool muted) { muted_ = muted; }

void Mixer::DropCues() { voices_.clear(); }

bool Mixer::Idle() const {
    return voices_.empty() && (muted_ || alarmTarget_ == 0) && alarmLevel_ < ALARM_SILENT;
}

std::size_t Mixer::CueBytes() const {
    std::size_t bytes = 0;
    for (const auto& sound : bank_) bytes += sound.size() * sizeof(Sample);
    return bytes;
}

double Mixer::NextAlarmSample() {
    const double target = muted_ ? 0.0 : alarmTarget_;
    alarmLevel_ += (target - alarmLevel_) * ALARM_GLIDE;
    if (target == 0 && alarmLevel_ < ALARM_SILENT) alarmLevel_ = 0;
    if (alarmLevel_ == 0) return 0;
    const double hz = ALARM_LOW_HZ + (ALARM_HIGH_HZ - ALARM_LOW_HZ) * alarmLevel_;
    alarmPhase_ = std::fmod(alarmPhase_ + TWO_PI * hz / SOUND_RATE, TWO_PI);
    const double wave = std::tanh(ALARM_DRIVE * std::sin(alarmPhase_)) / std::tanh(ALARM_DRIVE);
    return ALARM_PEAK * alarmLevel_ * wave;
}

double Mixer::NextVoicesSample() {
    double sum = 0;
    for (Voice& voice : voices_) sum += (*voice.sound)[voice.at++];
    std::erase_if(voices_, [](const Voice& voice) { return voice.at == voice.sound->size(); });
    return sum / SAMPLE_FULL_SCALE;
}

// Instant when a sample would pass the ceiling, slow to let go: the gain never
// lets a sample through above it.
double Mixer::Limit(double value) {
    const double magnitude = std::abs(value);
    const double allowed = magnitude > MIX_CEILING ? MIX_CEILING / magnitude : 1.0;
    limiterGain_ = std::min(allowed, limiterGain_ + (1 - limiterGain_) * LIMITER_RELEASE);
    return value * limiterGain_;
}

void Mixer::Mix(std::span<Sample> out) {
    for (Sample& sample : out) {
        master_ = muted_ ? std::max(0.0, master_ - MASTER_STEP) : std::min(1.0, master_ + MASTER_STEP);
        if (muted_ && master_ == 0) voices_.clear();
        const double mixed = Limit((NextVoicesSample() + NextAlarmSample()) * master_);
        sample = static_cast<Sample>(std::lround(mixed * SAMPLE_FULL_SCALE));
    }
}

}  // namespace orbitraid
