#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "platform/core/InputState.h"
#include "platform/headless/ScriptedPlatform.h"

namespace orbitraid {
namespace {

class InputStateTest : public ::testing::Test {
protected:
    void Press(int code, int times = 1) {
        for (int i = 0; i < times; ++i) {
            input.KeyDown(code, false);
            input.KeyUp(code);
        }
    }
    void Click(int button) {
        input.ButtonDown(button);
        input.ButtonUp(button);
    }

    InputState input;
};

TEST_F(InputStateTest, HitsPileUpUntilReadAndReadingResetsThem) {
    Press(VK_RETURN, 3);
    Press(VK_ESCAPE);
    EXPECT_EQ(input.TakeKeyHits(VK_RETURN), 3);
    EXPECT_EQ(input.TakeKeyHits(VK_RETURN), 0);
    EXPECT_EQ(input.TakeKeyHits(VK_ESCAPE), 1);
}

TEST_F(InputStateTest, HeldKeyCountsOnceWhateverRepeats) {
    input.KeyDown(VK_LEFT, false);
    for (int i = 0; i < 5; ++i) input.KeyDown(VK_LEFT, true);
    input.KeyDown(VK_LEFT, false);  // a second report of the same press
    EXPECT_TRUE(input.IsKeyDown(VK_LEFT));
    EXPECT_EQ(input.TakeKeyHits(VK_LEFT), 1);

    input.KeyUp(VK_LEFT);
    EXPECT_FALSE(input.IsKeyDown(VK_LEFT));
    input.KeyDown(VK_LEFT, false);  // counts again only after the release
    EXPECT_EQ(input.TakeKeyHits(VK_LEFT), 1);
}

TEST_F(InputStateTest, CodesOutsideTheRangeAreIgnored) {
    for (const int code : {-1, 0, 256, 1000}) {
        input.KeyDown(code, false);
        EXPECT_FALSE(input.IsKeyDown(code)) << code;
        EXPECT_EQ(input.TakeKeyHits(code), 0) << code;
    }
    EXPECT_EQ(input.TakeLowestKeyHit(), 0);
    for (const int code : {KEY_CODE_MIN, KEY_CODE_MAX}) {
        Press(code);
        EXPECT_EQ(input.TakeKeyHits(code), 1) << code;
    }
    for (const int button : {0, 4}) {
        input.ButtonDown(button);
        EXPECT_EQ(input.TakeButtonHits(button), 0) << button;
    }
}

TEST_F(InputStateTest, ButtonsCountLikeKeys) {
    Click(BUTTON_LEFT);
    Click(BUTTON_LEFT);
    input.ButtonDown(BUTTON_RIGHT);
    input.ButtonDown(BUTTON_RIGHT);  // still held: no second hit
    EXPECT_EQ(input.TakeButtonHits(BUTTON_LEFT), 2);
    EXPECT_EQ(input.TakeButtonHits(BUTTON_RIGHT), 1);
    EXPECT_EQ(input.TakeButtonHits(BUTTON_MIDDLE), 0);
    EXPECT_EQ(input.TakeButtonHits(BUTTON_LEFT), 0);
}

TEST_F(InputStateTest, WheelSumsNotchesBothWays) {
    input.WheelMoved(1);
    input.WheelMoved(1);
    input.WheelMoved(-3);
    EXPECT_EQ(input.WheelPosition(), -1);
    EXPECT_EQ(input.WheelPosition(), -1);  // reading does not reset it
}

// Switching away and back forgets everything held or counted, except where
// the pointer is.
TEST_F(InputStateTest, ActivationChangeForgetsKeysButtonsAndWheel) {
    input.KeyDown(VK_UP, false);
    Press(VK_1);
    input.ButtonDown(BUTTON_LEFT);
    input.WheelMoved(4);
    input.PointerMoved(100, 50);

    input.ActivationChanged();

    EXPECT_FALSE(input.IsKeyDown(VK_UP));
    EXPECT_EQ(input.TakeKeyHits(VK_UP), 0);
    EXPECT_EQ(input.TakeKeyHits(VK_1), 0);
    EXPECT_EQ(input.TakeButtonHits(BUTTON_LEFT), 0);
    EXPECT_EQ(input.WheelPosition(), 0);
    EXPECT_EQ(input.PointerX(), 100);
    EXPECT_EQ(input.PointerY(), 50);
    input.ButtonDown(BUTTON_LEFT);  // the held button was forgotten too
    EXPECT_EQ(input.TakeButtonHits(BUTTON_LEFT), 1);
}

// What WaitForKey does first: keys only; the mouse keeps its counts.
TEST_F(InputStateTest, ClearingKeysLeavesTheMouseAlone) {
    input.KeyDown(VK_DOWN, false);
    Press(VK_RETURN);
    Click(BUTTON_RIGHT);
    input.WheelMoved(2);

    input.ClearKeys();

    EXPECT_FALSE(input.IsKeyDown(VK_DOWN));
    EXPECT_EQ(input.TakeLowestKeyHit(), 0);
    EXPECT_EQ(input.TakeButtonHits(BUTTON_RIGHT), 1);
    EXPECT_EQ(input.WheelPosition(), 2);
}

TEST_F(InputStateTest, LowestKeyHitComesFirstAndIsConsumedWhole) {
    Press(VK_3);
    Press(VK_ESCAPE, 2);
    Press(VK_RETURN);
    EXPECT_EQ(input.TakeLowestKeyHit(), VK_RETURN);
    EXPECT_EQ(input.TakeLowestKeyHit(), VK_ESCAPE);
    EXPECT_EQ(input.TakeLowestKeyHit(), VK_3);
    EXPECT_EQ(input.TakeLowestKeyHit(), 0);
}

// The scripted platform's wait follows the same rules as the real one: keys
// the game was told about before the wait do not end it, and clicks survive it.
TEST(ScriptedWaitTest, WaitIgnoresEarlierKeysAndKeepsClicks) {
    ScriptedPlatform platform;
    platform.OpenWindow(320, 240, 0, 60, 2);
    platform.PressKey(VK_1);
    platform.Click(BUTTON_LEFT);
    platform.OnWait([](ScriptedPlatform& p) { p.Click(BUTTON_LEFT); });
    platform.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_ESCAPE); });

    EXPECT_EQ(platform.WaitForKey(), VK_ESCAPE);
    EXPECT_EQ(platform.KeyHitCount(VK_1), 0);
    EXPECT_EQ(platform.ButtonHitCount(BUTTON_LEFT), 2);
    EXPECT_THROW(platform.WaitForKey(), WindowClosed);
}

// A key whose message was still waiting when the wait began (here: due
// before the first platform call) was pressed after the keys were cleared,
// and ends the wait at once; the wait's own actions are left for the next.
TEST(ScriptedWaitTest, AKeyStillWaitingWhenTheWaitBeginsEndsIt) {
    ScriptedPlatform platform;
    platform.OpenWindow(320, 240, 0, 60, 2);
    platform.PressKey(VK_1);
    platform.At(0, [](ScriptedPlatform& p) { p.PressKey(VK_3); });
    platform.OnWait([](ScriptedPlatform& p) { p.PressKey(VK_ESCAPE); });

    EXPECT_EQ(platform.WaitForKey(), VK_3);
    EXPECT_EQ(platform.KeyHitCount(VK_1), 0);
    EXPECT_EQ(platform.WaitForKey(), VK_ESCAPE);
}

}  // namespace
}  // namespace orbitraid
