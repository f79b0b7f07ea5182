// The mixer: cues from start to end, many at once under full scale, the
// alarm at the level asked for, and muting.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "SoundMeasures.h"
#include "platform/audio/CueSounds.h"
#include "platform/audio/Mixer.h"

namespace orbitraid::testing {
namespace {

const CueBank& Bank() {
    static const CueBank bank = SynthesiseCues();
    return bank;
}

const std::vector<Sample>& Sound(Cue cue) { return Bank()[CueIndex(cue)]; }

std::vector<Sample> MixSeconds(Mixer& mixer, double seconds) {
    std::vector<Sample> out(static_cast<std::size_t>(SamplesIn(seconds)));
    mixer.Mix(out);
    return out;
}

const Cue ALL_CUES[] = {Cue::MatchStart,  Cue::WellBuilt,      Cue::SiloBuilt,    Cue::OilFound, Cue::NoOil,
                        Cue::HumanLaunch, Cue::ComputerLaunch, Cue::RocketStrike, Cue::MatchWon, Cue::MatchLost};

class MixerTest : public ::testing::Test {
protected:
    Mixer mixer_{Bank()};
};

// Nothing started: exact silence. A cue alone comes out exactly as it was
// made, from its first sample, and the stream is silent again after it.
TEST_F(MixerTest, PlaysACueAloneExactlyAsMadeBetweenSilences) {
    EXPECT_TRUE(mixer_.Idle());
    EXPECT_TRUE(AllZero(MixSeconds(mixer_, 0.1)));

    const std::vector<Sample>& strike = Sound(Cue::RocketStrike);
    mixer_.Start(Cue::RocketStrike);
    EXPECT_FALSE(mixer_.Idle());
    std::vector<Sample> out(strike.size());
    // In uneven pieces, as frames ask for it.
    std::size_t done = 0;
    for (const std::size_t piece : {1u, 799u, 1552u, 333u}) {
        mixer_.Mix(std::span<Sample>(out).subspan(done, piece));
        done += piece;
    }
    mixer_.Mix(std::span<Sample>(out).subspan(done));
    EXPECT_EQ(out, strike);
    EXPECT_TRUE(mixer_.Idle());
    EXPECT_TRUE(AllZero(MixSeconds(mixer_, 0.1)));
}

// All the cues started in one frame: they sound together, loud, and no
// sample reaches full scale.
TEST_F(MixerTest, ManyCuesAtOnceStayUnderFullScale) {
    for (const Cue cue : ALL_CUES) mixer_.Start(cue);
    mixer_.SetAlarm(1.0f);
    const std::vector<Sample> out = MixSeconds(mixer_, 1.3);
    EXPECT_LE(Peak(out), static_cast<int>(MIX_CEILING * SAMPLE_FULL_SCALE) + 1);
    EXPECT_GT(Peak(out), 0.8 * SAMPLE_FULL_SCALE) << "the limiter holds the mix under the ceiling, not far below";
    EXPECT_EQ(mixer_.VoicesSounding(), 0u);
}

// Two cues whose peaks add up to less than the ceiling are simply added.
TEST_F(MixerTest, TwoCuesAddUpWhereTheyFitUnderTheCeiling) {
    mixer_.Start(Cue::OilFound);
    mixer_.Start(Cue::NoOil);
    const std::vector<Sample> out = MixSeconds(mixer_, 0.4);
    const std::vector<Sample>& oil = Sound(Cue::OilFound);
    const std::vector<Sample>& none = Sound(Cue::NoOil);
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], oil[i] + none[i]) << "sample " << i;
}

// Beyond the voices there is room for, a new cue takes the place of the one
// that has sounded longest.
TEST_F(MixerTest, ANewCueReplacesTheOldestWhenAllVoicesSound) {
    mixer_.Start(Cue::RocketStrike);
    MixSeconds(mixer_, 0.01);
    for (std::size_t n = 1; n < MAX_VOICES; ++n) mixer_.Start(Cue::WellBuilt);
    mixer_.Start(Cue::WellBuilt);
    EXPECT_EQ(mixer_.VoicesSounding(), MAX_VOICES);
    // The strike would go on for most of a second more; it is gone, so all
    // stops when the short cues end.
    MixSeconds(mixer_, static_cast<double>(Sound(Cue::WellBuilt).size()) / SOUND_RATE);
    EXPECT_EQ(mixer_.VoicesSounding(), 0u);
    EXPECT_TRUE(mixer_.Idle());
}

