#pragma once
// The one header through which game code reaches the machine: window, pacing,
// input, clock, random numbers, textures, text and sound. The game never
// includes SDL or any other platform header; a real window and the scripted
// stand-in used by the tests both implement this interface.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orbitraid {

using TextureName = std::uint32_t;  // an OpenGL texture object name; 0 is "no texture"

// Thrown by any platform operation once the user has closed the window. It
// unwinds the game from wherever it is (a frame, a wait for a key) back to
// main, which ends the program cleanly with status 0.
struct WindowClosed {};

// A data file the game cannot do without is missing or unusable. The message
// names the file and the reason; main reports it and exits non-zero.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file), reason_(reason) {}
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

// The bits of OpenWindow's flags: the OpenGL buffers the window asks for.
// Colour is always there; a buffer whose bit is clear is not asked for.
inline constexpr int WINDOW_FLAG_BACK_BUFFER = 2;
inline constexpr int WINDOW_FLAG_ALPHA = 4;
inline constexpr int WINDOW_FLAG_DEPTH = 8;
inline constexpr int WINDOW_FLAG_STENCIL = 16;
inline constexpr int WINDOW_FLAG_ACCUMULATION = 32;

// The game's sounds: one short cue for each event the player cares about.
enum class Cue {
    MatchStart,
    WellBuilt,
    SiloBuilt,
    OilFound,
    NoOil,
    HumanLaunch,
    ComputerLaunch,
    RocketStrike,
    MatchWon,
    MatchLost,
};
inline constexpr int CUE_COUNT = 10;

class Platform {
public:
    virtual ~Platform() = default;

    // Window and pacing. PresentFrame keeps a schedule of `rate` frames a
    // second from the moment the window opened.
    virtual void OpenWindow(int width, int height, int depth, int rate, int flags) = 0;
    virtual void PresentFrame(int syncMode) = 0;

    // Input. Key codes are Windows virtual-key codes 1..255 (see KeyCodes.h);
    // buttons are 1 left, 2 right, 3 middle. Every query first processes the
    // window-system events that are waiting.
    virtual int KeyHitCount(int code) = 0;
    virtual bool IsKeyDown(int code) = 0;
    virtual int ButtonHitCount(int button) = 0;
    virtual int WheelPosition() = 0;
    virtual int PointerX() = 0;
    virtual int PointerY() = 0;
    virtual int WaitForKey() = 0;

    // Clock and random numbers.
    virtual int ClockMs() = 0;
    virtual void SeedRandom(int seed) = 0;
    virtual int RandomInt(int a, int b) = 0;

    // Textures and text. LoadTexture throws AssetError when the file cannot be
    // turned into a texture.
    virtual TextureName LoadTexture(const std::string& path) = 0;
    virtual void DrawHudText(const std::string& text, int x, int y) = 0;

    // Sound. PlayCue starts a cue; SetAlarm sets how loud the launch alarm
    // sounds from now on, 0 (not at all) to 1; SetMuted(true) silences both,
    // what is playing included, until SetMuted(false). None of them waits or
    // fails: without a sound device they do nothing.
    virtual void PlayCue(Cue cue) = 0;
    virtual void SetAlarm(float level) = 0;
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace orbitraid
