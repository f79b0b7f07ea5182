// The committed golden matches still play out frame for frame as recorded.
// A deliberate change of the game's behaviour rewrites them with
//   orbitraid-sim --write-golden tests/golden --map tests/golden/map
// in the same commit, saying why.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "Golden.h"
#include "SimFixture.h"

namespace orbitraid::sim {
// Names a golden match in test output.
void PrintTo(const GoldenMatch& match, std::ostream* out) { *out << match.name << " (seed " << match.seed << ")"; }
}  // namespace orbitraid::sim

namespace orbitraid::testing {
namespace {

using sim::GoldenFrame;
using sim::GoldenMatch;

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for that. Binary mode keeps the line endings as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the match as a parameter, so each golden match runs and fails as a test of its own.
class GoldenReplay : public SimTest, public ::testing::WithParamInterface<GoldenMatch> {};

TEST_P(GoldenReplay, EveryFrameMatchesTheRecording) {
    const GoldenMatch& match = GetParam();
    const std::vector<GoldenFrame> expected = sim::ParseGolden(ReadFile(GoldenDir() / (std::string(match.name) + ".txt")));
    // Stops before the replay: compared with an empty recording, a good replay would be reported
    // as a match of the wrong length, which hides the real cause.
    ASSERT_FALSE(expected.empty()) << "no golden file for " << match.name;
    const std::vector<GoldenFrame> actual = sim::RecordGoldenMatch(match, GoldenDir());
    const auto difference = sim::FirstDifference(expected, actual);
    // The message is evaluated only when the expectation fails, so an empty difference is never
    // dereferenced.
    EXPECT_FALSE(difference.has_value()) << match.name << ": " << *difference;
}

// The range is built from two separate calls to GoldenMatches, which therefore has to hand out the
// same sequence both times.
INSTANTIATE_TEST_SUITE_P(Committed, GoldenReplay, ::testing::ValuesIn(sim::GoldenMatches().begin(), sim::GoldenMatches().end()),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             // Test names may hold only letters, digits and underscores, so a name
                             // such as round-trip becomes round_trip. Two matches whose names
                             // differ only in punctuation would end up with the same test name,
                             // which the test library refuses. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The total is passed in, not worked out from the parts, so a case can set the two independently.
GoldenFrame Frame(std::uint32_t total, std::uint8_t grid = 0, std::uint8_t markers = 0) {
    GoldenFrame frame;
    frame.total = total;
    frame.parts[static_cast<std::size_t>(sim::StatePart::Grid)] = grid;
    frame.parts[static_cast<std::size_t>(sim::StatePart::Markers)] = markers;
    return frame;
}

TEST(GoldenComparison, NamesTheFirstFrameThatPartsAndWhatDiffers) {
    const std::vector<GoldenFrame> recorded{Frame(1), Frame(2), Frame(3, 7, 9), Frame(4, 1, 1)};
    struct Case {
        const char* name;
        std::vector<GoldenFrame> replayed;
        std::vector<std::string> mentions;  // empty: no difference at all
        std::vector<std::string> absent;
    };
    // Frames are counted from 0. In the second case frame 2 is the first to part, with grid 7
    // against 8 and markers 9 in both, so markers must not be mentioned even though they do differ
    // in frame 3. In the fourth case the two frames present agree, so the length is reported and
    // no frame is named.
    const Case cases[] = {
        {"identical", recorded, {}, {}},
        {"grid differs at frame 2", {Frame(1), Frame(2), Frame(30, 8, 9), Frame(40, 2, 2)}, {"frame 2 ", "(grid)"},
         {"markers"}},
        {"grid and markers differ", {Frame(1), Frame(2), Frame(30, 8, 8), Frame(4, 1, 1)}, {"frame 2 ", "grid, markers"},
         {}},
        {"ended early", {Frame(1), Frame(2)}, {"lasted 2 frames instead of 4"}, {"frame 2 "}},
        {"went on longer", {Frame(1), Frame(2), Frame(3, 7, 9), Frame(4, 1, 1), Frame(5)}, {"lasted 5 frames"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto difference = sim::FirstDifference(recorded, c.replayed);
        // Has to be an ASSERT, since the loops below dereference the difference. The identical
        // case gets past it with an empty one, but its two lists are empty as well.
        ASSERT_EQ(difference.has_value(), !c.mentions.empty());
        for (const std::string& text : c.mentions) EXPECT_NE(difference->find(text), std::string::npos) << *difference;
        for (const std::string& text : c.absent) EXPECT_EQ(difference->find(text), std::string::npos) << *difference;
    }
}

TEST(GoldenFile, ReadsBackWhatItWritesAndRefusesOtherText) {
    const GoldenMatch match{"round-trip", 5, 10};
    // The totals cover the top bit, zero and leading zeros, and the bytes include ones above 0x7f,
    // so lost padding or a sign extension would break the round trip.
    std::vector<GoldenFrame> frames{Frame(0xdeadbeef, 0x12, 0xff), Frame(0), Frame(0x00c0ffee, 0, 0x80)};
    // Fills every part, including those that Frame leaves alone.
    frames[1].parts.fill(0xab);
    EXPECT_EQ(sim::ParseGolden(sim::FormatGolden(match, frames)), frames);
    EXPECT_THROW(sim::ParseGolden("# fine\nnot a checksum\n"), std::runtime_error);
    // A readable total is not enough: the line is refused for what follows it.
    EXPECT_THROW(sim::ParseGolden("0000000a 0102\n"), std::runtime_error);
}

}  // namespace
}  // namespace orbitraid::testing