// Muted, what plays fades out within a few milliseconds and cues started
// are not heard; unmuted, the next cue is.
TEST_F(MixerTest, MutingSilencesWhatPlaysAndWhatIsStarted) {
    mixer_.Start(Cue::MatchWon);
    MixSeconds(mixer_, 0.1);
    mixer_.SetMuted(true);
    const std::vector<Sample> fade = MixSeconds(mixer_, 0.01);
    EXPECT_TRUE(AllZero(std::span<const Sample>(fade).subspan(SamplesIn(0.006))));
    EXPECT_LT(LargestStep(fade), 2000) << "faded, not cut";
    EXPECT_TRUE(mixer_.Idle());

    mixer_.Start(Cue::RocketStrike);
    mixer_.SetAlarm(1.0f);
    EXPECT_TRUE(AllZero(MixSeconds(mixer_, 0.5)));
    EXPECT_TRUE(mixer_.Idle());

    mixer_.SetAlarm(0.0f);
    mixer_.SetMuted(false);
    mixer_.Start(Cue::NoOil);
    EXPECT_GT(Peak(MixSeconds(mixer_, 0.3)), 0.3 * SAMPLE_FULL_SCALE);
}

// The alarm follows the level it is given: louder and higher at full level,
// quieter and lower at a low one, silent at 0, and every change of level
// glides rather than steps.
TEST_F(MixerTest, TheAlarmSoundsAtTheLevelItIsGivenWithoutClicks) {
    const struct {
        float level;
        double rms;       // of full scale
        double crossings; // a second
    } cases[] = {
        {1.0f, 0.8 * ALARM_PEAK, 2 * ALARM_HIGH_HZ},
        {0.5f, 0.4 * ALARM_PEAK, 2 * (ALARM_LOW_HZ + ALARM_HIGH_HZ) / 2},
        {0.2f, 0.16 * ALARM_PEAK, 2 * (0.8 * ALARM_LOW_HZ + 0.2 * ALARM_HIGH_HZ)},
    };
    for (const auto& c : cases) {
        mixer_.SetAlarm(c.level);
        const std::vector<Sample> glide = MixSeconds(mixer_, 0.05);
        EXPECT_LT(LargestStep(glide), 3000) << c.level;
        const std::vector<Sample> held = MixSeconds(mixer_, 0.2);
        EXPECT_NEAR(Rms(held) / SAMPLE_FULL_SCALE, c.rms, 0.15 * c.rms) << c.level;
        EXPECT_NEAR(CrossingsPerSecond(held), c.crossings, 0.03 * c.crossings) << c.level;
    }
    // Frame by frame, as the background pulses.
    std::vector<Sample> pulse;
    for (int timer = 35; timer >= 1; --timer) {
        mixer_.SetAlarm(static_cast<float>(std::sin(timer * 5 * 3.14159265358979 / 180)));
        const std::vector<Sample> frame = MixSeconds(mixer_, 1.0 / 60);
        pulse.insert(pulse.end(), frame.begin(), frame.end());
    }
    EXPECT_LT(LargestStep(pulse), 3000);
    mixer_.SetAlarm(0.0f);
    const std::vector<Sample> after = MixSeconds(mixer_, 0.1);
    EXPECT_TRUE(AllZero(std::span<const Sample>(after).subspan(SamplesIn(0.06))));
    EXPECT_TRUE(mixer_.Idle());
}

TEST_F(MixerTest, DroppingCuesSilencesThemAtOnce) {
    mixer_.Start(Cue::ComputerLaunch);
    MixSeconds(mixer_, 0.2);
    mixer_.DropCues();
    EXPECT_TRUE(mixer_.Idle());
    EXPECT_TRUE(AllZero(MixSeconds(mixer_, 0.1)));
}

}  // namespace
}  // namespace orbitraid::testing
