// The text picture -> map bytes converter, as a function and as a program.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MapText.h"

namespace orbitraid::mapconv {
namespace {

// One byte per tile makes 64 * 32 = 2048 bytes, with tile (col, row) at byte row * 64 + col.
constexpr int COLUMNS = 64;
constexpr int ROWS = 32;

// Column comes first here, while the lines are indexed row first: {63, 0, '5'} is the last
// character of the first line.
struct Mark {
    int col, row;
    char c;
};

// A picture of free land with a few marked tiles.
std::vector<std::string> Lines(const std::vector<Mark>& marks) {
    std::vector<std::string> lines(ROWS, std::string(COLUMNS, '.'));
    // Positions are not checked, so a mark must lie inside the 64 x 32 picture; of two marks on
    // one tile the later wins.
    for (const Mark& m : marks) lines[m.row][m.col] = m.c;
    return lines;
}

// Puts lineEnd between the lines, and after the last one only when finalLineEnd is set.
std::string Join(const std::vector<std::string>& lines, const std::string& lineEnd, bool finalLineEnd) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        text += lines[k];
        if (k + 1 < lines.size() || finalLineEnd) text += lineEnd;
    }
    return text;
}

// Corners, the tile (10, 10) at byte 650, and every spelling of a code.
const std::vector<Mark> SAMPLE_MARKS = {
    {0, 0, '~'}, {63, 0, '5'}, {10, 10, '3'}, {63, 31, '~'},
    {0, 1, '0'}, {1, 1, '1'}, {2, 1, '2'}, {3, 1, '3'}, {4, 1, '4'}, {5, 1, '5'},
};

// The bytes expected for SAMPLE_MARKS, spelled out by position instead of worked out from the
// marks. '~' and '1' both give 1, '.' and '0' both give 0. Row 1 starts at byte 64, and the last
// tile (63, 31) is byte 31 * 64 + 63 = 2047.
std::vector<std::uint8_t> SampleBytes() {
    std::vector<std::uint8_t> bytes(COLUMNS * ROWS, 0);
    bytes[0] = 1;
    bytes[63] = 5;
    bytes[650] = 3;
    bytes[2047] = 1;
    for (int code = 0; code <= 5; ++code) bytes[64 + code] = static_cast<std::uint8_t>(code);
    return bytes;
}

struct GoodCase {
    const char* name;
    std::string text;
};

class ConvertGoodPicture : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ConvertGoodPicture, GivesTheTilesRowByRow) {
    const auto bytes = ConvertMapText(GetParam().text);
    // Stops the test on a wrong size, before the lines below index into the vector.
    ASSERT_EQ(bytes.size(), 2048u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[63], 5);
    EXPECT_EQ(bytes[650], 3);
    EXPECT_EQ(bytes[2047], 1);
    EXPECT_EQ(bytes, SampleBytes());
}

