// The synthesiser's tones and the game's cues made with it.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "CueNames.h"
#include "SoundMeasures.h"
#include "platform/audio/CueSounds.h"
#include "platform/audio/Synth.h"

namespace orbitraid::testing {
namespace {

std::span<const Sample> Part(const std::vector<Sample>& samples, double from, double to) {
    const auto first = static_cast<std::size_t>(from * static_cast<double>(samples.size()));
    const auto last = static_cast<std::size_t>(to * static_cast<double>(samples.size()));
    return std::span<const Sample>(samples).subspan(first, last - first);
}

TEST(ToneEnvelope, RisesSmoothlyThenFallsToSilenceAtTheEndInTheChosenShape) {
    const struct {
        double fall;
        double t;
        double expected;
    } cases[] = {
        {1, 0.0, 0.0},  {1, 0.05, 0.5},   {1, 0.1, 1.0},      // a smooth rise over the attack
        {1, 0.55, 0.5}, {2, 0.55, 0.25},  {0.5, 0.55, 0.7071}, // half-way through the fall
        {1, 1.0, 0.0},  {3, 0.999, 0.0},  {1, 1.5, 0.0},      // silent at the end and after it
    };
    for (const auto& c : cases) {
        const Tone tone{0, 1.0, Wave::Sine, 440, 440, 1, 0.1, c.fall};
        EXPECT_NEAR(ToneEnvelope(tone, c.t), c.expected, 1e-4) << "fall " << c.fall << " at " << c.t;
    }
}

// Every wave sounds at the pitch asked for; a glide climbs from one pitch to
// the other.
TEST(RenderTones, EachWaveSoundsAtItsPitch) {
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Buzz}) {
        const auto samples = RenderTones({{0, 0.5, wave, 1000, 1000, 1, 0.005, 0.5}}, 0.5);
        ASSERT_EQ(samples.size(), 24000u);
        EXPECT_NEAR(CrossingsPerSecond(samples), 2000, 40) << static_cast<int>(wave);
    }
    const auto glide = RenderTones({{0, 1.0, Wave::Sine, 200, 800, 1, 0.005, 0.5}}, 0.5);
    // Around a twentieth and nineteen twentieths of the way: 214 and 747 Hz.
    EXPECT_NEAR(CrossingsPerSecond(Part(glide, 0.0, 0.1)), 2 * 214, 30);
    EXPECT_NEAR(CrossingsPerSecond(Part(glide, 0.9, 1.0)), 2 * 747, 60);
}

TEST(RenderTones, NoiseIsBrighterTheHigherItsCutOff) {
    const auto dull = RenderTones({{0, 0.5, Wave::Noise, 300, 300, 1, 0.005, 0.5}}, 0.5);
    const auto bright = RenderTones({{0, 0.5, Wave::Noise, 5000, 5000, 1, 0.005, 0.5}}, 0.5);
    EXPECT_GT(CrossingsPerSecond(bright), 4 * CrossingsPerSecond(dull));
    EXPECT_EQ(RenderTones({{0, 0.5, Wave::Noise, 300, 300, 1, 0.005, 0.5}}, 0.5), dull) << "noise is seeded";
}

// Tones stand where they start, the cue is as long as its last tone, and the
// loudest sample is at the peak asked for.
TEST(RenderTones, PlacesTonesAndBringsTheLoudestSampleToThePeak) {
    const auto samples = RenderTones({{0.0, 0.1, Wave::Sine, 500, 500, 1, 0.005, 1},
                                      {0.3, 0.2, Wave::Sine, 500, 500, 2, 0.005, 1}},
                                     0.4);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(SamplesIn(0.5)));
    EXPECT_TRUE(AllZero(Part(samples, 0.21, 0.59))) << "silence between the tones";
    EXPECT_EQ(Peak(samples), std::lround(0.4 * SAMPLE_FULL_SCALE));
    EXPECT_NEAR(Peak(Part(samples, 0.0, 0.2)), Peak(samples) / 2, Peak(samples) / 50) << "the first at half the level";
}

class Cues : public ::testing::TestWithParam<Cue> {
protected:
    static const CueBank& Bank() {
        static const CueBank bank = SynthesiseCues();
        return bank;
    }
    static const std::vector<Sample>& Sound(Cue cue) { return Bank()[CueIndex(cue)]; }
};

// Short, at their peak with room to spare for mixing, clearly audible, and
// beginning and ending in silence, so that they never click on or off.
TEST_P(Cues, AreShortAudibleAndStartAndEndInSilence) {
    const std::vector<Sample>& sound = Sound(GetParam());
    const double seconds = static_cast<double>(sound.size()) / SOUND_RATE;
    EXPECT_GE(seconds, 0.15);
    EXPECT_LE(seconds, 1.2);
    const double peak = CueRecipes()[CueIndex(GetParam())].peak;
    EXPECT_LE(peak, 0.6);
    EXPECT_NEAR(Peak(sound), peak * SAMPLE_FULL_SCALE, 1);
    EXPECT_GT(Rms(sound), 0.03 * SAMPLE_FULL_SCALE);
    EXPECT_EQ(sound.front(), 0);
    const std::span<const Sample> lastMillisecond = std::span<const Sample>(sound).last(SamplesIn(0.001));
    EXPECT_LT(Peak(lastMillisecond), Peak(sound) / 100);
}

INSTANTIATE_TEST_SUITE_P(Each, Cues,
                         ::testing::Values(Cue::MatchStart, Cue::WellBuilt, Cue::SiloBuilt, Cue::OilFound, Cue::NoOil,
                                           Cue::HumanLaunch, Cue::ComputerLaunch, Cue::RocketStrike, Cue::MatchWon,
                                           Cue::MatchLost),
                         [](const auto& cue) { return CueName(cue.param); });

TEST_F(Cues, AreMadeAlikeEveryTimeAndNoTwoAreTheSame) {
    EXPECT_EQ(SynthesiseCues(), Bank());
    for (int a = 0; a < CUE_COUNT; ++a) {
        for (int b = a + 1; b < CUE_COUNT; ++b) EXPECT_NE(Bank()[a], Bank()[b]) << a << " and " << b;
    }
}

// The two sides' launches must never be taken for one another: the
// computer's is the darker sound.
TEST_F(Cues, TheComputersLaunchIsDarkerThanThePlayers) {
    EXPECT_LT(CrossingsPerSecond(Sound(Cue::ComputerLaunch)), 0.5 * CrossingsPerSecond(Sound(Cue::HumanLaunch)));
}

// A win ends higher than it began, a loss lower.
TEST_F(Cues, AWinClimbsAndALossSinks) {
    const std::vector<Sample>& won = Sound(Cue::MatchWon);
    const std::vector<Sample>& lost = Sound(Cue::MatchLost);
    EXPECT_GT(CrossingsPerSecond(Part(won, 0.6, 0.9)), 1.5 * CrossingsPerSecond(Part(won, 0.0, 0.12)));
    EXPECT_LT(CrossingsPerSecond(Part(lost, 0.6, 0.9)), 0.75 * CrossingsPerSecond(Part(lost, 0.0, 0.15)));
}

}  // namespace
}  // namespace orbitraid::testing
