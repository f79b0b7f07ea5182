#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "platform/KeyCodes.h"
#include "platform/sdl/SdlEvents.h"

namespace orbitraid {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    return event;
}

SDL_Event WheelEvent(Sint32 y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event MotionEvent(Sint32 x, Sint32 y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

RawKeyReport RawKey(RawKeyReport::Kind kind, unsigned keycode) {
    RawKeyReport report;
    report.kind = kind;
    report.keycode = keycode;
    return report;
}

RawKeyReport RawKeyboardState(std::initializer_list<unsigned> heldKeycodes) {
    RawKeyReport report;
    report.kind = RawKeyReport::Kind::KeyboardState;
    for (const unsigned keycode : heldKeycodes) report.heldKeycodes.set(keycode);
    return report;
}

// X11 hardware codes of two keys (any numbers serve; these are Xvfb's).
constexpr unsigned X_RIGHT = 114;
constexpr unsigned X_A = 38;

RawKeyReport RawFocusArrived() {
    RawKeyReport report;
    report.kind = RawKeyReport::Kind::FocusArrived;
    return report;
}

class SdlEventsTest : public ::testing::Test {
protected:
    WindowSignal Apply(const SDL_Event& event) { return translator.Apply(event, input); }
    void PressAndRelease(SDL_Scancode scancode, SDL_Keycode keycode) {
        Apply(KeyEvent(SDL_KEYDOWN, scancode, keycode));
        Apply(KeyEvent(SDL_KEYUP, scancode, keycode));
    }

    // A key as X11 delivers it: the raw message, then SDL's event.
    void RawThenKey(Uint32 type, unsigned keycode, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
        translator.ApplyRaw(RawKey(type == SDL_KEYDOWN ? RawKeyReport::Kind::Press : RawKeyReport::Kind::Release,
                                   keycode));
        Apply(KeyEvent(type, scancode, sym, repeat));
    }
    // The focus comes back as X11 brings it: the raw message of its arrival,
    // SDL's window event and SDL's presses of the modifiers it finds held,
    // then the window system's report of the keys held.
    void FocusBack(std::initializer_list<unsigned> heldKeycodes,
                   std::initializer_list<std::pair<SDL_Scancode, SDL_Keycode>> modifiersPressedBySdl = {}) {
        translator.ApplyRaw(RawFocusArrived());
        Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
        for (const auto& [scancode, sym] : modifiersPressedBySdl) Apply(KeyEvent(SDL_KEYDOWN, scancode, sym));
        translator.ApplyRaw(RawKeyboardState(heldKeycodes));
    }

    EventTranslator translator;
    InputState input;
};

TEST_F(SdlEventsTest, KeyCountsOnceThroughAutoRepeatAndAgainAfterRelease) {
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    for (int i = 0; i < 4; ++i) Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT, true));
    EXPECT_TRUE(input.IsKeyDown(VK_RIGHT));
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);

    Apply(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    EXPECT_FALSE(input.IsKeyDown(VK_RIGHT));
    PressAndRelease(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);
}

TEST_F(SdlEventsTest, BothEnterKeysAreReturnAndShiftsStaySeparate) {
    PressAndRelease(SDL_SCANCODE_RETURN, SDLK_RETURN);
    PressAndRelease(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER);
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
    EXPECT_EQ(input.TakeKeyHits(VK_RETURN), 2);
    EXPECT_TRUE(input.IsKeyDown(161));
    EXPECT_FALSE(input.IsKeyDown(160));
}

