// The headless runner: matches are reproducible, capped matches end as
// unfinished and the next one starts cleanly, rockets are counted per side,
// the bot's aim agrees with the globe's own pick, and a copied match plays
// on exactly like the original.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "Golden.h"
#include "MatchCopy.h"
#include "MatchRunner.h"
#include "RunSummary.h"
#include "ScreenAim.h"
#include "SimFixture.h"
#include "SimOptions.h"
#include "rockets/TRocket.h"

namespace orbitraid::testing {
namespace {

using sim::MatchRecord;
using sim::MatchRunner;
using sim::Outcome;

// The rocket count needs a match in which both sides fire and the human wins within 30000 play
// frames, and the copy test stops the same match at 6000. Another seed would have to meet both
// needs.
constexpr int SEED = 1808985930;  // the golden match that ends in a collapse

// Plays one match and returns a checksum for every call of the runner's observer, title frames
// included. The runner's process state goes into each sum beside the match, so a difference
// outside TMatch shows up as well. The match record comes back through the last parameter.
std::vector<sim::StateChecksum> PlayAndRecord(MatchRunner& runner, int seed, int maxPlayFrames, MatchRecord& record) {
    std::vector<sim::StateChecksum> sums;
    record = runner.PlayMatch(seed, maxPlayFrames, [&](sim::FrameKind, int, const TMatch& match) {
        sums.push_back(sim::ChecksumOf(match, runner.Process()));
    });
    return sums;
}

using SimRunner = SimTest;

TEST_F(SimRunner, TheSameSeedPlaysTheSameMatchFrameForFrame) {
    MatchRunner first(GoldenDir());
    MatchRunner second(GoldenDir());
    MatchRecord a, b, c;
    const auto sumsA = PlayAndRecord(first, 77, 2500, a);
    const auto sumsB = PlayAndRecord(second, 77, 2500, b);
    EXPECT_EQ(sumsA, sumsB);
    EXPECT_EQ(a.playFrames, b.playFrames);
    EXPECT_EQ(a.rocketsFired, b.rocketsFired);
    // Played on a runner that has already finished a match. The first checksum is enough to tell
    // the seeds apart, as the oil is scattered before any play.
    const auto sumsC = PlayAndRecord(second, 78, 2500, c);
    EXPECT_NE(sumsA.front(), sumsC.front()) << "another seed scatters other oil";
}

TEST_F(SimRunner, ACappedMatchEndsUnfinishedAndTheNextStartsAfresh) {
    MatchRunner runner(GoldenDir());
    // Both seeds go through one runner, so the second match starts on top of the one the cap cut
    // short.
    for (const int seed : {5, 6}) {
        SCOPED_TRACE(seed);
        int frames = 0;
        const MatchRecord record = runner.PlayMatch(seed, 300, [&](sim::FrameKind, int, const TMatch&) { ++frames; });
        EXPECT_EQ(record.outcome, Outcome::Unfinished);
        EXPECT_EQ(record.playFrames, 300);
        EXPECT_EQ(record.titleFrames, sim::SimBot::TITLE_FRAMES);
        // The cap counts play frames only. The observer is called once more than there are title
        // and play frames, so with 300 played it sees 301 plus the title frames.
        EXPECT_EQ(frames, 1 + record.titleFrames + record.playFrames);
        EXPECT_GT(runner.Game().Match().humanPlayer->population, 0);
    }
}

// Counted apart from the runner: a rocket that is new in the markers list
// stands on the centre of the silo it left from, which tells whose it is.
TEST_F(SimRunner, CountsEveryRocketForTheSideThatFiredIt) {
    MatchRunner runner(GoldenDir());
    std::array<int, 2> seen{};
    std::set<std::shared_ptr<TMarker>> previous;  // held for a frame, so no address is reused
    // Dividing by the cell angle and dropping the fraction gives the tile. A rocket on the centre
    // of column 42 stands at 42.5 cells, which gives 42 and lies half a cell from either edge, so
    // float rounding cannot move it to a neighbour.
    auto ownerOf = [](const TMatch& match, const TMarker& rocket) {
        const int col = static_cast<int>(rocket.lon / CELL_ANGLE);
        const int row = static_cast<int>(rocket.colat / CELL_ANGLE);
        for (const auto* player : {match.humanPlayer.get(), match.computerPlayer.get()}) {
            for (const auto& b : player->buildings) {
                if (b->kind == KIND_SILO && b->col == col && b->row == row) return player->side;
            }
        }
        // A rocket first seen away from its silo ends the test here instead of being counted for
        // the wrong side.
        throw std::logic_error("a rocket that left from no silo");
    };
    const MatchRecord record = runner.PlayMatch(SEED, 30000, [&](sim::FrameKind, int, const TMatch& match) {
        std::set<std::shared_ptr<TMarker>> now;
        for (const auto& marker : match.globe->markers) {
            // The list holds markers of other kinds too, and only rockets are counted.
            if (!dynamic_cast<const TRocket*>(marker.get())) continue;
            now.insert(marker);
            // Membership goes by pointer, so a rocket counts in the first frame that shows it and
            // not again while it flies.
            if (!previous.contains(marker)) ++seen[static_cast<std::size_t>(ownerOf(match, *marker))];
        }
        previous = std::move(now);
    });
    // The match must have been played to its end, and each side must have fired, before the totals
    // mean anything: two zeros would agree without proving the count.
    EXPECT_EQ(record.outcome, Outcome::HumanWon);
    EXPECT_GT(seen[SIDE_HUMAN], 0);
    EXPECT_GT(seen[SIDE_COMPUTER], 0);
    EXPECT_EQ(record.rocketsFired, seen);
}

// Every pixel the bot would click is one the globe picks for that tile, and
// every tile can be turned into plain sight.
TEST_F(SimRunner, AimAgreesWithTheGlobesOwnPick) {
    ScriptedPlatform platform;
    const GameTextures textures;
    struct View {
        int rotLon, rotColat, radius;
    };
    for (const View view : {View{30, 0, 120}, View{0, 180, 120}, View{77, 123, 140}, View{200, 300, 90}}) {
        SCOPED_TRACE(::testing::Message() << view.rotLon << "/" << view.rotColat << " r" << view.radius);
        // A new globe for each view, since the rotations below add to whatever the globe already
        // has.
        TGlobe globe(platform, textures);
        globe.RotateLon(view.rotLon);
        globe.RotateColat(view.rotColat);
        globe.radius = view.radius;
        int aimed = 0;
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            for (int row = 0; row < GRID_ROWS; ++row) {
                const auto pixel = sim::AimAt(globe, TGridPos{col, row}, 0.0);
                // AimAt gives no pixel for a tile it cannot aim at in this view. Such tiles are
                // skipped here, and the count after the loops keeps the test from passing by
                // skipping nearly all of them.
                if (!pixel) continue;
                ++aimed;
                // The pointer has to move before Draw, because drawing is what works out the
                // picked tile from it.
                platform.MovePointer(pixel->x, pixel->y);
                globe.Draw();
                ASSERT_EQ(TGridPos(globe.pickCol, globe.pickRow), TGridPos(col, row)) << pixel->x << "," << pixel->y;
            }
        }
        EXPECT_GT(aimed, 300);
    }
    TGlobe globe(platform, textures);
    for (int col = 0; col < GRID_COLUMNS; ++col) {
        for (int row = 0; row < GRID_ROWS; ++row) {
            // Put back for every tile, as the turn is relative to the present rotation and the
            // previous tile has left the globe turned.
            globe.rotLon = 13;
            globe.rotColat = 250;
            const sim::Turn turn = sim::TurnTowards(globe, TGridPos{col, row});
            // A whole turn more changes nothing about where the globe ends up but keeps the
            // argument from being negative: a turn of -20 becomes 340.
            globe.RotateLon(turn.lon + 360);
            globe.RotateColat(turn.colat + 360);
            EXPECT_TRUE(sim::AimAt(globe, TGridPos{col, row}, 25.0)) << col << "/" << row;
        }
    }
}

// Run to a mid-match state, copy it, play on; then put the copy in its place
// with the generator as it was, and the same frames come out again.
TEST_F(SimRunner, ACopiedMatchPlaysOnExactlyLikeTheOriginal) {
    MatchRunner runner(GoldenDir());
    runner.PlayMatch(SEED, 6000);
    TGame& game = runner.Game();
    // A rocket of the human's in flight towards the computer's start tile.
    auto rocket = std::make_shared<TRocket>();
    // Attached before the copy is made, so the copy has to reproduce a rocket in flight as well as
    // the globe and the players.
    rocket->Attach(game.Match().globe);
    rocket->lon = rocket->colat = 60.0f;
    rocket->targetLon = static_cast<float>(CELL_ANGLE * 42.5);
    rocket->targetColat = static_cast<float>(CELL_ANGLE * 10.5);
    TMatch copy = sim::CopyMatch(game.Match());
    // The generator belongs to the platform and not to the match, so its state must be kept
    // separately for the replay to draw the same numbers.
    const std::uint32_t generator = runner.Platform().Generator().State();
    ASSERT_EQ(sim::ChecksumOf(copy, runner.Process()), sim::ChecksumOf(game.Match(), runner.Process()));

    // Plays up to 400 frames and returns their checksums. PlayFrame answers true when the match
    // ends, which stops the loop without a sum for that last frame. The platform's records are
    // cleared each time so they do not pile up.
    auto playOn = [&] {
        std::vector<sim::StateChecksum> sums;
        for (int frame = 0; frame < 400 && !game.PlayFrame(); ++frame) {
            sums.push_back(sim::ChecksumOf(game.Match(), runner.Process()));
            runner.Platform().ClearRecords();
        }
        return sums;
    };
    const auto original = playOn();
    // Taken before the copy goes into the game, while only the original has been played.
    const auto copyChecksumAfterOriginalPlayed = sim::ChecksumOf(copy, runner.Process());
    game.Match() = copy;
    // The cast only changes the type to the one SeedRandom takes; the 32 bits of the state stay
    // the same.
    runner.Platform().SeedRandom(static_cast<int>(generator));
    EXPECT_EQ(playOn(), original);
    // The earlier sum belongs to the state the replay started from. If it equalled the final one,
    // 400 frames would have changed nothing and the match of the two runs would prove little.
    EXPECT_NE(copyChecksumAfterOriginalPlayed, sim::ChecksumOf(game.Match(), runner.Process()));
}

TEST(SimOptions, ReadsTheRunnersArgumentsAndRefusesBadOnes) {
    // Seed 0 is accepted here, while the list below refuses 0 as a number of matches.
    const auto options = sim::ParseSimOptions({"--matches", "12", "--seed", "0", "--max-frames", "900", "--data", "d",
                                               "--chart", "c.png", "--check-memory", "--per-match"});
    EXPECT_EQ(options.matches, 12);
    EXPECT_EQ(options.seed, 0);
    EXPECT_EQ(options.maxPlayFrames, 900);
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_EQ(options.chartFile, "c.png");
    EXPECT_TRUE(options.checkMemory);
    EXPECT_TRUE(options.perMatch);
    EXPECT_EQ(sim::ParseSimOptions({}).maxPlayFrames, sim::DEFAULT_MAX_PLAY_FRAMES);

    // In order: a missing value, zero matches, trailing letters, an empty value, a negative seed,
    // a number too large for a 32-bit int, an unknown option and a bare word.
    const std::vector<std::vector<std::string>> bad{
        {"--matches"}, {"--matches", "0"}, {"--matches", "3x"}, {"--matches", ""}, {"--seed", "-1"},
        {"--max-frames", "99999999999"}, {"--frames", "5"}, {"extra"}};
    for (const auto& args : bad) {
        EXPECT_THROW(sim::ParseSimOptions(args), std::invalid_argument) << args[0];
    }
}

TEST(SimSummary, SpreadIsTheLowestTheMiddleAndTheHighest) {
    struct Case {
        std::vector<int> values;
        sim::Spread spread;
    };
    // No values give zeros rather than an error. With an even count the median is the lower of the
    // middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2, so it is always a value that
    // occurred.
    const Case cases[] = {{{}, {0, 0, 0}}, {{7}, {7, 7, 7}}, {{9, 1, 5}, {1, 5, 9}}, {{4, 1, 3, 2}, {1, 2, 4}}};
    for (const Case& c : cases) {
        const sim::Spread spread = sim::SpreadOf(c.values);
        EXPECT_EQ(spread.min, c.spread.min);
        EXPECT_EQ(spread.median, c.spread.median);
        EXPECT_EQ(spread.max, c.spread.max);
    }
    // The third record's outcome is never set, and the summary must count it as unfinished.
    std::vector<MatchRecord> records(3);
    records[0].outcome = Outcome::HumanWon;
    records[1].outcome = Outcome::ComputerWon;
    records[2].rocketsFired = {4, 9};
    const std::string summary = sim::FormatSummary(1, 10, records);
    EXPECT_NE(summary.find("wins: human 1, computer 1, unfinished 1"), std::string::npos) << summary;
    // The space after the number is part of the search, so 4 does not also match 40.
    EXPECT_NE(summary.find("rockets fired: human 4 "), std::string::npos) << summary;
    EXPECT_NE(summary.find("computer 9 "), std::string::npos) << summary;
}

}  // namespace
}  // namespace orbitraid::testing
