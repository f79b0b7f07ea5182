#pragma once
// Everything the game plays, mixed into one stream: the cues that are
// sounding, each from its start to its end, and the launch alarm at the level
// the game last asked for. Loud moments are held under full scale by a
// limiter, so any number of cues at once never clips.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/CueSounds.h"
#include "platform/audio/SoundFormat.h"

namespace orbitraid {

// Of full scale, the most any mixed sample reaches.
inline constexpr double MIX_CEILING = 0.89;
// Cues sounding at once; a new one beyond that replaces the oldest.
inline constexpr std::size_t MAX_VOICES = 8;

class Mixer {
public:
    explicit Mixer(CueBank bank);

    // Starts the cue from its beginning; ignored while muted.
    void Start(Cue cue);
    // The alarm's loudness from now on, 0 to 1; it glides there within a few
    // milliseconds, so that frame-by-frame steps do not click.
    void SetAlarm(float level);
    // Muting fades out what plays within a few milliseconds and drops it.
    void SetMuted(bool muted);

    // The next samples of the stream.
    void Mix(std::span<Sample> out);
    // Drops every cue that is sounding, without a sound.
    void DropCues();
    // Nothing sounds, and until something is started or the alarm raised the
    // stream is exactly zero.
    bool Idle() const;

    std::size_t VoicesSounding() const { return voices_.size(); }
    // Bytes held by the rendered cues.
    std::size_t CueBytes() const;

private:
    struct Voice {
        const std::vector<Sample>* sound;
        std::size_t at;
    };

    double NextAlarmSample();
    double NextVoicesSample();
    double Limit(double value);

    CueBank bank_;
    std::vector<Voice> voices_;
    double alarmTarget_ = 0;
    double alarmLevel_ = 0;
    double alarmPhase_ = 0;
    double master_ = 1;  // fades to 0 when muted
    bool muted_ = false;
    double limiterGain_ = 1;
};

}  // namespace orbitraid