// Play reads only Return, Escape, the arrows and the main row's 1, 2 and 3.
// Whether Num Lock is on (the keypad reports digits) or off (it reports
// Home, the arrows, Page Up and so on), a keypad key gives its own code and
// never one of those: its 2, 4, 6 and 8 do not turn the globe and its 1, 2
// and 3 do not build. Only its Enter is Return, as the main one is.
TEST_F(SdlEventsTest, KeypadKeysKeepTheirOwnCodesApartFromThePlayKeys) {
    const int PLAY_CODES[] = {VK_RETURN, VK_ESCAPE, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_1, VK_2, VK_3};
    const struct {
        const char* name;
        SDL_Scancode scancode;
        SDL_Keycode numLockOn, numLockOff;
        int code;
    } keys[] = {
        {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, SDLK_INSERT, 96},
        {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, SDLK_END, 97},
        {"keypad 2", SDL_SCANCODE_KP_2, SDLK_KP_2, SDLK_DOWN, 98},
        {"keypad 3", SDL_SCANCODE_KP_3, SDLK_KP_3, SDLK_PAGEDOWN, 99},
        {"keypad 4", SDL_SCANCODE_KP_4, SDLK_KP_4, SDLK_LEFT, 100},
        {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, SDLK_CLEAR, 101},
        {"keypad 6", SDL_SCANCODE_KP_6, SDLK_KP_6, SDLK_RIGHT, 102},
        {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, SDLK_HOME, 103},
        {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, SDLK_UP, 104},
        {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, SDLK_PAGEUP, 105},
        {"keypad .", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, SDLK_DELETE, 110},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
    };
    for (const auto& key : keys) {
        for (const SDL_Keycode keycode : {key.numLockOn, key.numLockOff}) {
            SCOPED_TRACE(::testing::Message() << key.name << (keycode == key.numLockOn ? "" : " without Num Lock"));
            Apply(KeyEvent(SDL_KEYDOWN, key.scancode, keycode));
            EXPECT_TRUE(input.IsKeyDown(key.code));
            for (const int play : PLAY_CODES) {
                if (play == key.code) continue;
                EXPECT_FALSE(input.IsKeyDown(play)) << play;
                EXPECT_EQ(input.TakeKeyHits(play), 0) << play;
            }
            Apply(KeyEvent(SDL_KEYUP, key.scancode, keycode));
            EXPECT_EQ(input.TakeKeyHits(key.code), 1);
        }
    }
}

TEST_F(SdlEventsTest, ButtonsGetTheGamesNumbers) {
    struct ButtonCase {
        Uint8 sdlButton;
        int button;  // 0: none
    };
    const ButtonCase cases[] = {
        {SDL_BUTTON_LEFT, BUTTON_LEFT},
        {SDL_BUTTON_RIGHT, BUTTON_RIGHT},
        {SDL_BUTTON_MIDDLE, BUTTON_MIDDLE},
        {SDL_BUTTON_X1, 0},
        {SDL_BUTTON_X2, 0},
    };
    for (const ButtonCase& c : cases) {
        Apply(ButtonEvent(SDL_MOUSEBUTTONDOWN, c.sdlButton));
        Apply(ButtonEvent(SDL_MOUSEBUTTONUP, c.sdlButton));
        for (int button = BUTTON_LEFT; button <= BUTTON_MIDDLE; ++button) {
            EXPECT_EQ(input.TakeButtonHits(button), button == c.button ? 1 : 0)
                << "SDL button " << int{c.sdlButton} << ", game button " << button;
        }
    }
}

// One notch is 1 and away from the user counts up, also when the system
// reports the wheel flipped for "natural scrolling".
TEST_F(SdlEventsTest, WheelNotchesAwayFromTheUserCountUp) {
    Apply(WheelEvent(1));
    Apply(WheelEvent(1));
    Apply(WheelEvent(-3));
    EXPECT_EQ(input.WheelPosition(), -1);
    Apply(WheelEvent(-1, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_EQ(input.WheelPosition(), 0);
    Apply(WheelEvent(2, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_EQ(input.WheelPosition(), -2);
}

TEST_F(SdlEventsTest, PointerFollowsMotion) {
    Apply(MotionEvent(17, 230));
    EXPECT_EQ(input.PointerX(), 17);
    EXPECT_EQ(input.PointerY(), 230);
}

TEST_F(SdlEventsTest, CloseRequestsAreReportedAndOtherWindowEventsIgnored) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Apply(quit), WindowSignal::CloseRequested);
    EXPECT_EQ(Apply(WindowEvent(SDL_WINDOWEVENT_CLOSE)), WindowSignal::CloseRequested);

    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP, SDLK_UP));
    Apply(WheelEvent(1));
    for (const Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE,
                             SDL_WINDOWEVENT_MOVED}) {
        EXPECT_EQ(Apply(WindowEvent(what)), WindowSignal::None) << int{what};
    }
    EXPECT_TRUE(input.IsKeyDown(VK_UP));
    EXPECT_EQ(input.WheelPosition(), 1);
}

