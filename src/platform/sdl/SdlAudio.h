#pragma once
// The game's sound through SDL's audio device. Everything is mixed on the
// game's own thread and handed to SDL's queue (SDL_QueueAudio): SDL's audio
// thread then only copies out of its own queue, so no code of ours, and
// nothing of the game's state, is ever reached from that thread, and no lock
// of ours is needed. A callback of our own would have to take the mix from a
// buffer shared with the game's thread; the queue is that buffer, kept by SDL.
//
// Sound is never a reason to stop: without a device, with a driver that
// fails, or once the device is lost, the game plays on in silence.

#include <SDL.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundFeed.h"

namespace orbitraid {

// The samples the device takes at a time: about 5 ms, short enough that a cue
// reaches the speakers well within a few frames.
inline constexpr int DEVICE_PERIOD = 256;

class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts SDL's audio, opens the default device and makes the cues; on any
    // failure stays silent. True when sound will be heard.
    bool Open();
    bool IsOpen() const { return device_ != 0; }

    void PlayCue(Cue cue);
    void SetAlarm(float level);
    void SetMuted(bool muted);
    // Once a frame and while waiting: keeps the device supplied.
    void Feed(int nowMs);
    // SDL reports a device gone (SDL_AUDIODEVICEREMOVED).
    void DeviceRemoved(SDL_AudioDeviceID which);

    // Bytes held by the rendered cues, 0 while closed.
    std::size_t CueBytes() const { return mixer_ ? mixer_->CueBytes() : 0; }
    std::size_t QueueTarget() const { return feed_ ? feed_->Target() : 0; }

private:
    class DeviceQueue : public SoundSink {
    public:
        explicit DeviceQueue(SDL_AudioDeviceID device) : device_(device) {}
        std::size_t Queued() override;
        bool Queue(std::span<const Sample> samples) override;

    private:
        SDL_AudioDeviceID device_;
    };

    void Close();

    bool started_ = false;  // SDL's audio subsystem
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<DeviceQueue> queue_;
    std::unique_ptr<SoundFeed> feed_;
};

}  // namespace orbitraid
