#pragma once
#include <array>

namespace orbitraid {

// What the player's keyboard and mouse have done, kept as the game reads it:
// per-code hit counts that grow until read, the keys and buttons held now, the
// wheel's notch total and the last pointer position. The real window and the
// scripted stand-in both feed their events through this one class, so the
// tests and the game see the same rules.
class InputState {
public:
    static constexpr int KEY_CODES = 256;  // codes 1..255 are used
    static constexpr int BUTTONS = 4;      // 1 left, 2 right, 3 middle

    // A key went down. Auto-repeat is not a new press: a held key counts
    // again only after it has been released.
    void KeyDown(int code, bool autoRepeat);
    void KeyUp(int code);
    void ButtonDown(int button);
    void ButtonUp(int button);
    void WheelMoved(int notches);  // away from the user is positive
    void PointerMoved(int x, int y);

    // Losing or regaining activation forgets everything held or counted.
    void ActivationChanged();
    // Used by WaitForKey: key states and key counts only; buttons keep theirs.
    void ClearKeys();

    int TakeKeyHits(int code);
    bool IsKeyDown(int code) const;
    int TakeButtonHits(int button);
    int WheelPosition() const { return wheel_; }
    int PointerX() const { return pointerX_; }
    int PointerY() const { return pointerY_; }

    // The lowest key code with a hit, its count consumed; 0 when none.
    int TakeLowestKeyHit();

private:
    static bool ValidKey(int code) { return code >= 1 && code < KEY_CODES; }
    static bool ValidButton(int button) { return button >= 1 && button < BUTTONS; }

    std::array<int, KEY_CODES> keyHits_{};
    std::array<bool, KEY_CODES> keyDown_{};
    std::array<int, BUTTONS> buttonHits_{};
    std::array<bool, BUTTONS> buttonDown_{};
    int wheel_ = 0;
    int pointerX_ = 0;
    int pointerY_ = 0;
};

}  // namespace orbitraid