TEST_F(SdlEventsTest, LosingFocusForgetsHeldKeysCountsAndWheel) {
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    Apply(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    Apply(WheelEvent(2));

    EXPECT_EQ(Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), WindowSignal::FocusLost);

    EXPECT_FALSE(input.IsKeyDown(160));
    EXPECT_EQ(input.TakeKeyHits(160), 0);
    EXPECT_EQ(input.TakeButtonHits(BUTTON_LEFT), 0);
    EXPECT_EQ(input.WheelPosition(), 0);
}

// SDL forgets every key when the focus goes. Coming back, it reports the
// held modifiers as pressed at once, and the keyboard's auto-repeat brings
// the other held keys as fresh presses, up to its delay later. Both stay up
// for the game until released and pressed again.
TEST_F(SdlEventsTest, KeyHeldAcrossTheSwitchCountsAsUpUntilPressedAgain) {
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    FocusBack({50, X_RIGHT}, {{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT}});
    RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);  // the first auto-repeat
    for (int i = 0; i < 5; ++i) RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
    RawThenKey(SDL_KEYDOWN, X_A, SDL_SCANCODE_A, SDLK_a);  // pressed after coming back: counts
    RawThenKey(SDL_KEYUP, X_A, SDL_SCANCODE_A, SDLK_a);

    EXPECT_FALSE(input.IsKeyDown(160));
    EXPECT_FALSE(input.IsKeyDown(VK_RIGHT));
    EXPECT_EQ(input.TakeKeyHits(160), 0);
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 0);
    EXPECT_EQ(input.TakeKeyHits(65), 1);

    RawThenKey(SDL_KEYUP, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    RawThenKey(SDL_KEYUP, 50, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    RawThenKey(SDL_KEYDOWN, 50, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    EXPECT_TRUE(input.IsKeyDown(VK_RIGHT));
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);
    EXPECT_EQ(input.TakeKeyHits(160), 1);
}

// Without a window manager X gives the keys to the window under the pointer
// even while another window has the focus: the repeats of a key held from
// before the switch reach the game while it is away, as new presses to SDL,
// which forgot the key. Whether the game reads them while away or only after
// coming back, in the same batch as the focus's return, the key stays up
// until it is pressed again.
TEST_F(SdlEventsTest, RepeatsThatArriveWhileAwayDoNotCount) {
    for (const bool readBeforeReturn : {true, false}) {
        SCOPED_TRACE(readBeforeReturn ? "read while away" : "read after coming back");
        translator = EventTranslator{};
        input = InputState{};
        RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
        EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);
        Apply(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT));  // SDL's forgetting
        Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
        RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
        if (readBeforeReturn) {
            EXPECT_FALSE(input.IsKeyDown(VK_RIGHT));
            EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 0);
        }
        FocusBack({X_RIGHT});
        RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
        EXPECT_FALSE(input.IsKeyDown(VK_RIGHT));
        EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 0);

        RawThenKey(SDL_KEYUP, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
        RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
        EXPECT_TRUE(input.IsKeyDown(VK_RIGHT));
        EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);
    }
}

