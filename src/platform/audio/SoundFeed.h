#pragma once
// Keeps the sound device supplied from the game's own thread. Once a frame
// (and now and then while the game waits for a key) the mixer is asked for
// just enough samples to keep the device's queue a little over a frame
// ahead: enough that it does not run dry between two frames, little enough
// that a cue is heard soon after its frame. While nothing sounds nothing is
// queued, and a cue that starts then is heard after one device period.
//
// A machine too busy to keep its frames on time lets the queue run dry in the
// middle of a sound, which clicks; the feed then keeps more queued, a frame
// more each time up to a few frames, and comes back down by degrees once the
// frames keep time again.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundFormat.h"

namespace orbitraid {

// The device's side of the feed.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Samples queued and not yet taken by the device.
    virtual std::size_t Queued() = 0;
    // Appends samples to the queue; false when the device refused them.
    virtual bool Queue(std::span<const Sample> samples) = 0;
};

// One frame of sound at the game's 60 frames a second.
inline constexpr int FRAME_SAMPLES = SOUND_RATE / 60;
// On top of a frame and one device period: room for a frame that comes a
// little late.
inline constexpr int FEED_MARGIN_SAMPLES = SamplesIn(0.010);
// The most frames' worth the feed keeps queued on a busy machine.
inline constexpr int MOST_FRAMES_AHEAD = 6;
// After this long without running dry, the feed keeps a little less queued.
inline constexpr int CALM_MS = 5000;
// A device that has taken nothing for this long while sound waited for it
// is not playing (a browser before the player's first key or click, a
// device gone quiet): what was started meanwhile is dropped rather than
// heard late.
inline constexpr int STALL_MS = 250;

class SoundFeed {
public:
    // `devicePeriod`: the samples the device takes at a time.
    SoundFeed(Mixer& mixer, SoundSink& sink, int devicePeriod);

    // Tops the queue up to Target(). False once the sink has refused sound:
    // the device is lost and nothing more should be fed.
    bool Feed(int nowMs);

    // What the queue is topped up to now, and its least and most.
    std::size_t Target() const { return target_; }
    std::size_t LeastTarget() const { return leastTarget_; }
    std::size_t MostTarget() const { return mostTarget_; }
    // Times the queue ran dry in the middle of a sound.
    int RunsDry() const { return runsDry_; }

private:
    bool Stalled(std::size_t queued, int nowMs);
    void AdaptTarget(std::size_t queued, int nowMs);

    Mixer& mixer_;
    SoundSink& sink_;
    std::size_t leastTarget_;
    std::size_t mostTarget_;
    std::size_t target_;
    std::vector<Sample> buffer_;
    std::size_t queuedAfterLastFeed_ = 0;
    bool soundGoesOn_ = false;  // the last feed left sound that was still to continue
    int lastTakenMs_ = 0;
    int calmSinceMs_ = 0;
    bool started_ = false;
    int runsDry_ = 0;
};

}  // namespace orbitraid
