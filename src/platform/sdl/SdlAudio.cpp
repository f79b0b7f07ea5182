#include "platform/sdl/SdlAudio.h"

#include <exception>

#include "platform/audio/CueSounds.h"

namespace orbitraid {

std::size_t SdlAudio::DeviceQueue::Queued() { return SDL_GetQueuedAudioSize(device_) / sizeof(Sample); }

bool SdlAudio::DeviceQueue::Queue(std::span<const Sample> samples) {
    return SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes())) == 0;
}

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (IsOpen()) return true;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        started_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_RATE;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = DEVICE_PERIOD;
    // No callback: the device plays what is queued. SDL converts to whatever
    // the device itself takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        Close();
        return false;
    }
    try {
        mixer_ = std::make_unique<Mixer>(SynthesiseCues());
        queue_ = std::make_unique<DeviceQueue>(device_);
        feed_ = std::make_unique<SoundFeed>(*mixer_, *queue_, DEVICE_PERIOD);
    } catch (const std::exception&) {
        Close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    feed_.reset();
    queue_.reset();
    mixer_.reset();
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

void SdlAudio::PlayCue(Cue cue) {
    if (mixer_) mixer_->Start(cue);
}

void SdlAudio::SetAlarm(float level) {
    if (mixer_) mixer_->SetAlarm(level);
}

void SdlAudio::SetMuted(bool muted) {
    if (mixer_) mixer_->SetMuted(muted);
}

void SdlAudio::Feed(int nowMs) {
    if (!feed_) return;
    // A device SDL has stopped (its driver failed) or that refuses what is
    // queued is given up for the rest of the run.
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED || !feed_->Feed(nowMs)) Close();
}

void SdlAudio::DeviceRemoved(SDL_AudioDeviceID which) {
    if (which == device_) Close();
}

}  // namespace orbitraid
