// The game's sound through SDL, with SDL's disk driver standing in for a
// sound card: it writes what the device plays to a file, at the pace a card
// would play it. Without a driver, a device or a working one, the sound stays
// silent and never fails.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "SoundFile.h"
#include "SoundMeasures.h"
#include "platform/audio/CueSounds.h"
#include "platform/sdl/SdlAudio.h"

namespace orbitraid::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto FRAME = std::chrono::milliseconds(16);
constexpr auto DEADLINE = std::chrono::seconds(20);

int NowMs() {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// The sound from its first to its last non-zero sample, with every run of 16
// or more zeros within taken out: where the device ran dry for a moment
// (this machine busy with other work) it played a stretch of silence inside
// the cue, which says nothing about the cue.
std::vector<Sample> WithoutSilentRuns(std::span<const Sample> samples) {
    constexpr std::size_t RUN = 16;
    std::vector<Sample> kept;
    std::size_t zeros = 0;
    bool begun = false;
    for (const Sample s : samples) {
        begun = begun || s != 0;
        if (!begun) continue;
        if (s == 0) {
            ++zeros;
            continue;
        }
        if (zeros < RUN) kept.insert(kept.end(), zeros, 0);
        zeros = 0;
        kept.push_back(s);
    }
    return kept;
}

// SDL reads its driver and the disk driver's file from the environment when
// its audio starts.
class SdlAudioTest : public ::testing::Test {
protected:
    SdlAudioTest() : folder_(std::filesystem::temp_directory_path() / ("orbitraid-audio-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~SdlAudioTest() override {
        SDL_Quit();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(folder_);
    }
    void UseDriver(const std::string& driver, const std::string& file = "") {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    // Feeds as the game does once a frame until `done` holds; false if the
    // deadline passed first.
    template <class Done>
    bool FeedUntil(SdlAudio& audio, Done done) {
        const auto deadline = Clock::now() + DEADLINE;
        while (!done()) {
            if (Clock::now() > deadline) return false;
            audio.Feed(NowMs());
            std::this_thread::sleep_for(FRAME);
        }
        return true;
    }

    std::filesystem::path folder_;
};

// What the device played lands in the file: silence, then the cue exactly as
// made, then silence again.
TEST_F(SdlAudioTest, TheDevicePlaysTheCueAsMade) {
    const std::filesystem::path file = folder_ / "played.raw";
    UseDriver("disk", file.string());
    SdlAudio audio;
    ASSERT_TRUE(audio.Open()) << SDL_GetError();
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_GT(audio.CueBytes(), 0u);

    const std::vector<Sample> oil = SynthesiseCues()[CueIndex(Cue::OilFound)];
    // Some silence first, as on the title screen.
    ASSERT_TRUE(FeedUntil(audio, [&] { return ReadSoundFile(file).size() > SamplesIn(0.2); }));
    audio.PlayCue(Cue::OilFound);
    const std::size_t before = ReadSoundFile(file).size();
    ASSERT_TRUE(FeedUntil(audio, [&] { return ReadSoundFile(file).size() > before + oil.size() + SamplesIn(0.2); }))
        << "the device did not play on";

    const std::vector<Sample> played = ReadSoundFile(file);
    ASSERT_FALSE(AllZero(played)) << "nothing heard";
    const auto first = std::find_if(played.begin(), played.end(), [](Sample s) { return s != 0; });
    EXPECT_GE(first - played.begin(), static_cast<long>(before) - SamplesIn(0.1)) << "heard before it was played";
    EXPECT_EQ(WithoutSilentRuns(played), WithoutSilentRuns(oil));
}

TEST_F(SdlAudioTest, MutedTheDevicePlaysSilence) {
    const std::filesystem::path file = folder_ / "muted.raw";
    UseDriver("disk", file.string());
    SdlAudio audio;
    ASSERT_TRUE(audio.Open()) << SDL_GetError();
    audio.SetMuted(true);
    audio.PlayCue(Cue::RocketStrike);
    audio.SetAlarm(1.0f);
    ASSERT_TRUE(FeedUntil(audio, [&] { return ReadSoundFile(file).size() > SamplesIn(1.5); }));
    EXPECT_TRUE(AllZero(ReadSoundFile(file)));
}

// No driver, a driver that cannot open its device, a device lost once it
// plays: the sound is off, and every call goes on doing nothing.
TEST_F(SdlAudioTest, WithoutAWorkingDeviceEverythingStaysSilentAndGoesOn) {
    const struct {
        const char* name;
        const char* driver;
        std::string file;
        bool opens;  // the device opens and is lost when it first plays
    } cases[] = {
        {"no such driver", "no-such-driver", "", false},
        {"a file the disk driver cannot make", "disk", (folder_ / "missing" / "x.raw").string(), false},
        {"a disk that is full", "disk", "/dev/full", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDriver(c.driver, c.file);
        SdlAudio audio;
        EXPECT_EQ(audio.Open(), c.opens);
        audio.PlayCue(Cue::MatchStart);
        audio.SetAlarm(0.5f);
        audio.SetMuted(false);
        EXPECT_TRUE(FeedUntil(audio, [&] { return !audio.IsOpen(); }));
        audio.PlayCue(Cue::MatchWon);
        audio.Feed(NowMs());
        EXPECT_FALSE(audio.IsOpen());
        SDL_Quit();
    }
}

}  // namespace
}  // namespace orbitraid::testing
