// The feed between the mixer and the device, against a device that plays
// what is queued at its own pace and silence when the queue has run dry.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <span>
#include <vector>

#include "SoundMeasures.h"
#include "platform/audio/CueSounds.h"
#include "platform/audio/SoundFeed.h"

namespace orbitraid::testing {
namespace {

constexpr int PERIOD = 256;
constexpr int FRAME_MS = 16;

const CueBank& Bank() {
    static const CueBank bank = SynthesiseCues();
    return bank;
}

class FakeDevice : public SoundSink {
public:
    std::size_t Queued() override { return queue_.size(); }
    bool Queue(std::span<const Sample> samples) override {
        if (refuses) return false;
        queue_.insert(queue_.end(), samples.begin(), samples.end());
        ++queueCalls;
        return true;
    }
    // The device's clock moves on by `samples`; it takes whole periods.
    void Run(int samples) {
        owed_ += samples;
        for (; owed_ >= PERIOD; owed_ -= PERIOD) {
            for (int i = 0; i < PERIOD; ++i) {
                if (queue_.empty()) {
                    played.push_back(0);
                    ++dry;
                } else {
                    played.push_back(queue_.front());
                    queue_.pop_front();
                }
            }
        }
    }

    std::vector<Sample> played;
    int dry = 0;  // samples played from an empty queue
    int queueCalls = 0;
    bool refuses = false;

private:
    std::deque<Sample> queue_;
    int owed_ = 0;
};

class SoundFeedTest : public ::testing::Test {
protected:
    // The game feeds, then `frames` frames pass before it feeds again (more
    // than one: the game was late), while the device plays at its pace.
    void Frame(int frames = 1) {
        ASSERT_TRUE(feed_.Feed(nowMs_));
        device_.Run(frames * FRAME_SAMPLES);
        PassTime(frames);
    }
    // A frame in which the device takes nothing.
    void QuietFrame() {
        ASSERT_TRUE(feed_.Feed(nowMs_));
        PassTime(1);
    }
    // The game's clock wraps around as a 32-bit counter does.
    void PassTime(int frames) {
        nowMs_ = static_cast<int>(static_cast<unsigned>(nowMs_) + static_cast<unsigned>(frames * FRAME_MS));
    }
    // Where in the played stream the first sample of the sound is, or -1.
    long FirstSound(std::size_t from = 0) const {
        const auto& played = device_.played;
        const auto at = std::find_if(played.begin() + static_cast<long>(from), played.end(), [](Sample s) { return s != 0; });
        return at == played.end() ? -1 : at - played.begin();
    }

