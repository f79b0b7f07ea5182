// A small program on the real platform, driven by the real-window tests and
// the pacing benchmark. It opens the game's window, fills it with a known
// colour and reports on stdout, one line per fact:
//
//   orbitraid-window-probe input   every change of input it sees, frame by frame
//   orbitraid-window-probe wait G  one frame, a pause until the file G exists,
//                                  then WaitForKey again and again
//   orbitraid-window-probe pace N  N paced frames of light work, then figures
//
// A close request ends every mode with the line "closed" and status 0.

#include <GL/gl.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/KeyCodes.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using orbitraid::Platform;
using orbitraid::SdlPlatform;
using Clock = std::chrono::steady_clock;

// The probe's background, RGB 64 128 192: a colour nothing else draws.
constexpr std::array<float, 3> BACKGROUND = {64 / 255.0f, 128 / 255.0f, 192 / 255.0f};
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int PACE_WARM_UP_FRAMES = 60;
constexpr int PACE_QUADS = 200;

void OpenGameWindow(Platform& platform) {
    platform.OpenWindow(WIDTH, HEIGHT, 0, 60, 2);
    glViewport(0, 0, WIDTH, HEIGHT);
    glOrtho(0, WIDTH, HEIGHT, 0, -1, 1);
}

void DrawBackground() {
    glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

int GlInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void PrintGlBuffers() {
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    std::cout << "buffers double " << (doubleBuffered ? 1 : 0) << " depth " << GlInteger(GL_DEPTH_BITS)
              << " stencil " << GlInteger(GL_STENCIL_BITS) << " alpha " << GlInteger(GL_ALPHA_BITS)
              << " accum " << GlInteger(GL_ACCUM_RED_BITS) << std::endl;
}

// Prints what changed since the previous frame. Hit counts are read every
// frame, so each line "key CODE N" is the N hits of one frame.
class InputEcho {
public:
    void Poll(Platform& platform) {
        PollKeys(platform);
        PollButtons(platform);
        PollWheel(platform);
        PollPointer(platform);
    }

private:
    void PollKeys(Platform& platform) {
        for (int code = orbitraid::KEY_CODE_MIN; code <= orbitraid::KEY_CODE_MAX; ++code) {
            if (const int hits = platform.KeyHitCount(code); hits > 0) {
                std::cout << "key " << code << " " << hits << std::endl;
            }
            const bool down = platform.IsKeyDown(code);
            if (down != keyDown_[code]) std::cout << (down ? "down " : "up ") << code << std::endl;
            keyDown_[code] = down;
        }
    }
    void PollButtons(Platform& platform) {
        for (int button = orbitraid::BUTTON_LEFT; button <= orbitraid::BUTTON_MIDDLE; ++button) {
            if (const int hits = platform.ButtonHitCount(button); hits > 0) {
                std::cout << "button " << button << " " << hits << std::endl;
            }
        }
    }
    void PollWheel(Platform& platform) {
        const int wheel = platform.WheelPosition();
        if (wheel != wheel_) std::cout << "wheel " << wheel << std::endl;
        wheel_ = wheel;
    }
    void PollPointer(Platform& platform) {
        const int x = platform.PointerX();
        const int y = platform.PointerY();
        if (x != pointerX_ || y != pointerY_) std::cout << "pointer " << x << " " << y << std::endl;
        pointerX_ = x;
        pointerY_ = y;
    }

    std::array<bool, orbitraid::KEY_CODE_MAX + 1> keyDown_{};
    int wheel_ = 0;
    int pointerX_ = -1;
    int pointerY_ = -1;
};

int RunInput(SdlPlatform& platform) {
    OpenGameWindow(platform);
    PrintGlBuffers();
    InputEcho echo;
    for (bool first = true;; first = false) {
        echo.Poll(platform);
        DrawBackground();
        platform.PresentFrame(-1);
        if (first) std::cout << "ready" << std::endl;
    }
}

// Keys a test presses before it creates the gate file land before the wait
// begins, and the wait must ignore them.
int RunWait(SdlPlatform& platform, const std::string& gateFile) {
    OpenGameWindow(platform);
    DrawBackground();
    platform.PresentFrame(-1);
    std::cout << "ready" << std::endl;
    while (!std::filesystem::exists(gateFile)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::cout << "waiting" << std::endl;
    for (;;) {
        const int code = platform.WaitForKey();
        std::cout << "waitkey " << code << " left-clicks " << platform.ButtonHitCount(orbitraid::BUTTON_LEFT)
                  << std::endl;
    }
}

// Light frame work: a few hundred small flat quads.
void DrawLightScene(int frame) {
    DrawBackground();
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (int i = 0; i < PACE_QUADS; ++i) {
        const float x = static_cast<float>((i * 37 + frame) % WIDTH);
        const float y = static_cast<float>((i * 53) % HEIGHT);
        glColor3f(static_cast<float>(i % 7) / 7.0f, 0.5f, 0.25f);
        glVertex2f(x, y);
        glVertex2f(x + 8, y);
        glVertex2f(x + 8, y + 8);
        glVertex2f(x, y + 8);
    }
    glEnd();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long long MicrosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

long long EpochMilliseconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

struct FrameInterval {
    long long microseconds;  // by the steady clock
    int milliseconds;        // by the platform's own millisecond clock
};

// Prints "interval US MS" for every frame after the first, the first frame's
// wall-clock time (for the start-up figure) and the cost of the paced part,
// measured after a second of warm-up.
int RunPace(SdlPlatform& platform, int frames) {
    OpenGameWindow(platform);
    DrawLightScene(0);
    platform.PresentFrame(-1);
    std::cout << "first-frame-epoch-ms " << EpochMilliseconds() << std::endl;
    Clock::time_point previous = Clock::now();
    int previousMs = platform.ClockMs();
    Clock::time_point measureStart = previous;
    double cpuStart = CpuSeconds();
    std::vector<FrameInterval> intervals;
    for (int frame = 1; frame < frames; ++frame) {
        DrawLightScene(frame);
        platform.KeyHitCount(orbitraid::VK_ESCAPE);  // a game reads input every frame
        platform.PresentFrame(-1);
        const Clock::time_point now = Clock::now();
        const int nowMs = platform.ClockMs();
        intervals.push_back({std::chrono::duration_cast<std::chrono::microseconds>(now - previous).count(),
                             nowMs - previousMs});
        previous = now;
        previousMs = nowMs;
        if (frame == PACE_WARM_UP_FRAMES) {
            measureStart = now;
            cpuStart = CpuSeconds();
        }
    }
    const double wallSeconds = static_cast<double>(MicrosecondsSince(measureStart)) / 1e6;
    for (const FrameInterval& interval : intervals) {
        std::cout << "interval " << interval.microseconds << " " << interval.milliseconds << std::endl;
    }
    std::cout << "cpu-seconds " << CpuSeconds() - cpuStart << " wall-seconds " << wallSeconds << std::endl;
    std::cout << "peak-rss-kb " << PeakResidentKb() << std::endl;
    return EXIT_SUCCESS;
}

int Usage() {
    std::cerr << "usage: orbitraid-window-probe input | wait GATE_FILE | pace FRAMES" << std::endl;
    return EXIT_FAILURE;
}

int RunMode(SdlPlatform& platform, const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "input") return RunInput(platform);
    if (args.size() == 2 && args[0] == "wait") return RunWait(platform, args[1]);
    if (args.size() == 2 && args[0] == "pace") return RunPace(platform, std::stoi(args[1]));
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        SdlPlatform platform;
        return RunMode(platform, args);
    } catch (const orbitraid::WindowClosed&) {
        std::cout << "closed" << std::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "orbitraid-window-probe: " << failure.what() << std::endl;
        return EXIT_FAILURE;
    }
}