// SDL also catches up after a report of the keyboard while the window keeps
// the focus (X11 sends one whenever the pointer comes in): what it presses
// then was held before. The next raw press is the player's again.
TEST_F(SdlEventsTest, SdlCatchingUpWithTheKeyboardIsNoPress) {
    translator.ApplyRaw(RawKeyboardState({50, 62}));
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT));
    RawThenKey(SDL_KEYDOWN, X_A, SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(input.TakeKeyHits(160), 0);
    EXPECT_EQ(input.TakeKeyHits(161), 0);
    EXPECT_EQ(input.TakeKeyHits(65), 1);
}

// A key released while the player was away is not held: pressed once back,
// it counts. A mark from a raw press SDL turned into no event (a key SDL
// cannot name) does not stick to the next key.
TEST_F(SdlEventsTest, KeysNotHeldAcrossTheSwitchCountAsUsual) {
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    FocusBack({X_RIGHT, 200});
    translator.ApplyRaw(RawKey(RawKeyReport::Kind::Release, X_RIGHT));
    RawThenKey(SDL_KEYDOWN, X_RIGHT, SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);

    translator.ApplyRaw(RawKey(RawKeyReport::Kind::Press, 200));  // no SDL event follows
    RawThenKey(SDL_KEYDOWN, X_A, SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(input.TakeKeyHits(65), 1);
}

// Without raw messages to go by, keys count as SDL reports them.
TEST_F(SdlEventsTest, WithoutRawMessagesKeysCountAsReported) {
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Apply(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);
}

// Windows reports no keyboard state when the focus comes back, but marks
// each press of a key that was already down: the first auto-repeat of a key
// held across the switch is such a press, while SDL, which forgot the key,
// reports it as new. A key pressed after coming back is not marked.
TEST_F(SdlEventsTest, PressMarkedAlreadyDownAfterTheSwitchCountsAsUpUntilPressedAgain) {
    constexpr unsigned WIN_RIGHT = 39;  // Windows names keys by virtual-key code
    constexpr unsigned WIN_A = 65;
    const auto windowsPress = [this](unsigned code, bool alreadyDown, SDL_Scancode scancode, SDL_Keycode sym,
                                     bool repeat) {
        RawKeyReport report = RawKey(RawKeyReport::Kind::Press, code);
        report.alreadyDown = alreadyDown;
        translator.ApplyRaw(report);
        Apply(KeyEvent(SDL_KEYDOWN, scancode, sym, repeat));
    };
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    windowsPress(WIN_RIGHT, true, SDL_SCANCODE_RIGHT, SDLK_RIGHT, false);
    windowsPress(WIN_RIGHT, true, SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
    windowsPress(WIN_A, false, SDL_SCANCODE_A, SDLK_a, false);
    EXPECT_FALSE(input.IsKeyDown(VK_RIGHT));
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 0);
    EXPECT_TRUE(input.IsKeyDown(65));
    EXPECT_EQ(input.TakeKeyHits(65), 1);

    // Held while the window keeps the focus, a key's auto-repeats are marked
    // too; it stays down and counts once.
    windowsPress(WIN_A, true, SDL_SCANCODE_A, SDLK_a, true);
    EXPECT_TRUE(input.IsKeyDown(65));
    EXPECT_EQ(input.TakeKeyHits(65), 0);

    translator.ApplyRaw(RawKey(RawKeyReport::Kind::Release, WIN_RIGHT));
    Apply(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    windowsPress(WIN_RIGHT, false, SDL_SCANCODE_RIGHT, SDLK_RIGHT, false);
    EXPECT_TRUE(input.IsKeyDown(VK_RIGHT));
    EXPECT_EQ(input.TakeKeyHits(VK_RIGHT), 1);
}

// What was held at one switch is forgotten at the next.
TEST_F(SdlEventsTest, HeldKeysAreForgottenAtTheNextSwitch) {
    FocusBack({X_A});
    RawThenKey(SDL_KEYDOWN, X_A, SDL_SCANCODE_A, SDLK_a);
    Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    FocusBack({});
    RawThenKey(SDL_KEYDOWN, X_A, SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(input.TakeKeyHits(65), 1);
}

}  // namespace
}  // namespace orbitraid
