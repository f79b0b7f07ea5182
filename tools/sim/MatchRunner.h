#pragma once
// Whole matches of the real game without a window: the game's own frame
// steps on the scripted platform, the human's side played by the bot
// through the human's controls, the computer by its planner.

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SimBot.h"
#include "StateChecksum.h"
#include "platform/headless/ScriptedPlatform.h"
#include "shell/TGame.h"

namespace orbitraid::sim {

inline constexpr int DEFAULT_MAX_PLAY_FRAMES = 200000;

enum class Outcome { HumanWon, ComputerWon, Unfinished };

// Both sides' economy after one play frame, for the chart.
struct Sample {
    std::array<int, 2> population{};  // by side: human, computer
    std::array<int, 2> capital{};
};

struct MatchRecord {
    int seed = 0;
    Outcome outcome = Outcome::Unfinished;
    int titleFrames = 0;
    int playFrames = 0;
    std::array<int, 2> rocketsFired{};    // by side
    std::array<int, 2> peakPopulation{};  // by side
};

enum class FrameKind { SetUp, Title, Play };

// Called after the match set-up (frame 0) and after every title and play
// frame that follows, numbered from 1.
using FrameHook = std::function<void(FrameKind kind, int frame, const TMatch& match)>;

class MatchRunner {
public:
    // Starts the game up: the generator, the window, the GL state, the
    // textures. Every match set-up reads the map file in dataFolder.
    explicit MatchRunner(const std::filesystem::path& dataFolder);
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // One match from its set-up to its result screen. The generator is
    // seeded with `seed` just before the set-up, in place of the clock, so the
    // match depends on the seed alone. After `maxPlayFrames` play frames the
    // bot gives up with Escape and the match counts as unfinished.
    MatchRecord PlayMatch(int seed, int maxPlayFrames, const FrameHook& onFrame = {});

    // Samples of the last match, one per play frame.
    const std::vector<Sample>& Samples() const { return samples_; }
    void KeepSamples(bool keep) { keepSamples_ = keep; }

    ProcessState Process() const;
    TGame& Game() { return *game_; }
    ScriptedPlatform& Platform() { return *platform_; }

private:
    void PlayTitle(MatchRecord& record, const FrameHook& onFrame);
    void PlayUntilTheEnd(MatchRecord& record, int maxPlayFrames, const FrameHook& onFrame);
    void CountLaunches(MatchRecord& record) const;
    void TakeSample();
    static Outcome OutcomeOf(const TMatch& match);

    std::unique_ptr<ScriptedPlatform> platform_;
    std::unique_ptr<TGame> game_;
    std::unique_ptr<SimBot> bot_;
    std::vector<Sample> samples_;
    bool keepSamples_ = false;
};

// A seed for each match of a run, spread over the generator's range so
// neighbouring matches do not start alike.
int MatchSeed(int runSeed, int matchIndex);

}  // namespace orbitraid::sim
