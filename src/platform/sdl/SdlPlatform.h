#pragma once
// The real platform: an SDL2 window with an OpenGL context, paced frames,
// keyboard and mouse input, the clock, random numbers, textures, text and
// sound.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Platform.h"
#include "platform/core/FramePacer.h"
#include "platform/core/PolledInputPlatform.h"
#include "platform/core/Random.h"
#include "platform/sdl/ClientAreaKeeper.h"
#include "platform/sdl/HudText.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEvents.h"


namespace orbitraid {

struct WindowRequest;

// SDL's video system would not start: there is no display to show a window on.
class DisplayUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The display is there but refused the window or its OpenGL context.
class WindowUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlPlatform : public PolledInputPlatform {
public:
    // Starts SDL's video system; throws DisplayUnavailable without a display.
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Throws WindowUnavailable when the window or context cannot be made.
    void OpenWindow(int width, int height, int depth, int rate, int flags) override;
    void PresentFrame(int syncMode) override;
    int WaitForKey() override;
    int ClockMs() override;
    void SeedRandom(int seed) override;
    int RandomInt(int a, int b) override;
    TextureName LoadTexture(const std::string& path) override;
    void DrawHudText(const std::string& text, int x, int y) override;
    void PlayCue(Cue cue) override;
    void SetAlarm(float level) override;
    void SetMuted(bool muted) override;

    // Puts the game window away and shows a modal error box in its place;
    // returns once the user has dismissed it, false if no box could be shown.
    // Long lines are wrapped and a very long message shortened in the middle,
    // so that the box fits a 640 x 480 screen.
    bool ShowErrorBox(const std::string& title, const std::string& message);

    // Whether the window was closed or the program asked to stop (SIGINT and
    // SIGTERM come as such a request), including a request still waiting to
    // be seen, say one that came while a file was being read.
    bool StopRequested();

private:
    struct VideoSystem {
        VideoSystem();
        ~VideoSystem();
        VideoSystem(const VideoSystem&) = delete;
        VideoSystem& operator=(const VideoSystem&) = delete;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct ContextDeleter {
        void operator()(void* context) const;
    };

    void CreateWindowAndContext(const WindowRequest& request);
    void StartInput(int width, int height);
    void ProcessWaitingMessages() override { PumpEvents(); }
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void ThrowIfClosed() const;
    SDL_Window* RequireWindow() const;

    // Declared in the order they are made; the font texture is destroyed
    // first, while its context is still alive.
    VideoSystem video_;
    SdlAudio audio_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    HudText hudText_;

    ClientAreaKeeper clientArea_;
    EventTranslator events_;
    std::optional<FramePacer> pacer_;  // from the window's opening on
    Random random_;
    bool closed_ = false;
};

}  // namespace orbitraid
