/*
 * Drives one match through the game's set-up, title, play and result steps. The bot queues its
 * input before a frame, the game runs the frame, and the counters, the hook and, during play, the
 * bot then look at the result before the platform's records are cleared. The result screen is left
 * before PlayMatch returns, so one runner can play many matches in turn.
 */
#include "MatchRunner.h"

#include <algorithm>
#include <cstdint>

#include "platform/KeyCodes.h"
#include "rockets/TRocket.h"

namespace orbitraid::sim {

namespace {

constexpr int HUMAN = SIDE_HUMAN;
constexpr int COMPUTER = SIDE_COMPUTER;

}  // namespace

// The game and the bot are built on *platform_, so platform_ must stay the first member declared:
// it is then constructed before them and destroyed after them.
MatchRunner::MatchRunner(const std::filesystem::path& dataFolder)
    : platform_(std::make_unique<ScriptedPlatform>()),
      game_(std::make_unique<TGame>(*platform_, dataFolder)),
      bot_(std::make_unique<SimBot>(*platform_)) {
    game_->StartUp();
}

ProcessState MatchRunner::Process() const {
    return ProcessState{game_->WheelBase(), platform_->Generator().State()};
}

MatchRecord MatchRunner::PlayMatch(int seed, int maxPlayFrames, const FrameHook& onFrame) {
    MatchRecord record;
    record.seed = seed;
    samples_.clear();
    platform_->SeedRandom(seed);
    game_->SetUpMatch();
    bot_->NewMatch();
    if (onFrame) onFrame(FrameKind::SetUp, 0, game_->Match());
    PlayTitle(record, onFrame);
    PlayUntilTheEnd(record, maxPlayFrames, onFrame);
    const TMatch& match = game_->Match();
    record.outcome = OutcomeOf(match);
    record.peakPopulation = {match.humanPlayer->peakPopulation, match.computerPlayer->peakPopulation};
    // Any key leaves the result screen; the next match's set-up follows.
    platform_->OnWait([](ScriptedPlatform& p) { p.PressKey(VK_RETURN); });
    game_->ResultScreen();
    platform_->ClearRecords();
    return record;
}

// The bot is given the number of title frames already played, so it sees 0 for the first one,
// while the hook sees 1 for the same frame.
void MatchRunner::PlayTitle(MatchRecord& record, const FrameHook& onFrame) {
    bool started = false;
    while (!started) {
        bot_->BeforeTitleFrame(record.titleFrames);
        started = game_->TitleFrame();
        ++record.titleFrames;
        if (onFrame) onFrame(FrameKind::Title, record.titleFrames, game_->Match());
        platform_->ClearRecords();
    }
}

void MatchRunner::PlayUntilTheEnd(MatchRecord& record, int maxPlayFrames, const FrameHook& onFrame) {
    bool over = false;
    while (!over) {
        // With a limit of 3, Escape is pressed before the third frame, when playFrames is 2 and 2
        // + 1 >= 3. The limit only asks for an end: the loop stops when PlayFrame says so, and at
        // least one frame is played even with a limit of 0.
        if (record.playFrames + 1 >= maxPlayFrames) bot_->GiveUp();
        bot_->BeforePlayFrame(game_->Match());
        over = game_->PlayFrame();
        ++record.playFrames;
        CountLaunches(record);
        if (keepSamples_) TakeSample();
        if (onFrame) onFrame(FrameKind::Play, record.titleFrames + record.playFrames, game_->Match());
        // The bot reads this frame's status line from the platform's text lines here, so the call
        // must stay ahead of ClearRecords.
        bot_->AfterPlayFrame(game_->Match());
        platform_->ClearRecords();
    }
}

// A side that has just fired has its full alert: the human fires during its
// input, before its tick counts one off, the computer in its plan step after
// the ticks.
void MatchRunner::CountLaunches(MatchRecord& record) const {
    const TMatch& match = game_->Match();
    if (match.humanPlayer->launchTimer == LAUNCH_ALERT_FRAMES - 1) ++record.rocketsFired[HUMAN];
    if (match.computerPlayer->launchTimer == LAUNCH_ALERT_FRAMES) ++record.rocketsFired[COMPUTER];
}

void MatchRunner::TakeSample() {
    const TMatch& match = game_->Match();
    samples_.push_back(Sample{{match.humanPlayer->population, match.computerPlayer->population},
                              {match.humanPlayer->capital, match.computerPlayer->capital}});
}

// The game's own verdict: "Winner" whenever the computer has no population
// left, even when the human has none either.
Outcome MatchRunner::OutcomeOf(const TMatch& match) {
    if (match.computerPlayer->population == 0) return Outcome::HumanWon;
    if (match.humanPlayer->population == 0) return Outcome::ComputerWon;
    return Outcome::Unfinished;
}

// The run seed fills the high 32 bits and the index the low 32, so seed 1 and index 2 give
// 0x100000002 before the constant is added. Going through uint32_t keeps a negative value from
// spreading its sign bits into the other half.
int MatchSeed(int runSeed, int matchIndex) {
    // splitmix64's finaliser over the pair.
    std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(runSeed)) << 32) +
                      static_cast<std::uint32_t>(matchIndex) + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Keeping 31 bits makes the seed 0 to 2147483647, never negative; two different pairs can
    // still end on the same seed.
    return static_cast<int>(z & 0x7fffffffu);
}

}  // namespace orbitraid::sim
