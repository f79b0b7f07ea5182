#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/FramePacer.h"

namespace orbitraid {
namespace {

// A game loop against a fake clock: each frame's work takes `workMs`, then
// the pacer's wait is slept exactly. Records the times frames were shown.
class PacedLoop {
public:
    explicit PacedLoop(int startMs) : now_(startMs) { pacer_.Start(startMs); }

    void Frame(int workMs) {
        now_ += workMs;
        now_ += pacer_.NextWait(now_);
        shown_.push_back(now_);
    }

    int Now() const { return now_; }
    const std::vector<int>& Shown() const { return shown_; }

private:
    FramePacer pacer_{60};
    int now_;
    std::vector<int> shown_;
};

TEST(FramePacerTest, SixtyFramesASecondAtSixteenOrSeventeenMs) {
    PacedLoop loop(5000);
    for (int i = 0; i < 120; ++i) loop.Frame(3);
    const std::vector<int>& shown = loop.Shown();
    EXPECT_EQ(shown[59], 6000);  // frame 60 is due exactly one second in
    EXPECT_EQ(shown[119], 7000);
    int previous = 5000;
    for (const int time : shown) {
        EXPECT_TRUE(time - previous == 16 || time - previous == 17) << time - previous;
        previous = time;
    }
}

// A frame that took too long is shown at once, and the schedule starts again
// from that moment: no burst of short frames to make up the lost time.
TEST(FramePacerTest, LateFrameRestartsTheSchedule) {
    PacedLoop loop(0);
    for (int i = 0; i < 10; ++i) loop.Frame(2);
    const int beforeLate = loop.Now();
    loop.Frame(40);
    EXPECT_EQ(loop.Now(), beforeLate + 40);
    for (int i = 0; i < 5; ++i) loop.Frame(0);
    const std::vector<int>& shown = loop.Shown();
    for (std::size_t i = 11; i < shown.size(); ++i) {
        const int interval = shown[i] - shown[i - 1];
        EXPECT_TRUE(interval == 16 || interval == 17) << "frame " << i << ": " << interval;
    }
}

// Frame 2 is due at 2000 / 60 = 33 ms. Shown at exactly 33, the schedule
// restarts there (33 * 60 = 1980), so frame 3 waits 2980 / 60 - 33 = 16 ms;
// a schedule that kept counting would wait 3000 / 60 - 33 = 17.
TEST(FramePacerTest, WaitOfExactlyZeroAlsoRestarts) {
    FramePacer pacer(60);
    pacer.Start(0);
    EXPECT_EQ(pacer.NextWait(0), 16);
    EXPECT_EQ(pacer.NextWait(33), 0);
    EXPECT_EQ(pacer.NextWait(33), 16);
}

struct FirstWaitCase {
    int nowMs;  // the clock at the first frame; the window opened at 0
    int wait;
};

// Waits of a second or more mean the clock jumped back; they are not slept.
TEST(FramePacerTest, WaitsOfASecondOrMoreAreNotSlept) {
    const FirstWaitCase cases[] = {
        {0, 16}, {15, 1}, {16, 0}, {-983, 999}, {-984, 0}, {-100000, 0},
    };
    for (const FirstWaitCase& c : cases) {
        FramePacer pacer(60);
        pacer.Start(0);
        EXPECT_EQ(pacer.NextWait(c.nowMs), c.wait) << "now " << c.nowMs;
    }
    FramePacer pacer(60);
    pacer.Start(0);
    ASSERT_EQ(pacer.NextWait(-5000), 0);
    const int next = pacer.NextWait(-5000);
    EXPECT_TRUE(next == 16 || next == 17) << next;
}

// The millisecond clock is a 32-bit integer: after 24.8 days of uptime it
// jumps from the largest value to the smallest. The schedule survives that
// with one unpaced frame.
TEST(FramePacerTest, ClockWrapCostsOneFrame) {
    FramePacer pacer(60);
    pacer.Start(INT_MAX - 20);
    EXPECT_EQ(pacer.NextWait(INT_MAX - 20), 16);
    EXPECT_EQ(pacer.NextWait(INT_MIN + 5), 0);
    const int next = pacer.NextWait(INT_MIN + 5);
    EXPECT_TRUE(next == 16 || next == 17) << next;
}

}  // namespace
}  // namespace orbitraid
