/*
 * Feed reads the sink's queue length once, lets the stall check and the target adjustment compare
 * it with what the previous call left, and then mixes only the shortfall. That order matters,
 * because queuedAfterLastFeed_ and soundGoesOn_ must still describe the previous call when those
 * checks read them. The mixer and the sink are held by reference and must outlive the feed.
 */
#include "platform/audio/SoundFeed.h"

#include <algorithm>
#include <cstdint>

namespace orbitraid {

namespace {

// Milliseconds from `earlier` to `later` on the game's clock, whose 32 bits
// wrap around.
std::uint32_t MsBetween(int earlier, int later) {
    return static_cast<std::uint32_t>(later) - static_cast<std::uint32_t>(earlier);
}

// Coming down after a calm stretch goes by a quarter of a frame at a time.
constexpr std::size_t CALM_STEP = FRAME_SAMPLES / 4;

}  // namespace

SoundFeed::SoundFeed(Mixer& mixer, SoundSink& sink, int devicePeriod)
    : mixer_(mixer),
      sink_(sink),
      leastTarget_(static_cast<std::size_t>(FRAME_SAMPLES + devicePeriod + FEED_MARGIN_SAMPLES)),
      mostTarget_(static_cast<std::size_t>(MOST_FRAMES_AHEAD * FRAME_SAMPLES + devicePeriod)),
      target_(leastTarget_),
      buffer_(mostTarget_) {}

bool SoundFeed::Stalled(std::size_t queued, int nowMs) {
    // A queue shorter than the last feed left it shows that the device took samples; an empty one
    // has nothing waiting, so neither counts towards a stall.
    if (!started_ || queued == 0 || queued < queuedAfterLastFeed_) {
        started_ = true;
        lastTakenMs_ = nowMs;
        return false;
    }
    return MsBetween(lastTakenMs_, nowMs) > STALL_MS;
}

void SoundFeed::AdaptTarget(std::size_t queued, int nowMs) {
    if (queued == 0 && soundGoesOn_) {
        ++runsDry_;
        target_ = std::min(mostTarget_, target_ + FRAME_SAMPLES);
        calmSinceMs_ = nowMs;
    } else if (MsBetween(calmSinceMs_, nowMs) > CALM_MS) {
        // The inner min keeps the unsigned subtraction from wrapping below zero.
        target_ = std::max(leastTarget_, target_ - std::min(target_, CALM_STEP));
        calmSinceMs_ = nowMs;
    }
}

bool SoundFeed::Feed(int nowMs) {
    const std::size_t queued = sink_.Queued();
    if (Stalled(queued, nowMs)) mixer_.DropCues();
    AdaptTarget(queued, nowMs);
    queuedAfterLastFeed_ = queued;
    soundGoesOn_ = false;
    if (mixer_.Idle() || queued >= target_) {
        soundGoesOn_ = !mixer_.Idle();
        return true;
    }
    // Here queued < target_ <= mostTarget_, the buffer's size, so the span fits: with target 1760
    // and 1000 queued, 760 samples are mixed.
    const std::span<Sample> more(buffer_.data(), target_ - queued);
    mixer_.Mix(more);
    queuedAfterLastFeed_ += more.size();
    soundGoesOn_ = !mixer_.Idle();
    return sink_.Queue(more);
}

}  // namespace orbitraid