// The four texts hold the same tiles and differ only in their line ends, so they share one
// expected result.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ConvertGoodPicture,
    ::testing::Values(GoodCase{"LfWithFinalLf", Join(Lines(SAMPLE_MARKS), "\n", true)},
                      GoodCase{"LfWithoutFinalLf", Join(Lines(SAMPLE_MARKS), "\n", false)},
                      GoodCase{"CrLfWithFinalCrLf", Join(Lines(SAMPLE_MARKS), "\r\n", true)},
                      GoodCase{"CrLfWithoutFinalCrLf", Join(Lines(SAMPLE_MARKS), "\r\n", false)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Every one of messageParts must occur somewhere in the error's message; their order and the words
// between them are left open.
struct BadCase {
    const char* name;
    std::string text;
    std::vector<std::string> messageParts;
};

std::string WithLine(int row, const std::string& line) {
    auto lines = Lines({});
    lines[row] = line;
    return Join(lines, "\n", true);
}

std::string WithLineCount(int count) {
    return Join(std::vector<std::string>(count, std::string(COLUMNS, '.')), "\n", true);
}

class ConvertBadPicture : public ::testing::TestWithParam<BadCase> {};

TEST_P(ConvertBadPicture, IsRejectedWithItsPlace) {
    try {
        ConvertMapText(GetParam().text);
        // FAIL records the failure and returns, so an accepted picture never reaches the catch
        // below.
        FAIL() << "the picture was accepted";
    } catch (const MapTextError& error) {
        const std::string message = error.what();
        for (const auto& part : GetParam().messageParts) {
            EXPECT_NE(message.find(part), std::string::npos) << "\"" << part << "\" not in: " << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConvertBadPicture,
    ::testing::Values(
        BadCase{"Empty", "", {"0 lines", "expected 32"}},
        BadCase{"OneLineShort", WithLineCount(31), {"31 lines", "expected 32"}},
        BadCase{"OneLineTooMany", WithLineCount(33), {"33 lines"}},
        BadCase{"BlankLineAfterTheLast", WithLineCount(32) + "\n", {"33 lines"}},
        BadCase{"ShortLine", WithLine(4, std::string(63, '.')), {"line 5:", "63 characters", "expected 64"}},
        BadCase{"LongLine", WithLine(31, std::string(65, '~')), {"line 32:", "65 characters"}},
        BadCase{"EmptyLine", WithLine(0, ""), {"line 1:", "0 characters"}},
        BadCase{"UnknownLetter", Join(Lines({{16, 2, 'x'}}), "\n", true), {"line 3, column 17", "'x'"}},
        BadCase{"CodeAboveFive", Join(Lines({{63, 0, '6'}}), "\n", true), {"line 1, column 64", "'6'"}},
        BadCase{"CarriageReturnInsideALine", Join(Lines({{29, 7, '\r'}}), "\n", true),
                {"line 8, column 30", "0x0d"}},
        BadCase{"Space", Join(Lines({{0, 31, ' '}}), "\n", true), {"line 32, column 1", "' '"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The program the build runs: a bad picture must stop the build with the
// place of the fault, a good one must give the bytes.
class MapconvProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so the tests of this fixture do not share files
        // even when run side by side.
        folder_ = std::filesystem::temp_directory_path() /
                  ("orbitraid-mapconv-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the converter opens it. Binary mode keeps the line ends exactly as given.
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }

    // Runs the converter; returns its exit status and fills `output` with what it printed.
    int Run(const std::filesystem::path& in, const std::filesystem::path& out, std::string& output) {
        // popen reads standard output only, so 2>&1 brings the error messages into it; the quotes
        // allow spaces in the paths.
        const std::string command =
            std::string("\"") + ORBITRAID_MAPCONV + "\" \"" + in.string() + "\" \"" + out.string() + "\" 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // pclose gives the wait status, not the bare exit code: on Linux an exit with 1 comes back
        // as 256. Compare the result with 0 only.
        return pclose(pipe);
    }

    std::filesystem::path folder_;
};

TEST_F(MapconvProgram, WritesTheBytesOfAGoodPicture) {
    const auto out = folder_ / "map";
    std::string output;
    ASSERT_EQ(Run(Write("map.txt", Join(Lines(SAMPLE_MARKS), "\r\n", true)), out, output), 0) << output;
    std::ifstream in(out, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, SampleBytes());
}

TEST_F(MapconvProgram, FailsWithTheFileLineAndColumnOfAFault) {
    const auto out = folder_ / "map";
    std::string output;
    EXPECT_NE(Run(Write("bad.txt", Join(Lines({{16, 2, 'x'}}), "\n", true)), out, output), 0);
    EXPECT_NE(output.find("bad.txt: line 3, column 17"), std::string::npos) << output;
    // A refused picture must leave no file at the output path that could pass for a converted map.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(MapconvProgram, FailsOnAMissingPicture) {
    std::string output;
    EXPECT_NE(Run(folder_ / "absent.txt", folder_ / "map", output), 0);
    // Looks only for the file's name, leaving the rest of the wording free.
    EXPECT_NE(output.find("absent.txt"), std::string::npos) << output;
}

}  // namespace
}  // namespace orbitraid::mapconv
