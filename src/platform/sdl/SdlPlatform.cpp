#include "platform/sdl/SdlPlatform.h"

#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdint>

#include "platform/core/BoxText.h"
#include "platform/sdl/AddressSpace.h"
#include "platform/sdl/BoxLocale.h"
#include "platform/sdl/DisplayCheck.h"
#include "platform/sdl/DisplayErrors.h"
#include "platform/sdl/FrameWait.h"
#include "platform/sdl/HeapPolicy.h"
#include "platform/sdl/ScreenSaver.h"
#include "platform/sdl/TextureUpload.h"
#include "platform/sdl/WindowRequest.h"

namespace orbitraid {

namespace {
constexpr const char* WINDOW_CAPTION = "ORBITRAID";
constexpr int WINDOW_LEFT = 32;  // the client area's top-left corner on the screen
constexpr int WINDOW_TOP = 32;
constexpr Uint32 WAIT_RETRY_MS = 10;
// An error box is as wide as its longest line and as tall as its lines. In
// the 12-point font SDL's X11 box asks for, the widest characters ("W", "m",
// most letters beyond ASCII) take about 17 pixels and a line 23, around some
// 130 pixels of frame and button: 36 characters and 13 lines keep the box
// within a 640 x 480 screen whatever the characters are.
constexpr BoxTextLimits ERROR_BOX_TEXT{36, 13};

std::string SdlErrorText(const std::string& what) { return what + ": " + SDL_GetError(); }

std::string MebibytesText(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// A limit on the address space too tight for the GL driver is said as such
// before the driver is loaded: in it, the driver would crash or have the
// display refuse its context.
void CheckAddressSpaceForWindow() {
    const std::optional<std::uint64_t> limit = AddressSpaceLimit();
    if (!limit || *limit >= LEAST_ADDRESS_SPACE_BYTES) return;
    throw WindowUnavailable("too little memory for the window: the process may use " + MebibytesText(*limit) +
                            " of address space (ulimit -v), and the window and its OpenGL driver need at least " +
                            MebibytesText(LEAST_ADDRESS_SPACE_BYTES));
}


using SteadyTime = std::chrono::steady_clock::time_point;

// The start of the millisecond a steady-clock reading falls in.
SteadyTime TickOf(SteadyTime time) { return std::chrono::floor<std::chrono::milliseconds>(time); }

// The game's clock: the monotonic clock counts from system start, and the
// game's integer clock keeps its low 32 bits, as a 32-bit millisecond counter
// would.
int MillisecondsOf(SteadyTime time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return static_cast<int>(static_cast<std::uint32_t>(ms));
}
}  // namespace

SdlPlatform::VideoSystem::VideoSystem() {
    KeepFreedMemoryInHeap();  // before SDL loads the GL driver, which allocates every frame
    FitHeapToAddressLimit();
    // SDL would hold the screen saver off for as long as the program runs; the
    // window holds it off only while it is active (see HandleEvent).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The program has its own main rather than SDL's (SDL_MAIN_HANDLED), so
    // it says itself that start-up is done; Windows' SDL refuses to start
    // otherwise.
    SDL_SetMainReady();
    const DisplayEnvironment environment = CurrentDisplayEnvironment();
    if (const auto missing = MissingDisplay(environment)) throw DisplayUnavailable(*missing);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversToTry(environment).c_str());
    // SDL lays the monitors of every screen of an X server over one another
    // at the same coordinates and opens a window on the first that holds its
    // place, which is on the first screen. Without the monitors (XRandR) it
    // knows only the screen the display names, and opens the window there.
    if (NamedScreen(environment) != 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        DisplayUnavailable failure(SdlErrorText("cannot start the video system"));
        SDL_Quit();  // whatever SDL had started on the way
        throw failure;
    }
    // The window system's raw messages tell which keys were already held
    // when the focus came back (see EventTranslator).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

SdlPlatform::VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

void SdlPlatform::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

void SdlPlatform::ContextDeleter::operator()(void* context) const { SDL_GL_DeleteContext(context); }

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::OpenWindow(int width, int height, int depth, int rate, int flags) {
    if (window_) throw std::logic_error("OpenWindow: the window is already open");
    FramePacer pacer(rate);
    CheckAddressSpaceForWindow();
    CreateWindowAndContext(MakeWindowRequest(width, height, depth, flags));
    // Frames are paced by the clock, never by the display. Some servers (Xvfb)
    // cannot change the swap interval; their swaps do not wait anyway.
    SDL_GL_SetSwapInterval(0);
    StartInput(width, height);
    HoldOffScreenSaver();
    // After the window, so that it shows without waiting for the sound.
    audio_.Open();
    pacer.Start(ClockMs());
    pacer_ = pacer;
}

void SdlPlatform::CreateWindowAndContext(const WindowRequest& request) {
    // SDL loads the GL driver with the window. A display that refuses what
    // the driver asks answers with an error; where SDL itself goes on as if
    // nothing had happened, the error is reported as the window's.
    const DisplayRefusals refusals;
    ApplyGlAttributes(request.buffers);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (request.fullscreen) flags |= SDL_WINDOW_FULLSCREEN;
    window_.reset(SDL_CreateWindow(WINDOW_CAPTION, WINDOW_LEFT, WINDOW_TOP, request.width,
                                   request.height, flags));
    if (!window_) throw WindowUnavailable(SdlErrorText("cannot open the window"));
    if (!request.fullscreen) {
        clientArea_ = ClientAreaKeeper(WINDOW_LEFT, WINDOW_TOP, request.width, request.height);
    }
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw WindowUnavailable(SdlErrorText("cannot create the OpenGL context"));
    if (SDL_GL_MakeCurrent(window_.get(), context_.get()) != 0) {
        throw WindowUnavailable(SdlErrorText("cannot use the OpenGL context"));
    }
    const std::string refused = refusals.First(window_.get());
    if (!refused.empty()) throw WindowUnavailable("cannot open the window with OpenGL: " + refused);
}

void SdlPlatform::StartInput(int width, int height) {
    input_ = InputState{};
    SDL_WarpMouseInWindow(window_.get(), width / 2, height / 2);
    input_.PointerMoved(width / 2, height / 2);
}

void SdlPlatform::PresentFrame(int /*syncMode*/) {
    ThrowIfClosed();
    SDL_Window* window = RequireWindow();
    // The frame's drawing is finished before the wait, so that showing it
    // afterwards is only a copy and it appears on time.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    // The frame's cues are mixed at once, before the wait, to be heard soon.
    audio_.Feed(MillisecondsOf(now));
    const int wait = pacer_->NextWait(MillisecondsOf(now));
    // Sleep until the clock shows the due millisecond, counted from the tick
    // it shows now rather than from this moment inside that tick: otherwise
    // each frame would be shown up to a millisecond late, by a different
    // amount each time.
    SleepUntil(TickOf(now) + std::chrono::milliseconds(wait));
    SDL_GL_SwapWindow(window);
    // Keeps the window answering the system even in stretches where the
    // game reads no input.
    PumpEvents();
}

int SdlPlatform::WaitForKey() {
    // Keys the game has already been told about are forgotten. A key whose
    // message is still waiting when the wait begins was pressed after that,
    // so it counts: the keys are cleared before any message is processed.
    ThrowIfClosed();
    input_.ClearKeys();
    for (;;) {
        // The result's cue goes on sounding while the game waits.
        audio_.Feed(ClockMs());
        // Polled rather than waited for: while SDL waits for an event, its
        // X11 layer may send the window a wake-up message on a connection of
        // its own, and when the close request that ends the wait makes us
        // destroy the window first, the server answers that message with an
        // error that ends the process with status 1.
        SDL_Event event;
        if (SDL_PollEvent(&event) != 0) {
            HandleEvent(event);
        } else {
            SDL_Delay(WAIT_RETRY_MS);
        }
        if (const int code = input_.TakeLowestKeyHit(); code != 0) return code;
    }
}

int SdlPlatform::ClockMs() { return MillisecondsOf(std::chrono::steady_clock::now()); }

void SdlPlatform::SeedRandom(int seed) { random_.Seed(seed); }

int SdlPlatform::RandomInt(int a, int b) { return random_.Int(a, b); }

TextureName SdlPlatform::LoadTexture(const std::string& path) {
    RequireWindow();
    // A stop asked for while an earlier texture was loading ends the program
    // here, before the next one, rather than after all of them.
    PumpEvents();
    return LoadTextureFile(path);
}

void SdlPlatform::DrawHudText(const std::string& text, int x, int y) {
    RequireWindow();
    hudText_.Draw(text, x, y);
}

void SdlPlatform::PlayCue(Cue cue) { audio_.PlayCue(cue); }

void SdlPlatform::SetAlarm(float level) { audio_.SetAlarm(level); }

void SdlPlatform::SetMuted(bool muted) { audio_.SetMuted(muted); }

bool SdlPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    // The game cannot go on, so its window goes: the box stands alone.
    if (window_) SDL_HideWindow(window_.get());
    const std::string fitted = PrepareBoxText(FitTextToBox(message, ERROR_BOX_TEXT));
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), fitted.c_str(), nullptr) == 0;
}

bool SdlPlatform::StopRequested() {
    try {
        PumpEvents();
    } catch (const WindowClosed&) {
        return true;
    }
    return false;
}

void SdlPlatform::PumpEvents() {
    ThrowIfClosed();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    clientArea_.AfterMessage(window_.get());
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED)) {
        clientArea_.SizeChanged(window_.get());
    }
    if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0) audio_.DeviceRemoved(event.adevice.which);
    switch (events_.Apply(event, input_)) {
        case WindowSignal::CloseRequested:
            closed_ = true;
            throw WindowClosed{};
        case WindowSignal::FocusGained:
            HoldOffScreenSaver();
            break;
        case WindowSignal::FocusLost:
            AllowScreenSaver(window_.get());
            break;
        case WindowSignal::None:
            break;
    }
}

void SdlPlatform::ThrowIfClosed() const {
    if (closed_) throw WindowClosed{};
}

SDL_Window* SdlPlatform::RequireWindow() const {
    if (!window_) throw std::logic_error("the window is not open yet");
    return window_.get();
}

}  // namespace orbitraid
