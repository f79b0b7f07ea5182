// Figures for the game's sound; judges nothing.
//
//   orbitraid-sound-bench [EVENTS]      (default 40)
//
// - CPU: making all the cues once (at start-up), and mixing one frame's
//   samples with nothing, one cue, four and eight cues sounding beside the
//   alarm, each as a share of a frame at 60 frames a second. Medians.
// - Memory: the rendered cues, and the feed's buffer.
// - Start-up: opening the sound (SDL's audio, the device, the cues) with
//   SDL's disk driver, with the machine's own, and with a driver that does
//   not exist.
// - Delay: from the frame a cue is raised in to its first sample reaching the
//   device, with SDL's disk driver as the device (it writes each period to a
//   file as it plays it; a thread here watches the file grow), both from
//   silence and while the alarm sounds (the queue full). The game's own
//   frame loop is copied: the cue raised, then the feed, then a sleep until
//   the next frame.
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SoundFile.h"
#include "platform/audio/CueSounds.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundFeed.h"
#include "platform/sdl/SdlAudio.h"

namespace orbitraid {
namespace {

using testing::ReadSoundFile;

using Clock = std::chrono::steady_clock;
constexpr double FRAME_MS = 1000.0 / 60;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// Times `run` `times` times; the median in ms.
double MedianMs(int times, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        run();
        ms.push_back(MsSince(start));
    }
    return Median(ms);
}

void Cpu() {
    std::printf("CPU\n");
    const double synthesis = MedianMs(10, [] { SynthesiseCues(); });
    std::printf("  making all %d cues (once, at start-up):       %7.2f ms\n", CUE_COUNT, synthesis);
    const CueBank bank = SynthesiseCues();
    std::vector<Sample> frame(FRAME_SAMPLES);
    std::printf("  mixing a frame while nothing sounds:          none (nothing is mixed or queued)\n");
    for (const int voices : {1, 4, 8}) {
        Mixer mixer(bank);
        mixer.SetAlarm(1.0f);
        // Short cues started again as they end, so that `voices` always sound.
        const double ms = MedianMs(2000, [&] {
            while (mixer.VoicesSounding() < static_cast<std::size_t>(voices)) mixer.Start(Cue::RocketStrike);
            mixer.Mix(frame);
        });
        std::printf("  mixing a frame, %d cue%s and the alarm:%*s %7.4f ms, %.3f %% of a frame\n", voices,
                    voices == 1 ? "" : "s", voices == 1 ? 6 : 5, "", ms, 100 * ms / FRAME_MS);
    }
}

void Memory() {
    const CueBank bank = SynthesiseCues();
    std::size_t bytes = 0;
    std::size_t samples = 0;
    for (const auto& sound : bank) {
        bytes += sound.size() * sizeof(Sample);
        samples += sound.size();
    }
    std::printf("Memory\n");
    std::printf("  all cues:                                     %7.1f KiB (%.2f s of sound)\n", static_cast<double>(bytes) / 1024,
                static_cast<double>(samples) / SOUND_RATE);
    const std::size_t buffer = static_cast<std::size_t>(MOST_FRAMES_AHEAD * FRAME_SAMPLES + DEVICE_PERIOD) * sizeof(Sample);
    std::printf("  the feed's buffer:                            %7.1f KiB\n", static_cast<double>(buffer) / 1024);
}

void UseDriver(const std::string& driver, const std::string& file) {
    if (driver.empty()) {
        unsetenv("SDL_AUDIODRIVER");
    } else {
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    }
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
}

void StartUp(const std::filesystem::path& folder) {
    std::printf("Start-up: opening the sound, medians of 5\n");
    const struct {
        const char* name;
        const char* driver;
    } drivers[] = {{"SDL's disk driver", "disk"}, {"the machine's own driver", ""}, {"a driver that does not exist", "none"}};
    for (const auto& d : drivers) {
        UseDriver(d.driver, (folder / "startup.raw").string());
        bool opened = false;
        const double ms = MedianMs(5, [&] {
            SdlAudio audio;
            opened = audio.Open();
        });
        std::printf("  %-44s %7.2f ms (%s)\n", d.name, ms, opened ? "sound on" : "silent");
        SDL_Quit();
    }
}

// The file's size whenever it grows, with the time.
class FileWatch {
public:
    explicit FileWatch(std::filesystem::path file) : file_(std::move(file)), thread_([this] { Run(); }) {}
    ~FileWatch() {
        stop_ = true;
        thread_.join();
    }
    // When the file first held `bytes`; the epoch if never.
    Clock::time_point WhenHeld(std::size_t bytes) {
        std::lock_guard lock(mutex_);
        for (const auto& [when, size] : growth_) {
            if (size >= bytes) return when;
        }
        return {};
    }

private:
    void Run() {
        std::size_t last = 0;
        while (!stop_) {
            struct stat info {};
            if (stat(file_.c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) != last) {
                last = static_cast<std::size_t>(info.st_size);
                std::lock_guard lock(mutex_);
                growth_.emplace_back(Clock::now(), last);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    std::filesystem::path file_;
    std::mutex mutex_;
    std::vector<std::pair<Clock::time_point, std::size_t>> growth_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

int NowMs() {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// Louder than the faint alarm the delay under a full queue is measured beside.
constexpr int LOUD = 100;
// So faint it stays under LOUD, yet the mixer counts it as sounding and the
// feed keeps the queue full.
constexpr float FAINT_ALARM = 0.001f;

std::size_t FirstLoud(const std::vector<Sample>& samples, std::size_t from) {
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > LOUD) return i;
    }
    return samples.size();
}

// Plays `events` cues a second apart in the game's frame loop; the delays in
// ms from each cue's frame to the device's taking its first sample.
std::vector<double> Delays(const std::filesystem::path& file, int events, bool queueFull, double& targetMs) {
    UseDriver("disk", file.string());
    std::vector<double> delays;
    std::vector<std::pair<Clock::time_point, std::size_t>> raised;  // when, and samples in the file then
    const std::vector<Sample> cue = SynthesiseCues()[CueIndex(Cue::WellBuilt)];
    const std::size_t lead = FirstLoud(cue, 0);  // from the cue's first sample to its first loud one
    {
        SdlAudio audio;
        if (!audio.Open()) {
            std::printf("  (the disk driver would not open: %s)\n", SDL_GetError());
            return delays;
        }
        FileWatch watch(file);
        audio.SetAlarm(queueFull ? FAINT_ALARM : 0.0f);
        const int framesApart = 60;
        auto due = Clock::now();
        for (int frame = 0; frame < (events + 1) * framesApart; ++frame) {
            if (frame % framesApart == framesApart / 2 && static_cast<int>(raised.size()) < events) {
                std::error_code error;
                raised.emplace_back(Clock::now(), std::filesystem::file_size(file, error) / sizeof(Sample));
                audio.PlayCue(Cue::WellBuilt);
            }
            audio.Feed(NowMs());
            due += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(due);
        }
        targetMs = 1000.0 * static_cast<double>(audio.QueueTarget()) / SOUND_RATE;
        const std::vector<Sample> played = ReadSoundFile(file);
        for (const auto& [when, from] : raised) {
            const std::size_t loud = FirstLoud(played, from);
            if (loud == played.size()) continue;
            const Clock::time_point reached = watch.WhenHeld((loud - lead + 1) * sizeof(Sample));
            if (reached == Clock::time_point{}) continue;
            delays.push_back(std::chrono::duration<double, std::milli>(reached - when).count());
        }
    }
    SDL_Quit();
    return delays;
}

void Delay(const std::filesystem::path& folder, int events) {
    std::printf("Delay from a cue's frame to its first sample reaching the device (SDL's disk driver), %d cues\n",
                events);
    for (const bool full : {false, true}) {
        double targetMs = 0;
        const std::vector<double> delays = Delays(folder / "delay.raw", events, full, targetMs);
        if (delays.empty()) continue;
        std::printf("  %-28s median %5.1f ms, 90th percentile %5.1f ms, longest %5.1f ms (%zu measured);\n"
                    "  %-28s the queue kept %.1f ms ahead at the end\n",
                    full ? "while other sound plays:" : "from silence:", Median(delays), Percentile(delays, 0.9),
                    *std::max_element(delays.begin(), delays.end()), delays.size(), "", targetMs);
    }
    std::printf("  the queue is kept %.1f ms ahead at least (a frame, a device period of %.1f ms and a margin),\n"
                "  up to %.1f ms after the device has run dry on a busy machine\n",
                1000.0 * (FRAME_SAMPLES + DEVICE_PERIOD + FEED_MARGIN_SAMPLES) / SOUND_RATE,
                1000.0 * DEVICE_PERIOD / SOUND_RATE, 1000.0 * (MOST_FRAMES_AHEAD * FRAME_SAMPLES + DEVICE_PERIOD) / SOUND_RATE);
}

}  // namespace
}  // namespace orbitraid

int main(int argc, char** argv) {
    using namespace orbitraid;
    const int events = argc > 1 ? std::atoi(argv[1]) : 40;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orbitraid-sound-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Cpu();
    Memory();
    StartUp(folder);
    Delay(folder, events);
    std::filesystem::remove_all(folder);
    return 0;
}
