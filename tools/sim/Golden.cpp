/*
 * Records matches as one checksum per frame, keeps them as text and finds the first frame where
 * two recordings part. RecordGoldenMatch plays a match and reduces each reported state to a
 * GoldenFrame; FormatGolden and ParseGolden are the two directions of the text form and must
 * change together. FirstDifference compares two recordings in memory, and WriteGoldenFiles records
 * the built-in matches anew, one file each.
 */
#include "Golden.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "MatchRunner.h"

namespace orbitraid::sim {

namespace {

// One match played to the computer's collapse (the shortest of a few dozen
// seeds tried), and two openings cut short after a minute of play, by which
// time both sides have prospected, built and claimed land.
constexpr std::array<GoldenMatch, 3> GOLDEN_MATCHES{{
    {"collapse", 1808985930, 30000},
    {"opening-a", 20240611, 3600},
    {"opening-b", 4660, 3600},
}};

constexpr int PART_HEX_DIGITS = 2;

// Pads with zeros to at least the given digits, which keeps the columns fixed: ParseGolden cuts
// the parts by position, so a 5 must be written "05".
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

}  // namespace

std::span<const GoldenMatch> GoldenMatches() { return GOLDEN_MATCHES; }

GoldenFrame ToGoldenFrame(const StateChecksum& checksum) {
    GoldenFrame frame;
    frame.total = checksum.total;
    for (std::size_t part = 0; part < STATE_PART_COUNT; ++part) {
        // Keeps only the low byte of a part: 0x1234 becomes 0x34. Two frames can therefore differ
        // in total while their parts look equal, a case FirstDifference words separately.
        frame.parts[part] = static_cast<std::uint8_t>(checksum.parts[part]);
    }
    return frame;
}

std::vector<GoldenFrame> RecordGoldenMatch(const GoldenMatch& match, const std::filesystem::path& dataFolder) {
    MatchRunner runner(dataFolder);
    std::vector<GoldenFrame> frames;
    // The checksum is taken inside the callback, so no match state is kept. The frame kind and
    // number are ignored: a frame's index in the result is its place in the order of calls.
    runner.PlayMatch(match.seed, match.maxPlayFrames, [&](FrameKind, int, const TMatch& state) {
        frames.push_back(ToGoldenFrame(ChecksumOf(state, runner.Process())));
    });
    return frames;
}

std::string FormatGolden(const GoldenMatch& match, const std::vector<GoldenFrame>& frames) {
    std::ostringstream out;
    out << "# golden match \"" << match.name << "\": seed " << match.seed << ", at most " << match.maxPlayFrames
        << " play frames, " << frames.size() << " frames\n";
    out << "# per frame: total, then one byte each of grid human computer view markers shell random\n";
    for (const GoldenFrame& frame : frames) {
        out << Hex(frame.total, 8) << ' ';
        for (const std::uint8_t part : frame.parts) out << Hex(part, PART_HEX_DIGITS);
        out << '\n';
    }
    return out.str();
}

std::vector<GoldenFrame> ParseGolden(const std::string& text) {
    std::vector<GoldenFrame> frames;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Skipped lines still raise the number, so an error names the real line of the text.
        if (line.empty() || line[0] == '#') continue;
        GoldenFrame frame;
        // With the seven parts of the heading this is 16 characters: 14 digits, one spare and the
        // terminator. The spare lets an overlong column read as 15 characters and be refused
        // rather than cut to fit. The 15 in the format below must follow this size.
        char parts[2 * STATE_PART_COUNT + 2] = {};
        unsigned total = 0;
        const bool wellFormed = std::sscanf(line.c_str(), "%8x %15s", &total, parts) == 2 &&
                                std::string(parts).size() == 2 * STATE_PART_COUNT;
        if (!wellFormed) throw std::runtime_error("golden line " + std::to_string(number) + " is not a checksum");
        frame.total = total;
        for (std::size_t part = 0; part < STATE_PART_COUNT; ++part) {
            // Two digits per part: part 1 starts at offset 2, so "0a1f" gives 10 and then 31.
            frame.parts[part] = static_cast<std::uint8_t>(std::stoul(std::string(parts + 2 * part, 2), nullptr, 16));
        }
        frames.push_back(frame);
    }
    return frames;
}

std::optional<std::string> FirstDifference(const std::vector<GoldenFrame>& expected,
                                           const std::vector<GoldenFrame>& actual) {
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t frame = 0; frame < common; ++frame) {
        if (expected[frame] == actual[frame]) continue;
        std::string parts;
        for (std::size_t part = 0; part < STATE_PART_COUNT; ++part) {
            if (expected[frame].parts[part] == actual[frame].parts[part]) continue;
            parts += (parts.empty() ? "" : ", ") + std::string(StatePartName(static_cast<StatePart>(part)));
        }
        return "frame " + std::to_string(frame) + " differs: expected " + Hex(expected[frame].total, 8) + ", got " +
               Hex(actual[frame].total, 8) + " (" + (parts.empty() ? "parts agree in their low bytes" : parts) + ")";
    }
    // Reached only when the common frames agree, so one recording is the beginning of the other.
    if (expected.size() != actual.size()) {
        return "the match lasted " + std::to_string(actual.size()) + " frames instead of " +
               std::to_string(expected.size()) + "; all " + std::to_string(common) + " frames before agree";
    }
    return std::nullopt;
}

void WriteGoldenFiles(const std::string& dir, const std::filesystem::path& dataFolder) {
    for (const GoldenMatch& match : GoldenMatches()) {
        const std::string path = dir + "/" + match.name + ".txt";
        // Binary mode keeps '\n' as it is on any platform. The folder must exist, as opening a
        // file does not create it.
        std::ofstream out(path, std::ios::binary);
        out << FormatGolden(match, RecordGoldenMatch(match, dataFolder));
        // Flushing before the test brings out write errors that buffering would hide until the
        // stream is destroyed.
        if (!out.flush()) throw std::runtime_error(path + ": cannot be written");
    }
}

}  // namespace orbitraid::sim
