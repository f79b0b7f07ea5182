#pragma once
// Golden matches: a few seeded matches whose state checksum after every
// frame is kept in tests/golden, one file per match. Replaying a match and
// comparing shows the first frame where the game now does something else.
//
// A file holds comment lines starting with '#', then one line per frame
// (frame 0 is the state after the match set-up, then the title frames, then
// the play frames): the 32-bit total in hex, a space, and the low byte of
// each part's hash in the order of StatePart, in hex.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "StateChecksum.h"

namespace orbitraid::sim {

struct GoldenMatch {
    const char* name;  // the file is <name>.txt
    int seed;
    int maxPlayFrames;
};

// The committed golden matches: one played to a collapse, two cut short
// while both sides are busy.
std::span<const GoldenMatch> GoldenMatches();

// A checksum as the file stores it: the total and one byte per part.
struct GoldenFrame {
    std::uint32_t total = 0;
    std::array<std::uint8_t, STATE_PART_COUNT> parts{};
    friend bool operator==(const GoldenFrame&, const GoldenFrame&) = default;
};

GoldenFrame ToGoldenFrame(const StateChecksum& checksum);

// Plays the golden match from a fresh start-up on the map file in
// dataFolder and returns the checksum after every frame.
std::vector<GoldenFrame> RecordGoldenMatch(const GoldenMatch& match, const std::filesystem::path& dataFolder);

std::string FormatGolden(const GoldenMatch& match, const std::vector<GoldenFrame>& frames);
// std::runtime_error naming the line when the text is not a golden file.
std::vector<GoldenFrame> ParseGolden(const std::string& text);

// None when both agree; otherwise the first frame where they part, and the
// parts of the state that differ there.
std::optional<std::string> FirstDifference(const std::vector<GoldenFrame>& expected,
                                           const std::vector<GoldenFrame>& actual);

// Writes <dir>/<name>.txt for every golden match, played on the map file in
// dataFolder.
void WriteGoldenFiles(const std::string& dir, const std::filesystem::path& dataFolder);

}  // namespace orbitraid::sim