    Mixer mixer_{Bank()};
    FakeDevice device_;
    SoundFeed feed_{mixer_, device_, PERIOD};
    int nowMs_ = 1000;
};

TEST_F(SoundFeedTest, QueuesNothingWhileNothingSounds) {
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_EQ(device_.queueCalls, 0);
    EXPECT_TRUE(AllZero(device_.played));
}

// The cue comes out whole, nothing lost or repeated, and when nothing else
// sounds within a device period of the frame it was started in: no silence
// is kept queued ahead of it.
TEST_F(SoundFeedTest, ACueIsHeardWholeAndSoonAfterItsFrame) {
    for (int frame = 0; frame < 5; ++frame) Frame();
    const std::size_t startedAt = device_.played.size();
    mixer_.Start(Cue::HumanLaunch);
    for (int frame = 0; frame < 60; ++frame) Frame();
    const long first = FirstSound(startedAt);
    ASSERT_GE(first, 0);
    EXPECT_LE(static_cast<std::size_t>(first) - startedAt, static_cast<std::size_t>(PERIOD));
    const std::vector<Sample>& launch = Bank()[CueIndex(Cue::HumanLaunch)];
    // The cue's first samples are silent; it begins at its first sound.
    const auto cueFirst = static_cast<long>(std::find_if(launch.begin(), launch.end(), [](Sample s) { return s != 0; }) -
                                            launch.begin());
    const std::size_t begins = static_cast<std::size_t>(first - cueFirst);
    ASSERT_LE(begins + launch.size(), device_.played.size());
    EXPECT_TRUE(std::equal(launch.begin(), launch.end(), device_.played.begin() + static_cast<long>(begins)));
    EXPECT_TRUE(AllZero(std::span<const Sample>(device_.played).subspan(begins + launch.size())));
}

// A frame that comes too late lets the queue run dry in the middle of a
// sound: from then on the feed keeps a frame more queued, up to its most;
// after calm stretches it comes back down to its least.
TEST_F(SoundFeedTest, RunningDryKeepsMoreQueuedAndCalmLess) {
    mixer_.SetAlarm(1.0f);  // sound that goes on
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(feed_.Target(), feed_.LeastTarget());
    EXPECT_EQ(device_.dry, 0);

    std::size_t expected = feed_.LeastTarget();
    for (int late = 1; late <= 8; ++late) {
        Frame(MOST_FRAMES_AHEAD + 2);  // the game stalls for longer than the most the queue holds
        Frame();
        expected = std::min(feed_.MostTarget(), expected + FRAME_SAMPLES);
        EXPECT_EQ(feed_.Target(), expected) << "after late frame " << late;
        EXPECT_EQ(feed_.RunsDry(), late);
    }
    EXPECT_EQ(feed_.Target(), feed_.MostTarget());

    // Frames on time again: after each calm stretch a quarter frame less,
    // down to the least. (Quiet meanwhile, which makes the frames cheap.)
    mixer_.SetAlarm(0.0f);
    const int calmFrames = CALM_MS / FRAME_MS + 1;
    for (std::size_t target = feed_.Target(); target > feed_.LeastTarget(); target -= FRAME_SAMPLES / 4) {
        for (int frame = 0; frame < calmFrames; ++frame) Frame();
        EXPECT_EQ(feed_.Target(), std::max(feed_.LeastTarget(), target - FRAME_SAMPLES / 4));
    }
    // And there, with frames on time, the queue never runs dry.
    mixer_.SetAlarm(1.0f);
    for (int frame = 0; frame < 20; ++frame) Frame();
    const int dryBefore = device_.dry;
    for (int frame = 0; frame < 300; ++frame) Frame();
    EXPECT_EQ(device_.dry, dryBefore);
    EXPECT_EQ(feed_.RunsDry(), 8);
}

// A device that takes nothing (a browser before the first key, a device gone
// quiet) does not pile up cues to be heard late: they are dropped, and so
// are those started while it stays quiet. The clock may wrap meanwhile.
TEST_F(SoundFeedTest, AStalledDeviceHearsNothingLateWhenItWakes) {
    nowMs_ = INT_MAX - 100;
    mixer_.Start(Cue::MatchWon);
    Frame();
    ASSERT_GT(Peak(device_.played), 0);
    for (int frame = 0; frame < 30; ++frame) {
        if (frame == 20) mixer_.Start(Cue::OilFound);
        QuietFrame();
    }
    EXPECT_TRUE(mixer_.Idle());
    const std::size_t queuedBeforeItWoke = device_.played.size() + device_.Queued();
    EXPECT_LT(queuedBeforeItWoke, Bank()[CueIndex(Cue::MatchWon)].size() / 4);
    for (int frame = 0; frame < 120; ++frame) Frame();
    EXPECT_TRUE(AllZero(std::span<const Sample>(device_.played).subspan(queuedBeforeItWoke)))
        << "only what was queued before it stalled";
}

// A device slow to take its first samples is not taken for stalled.
TEST_F(SoundFeedTest, ADeviceSlowToStartIsNotStalled) {
    mixer_.Start(Cue::MatchLost);
    const int waited = STALL_MS / FRAME_MS - 1;
    for (int frame = 0; frame < waited; ++frame) QuietFrame();
    for (int frame = 0; frame < 90; ++frame) Frame();
    const std::vector<Sample>& lost = Bank()[CueIndex(Cue::MatchLost)];
    ASSERT_GE(device_.played.size(), lost.size());
    EXPECT_TRUE(std::equal(lost.begin(), lost.end(), device_.played.begin()));
}

TEST_F(SoundFeedTest, ADeviceThatRefusesSoundEndsTheFeed) {
    device_.refuses = true;
    EXPECT_TRUE(feed_.Feed(nowMs_)) << "nothing to queue, nothing refused";
    mixer_.Start(Cue::NoOil);
    EXPECT_FALSE(feed_.Feed(nowMs_));
}

}  // namespace
}  // namespace orbitraid::testing
