// Fitting a message into a box for a small screen: long lines wrapped where
// a reader expects it, an overlong message shortened in its middle, and the
// short lines that matter (a file's name, a reason) left whole.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/BoxText.h"

namespace orbitraid {
namespace {

// Twenty characters to a line, eight lines to a box. The texts shortened below all come out at
// exactly eight lines.
constexpr BoxTextLimits LIMITS{20, 8};

// Empty lines in the middle are kept, but a final newline adds no line. Tests that must notice a
// lost one compare the whole string instead.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);) lines.push_back(line);
    return lines;
}

// Characters, not bytes: a UTF-8 sequence counts once.
int CharactersIn(const std::string& line) {
    int count = 0;
    for (const char byte : line) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

// False for a line that starts inside a character or stops before its end, as a cut in the wrong
// place leaves it: a line ending in E2 82 fails, three bytes being due and two left.
bool IsWholeUtf8(const std::string& line) {
    for (std::size_t at = 0; at < line.size();) {
        const auto lead = static_cast<unsigned char>(line[at]);
        // Tested from the highest lead downwards, since 0xF0 also passes the tests for 0xE0 and
        // 0xC0.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || at + length > line.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(line[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

TEST(BoxText, LinesWithinTheLimitAreLeftAsTheyAre) {
    for (const std::string text : {"", "short", "one\ntwo\n\nfour", "exactly twenty chars", "ends with a newline\n"}) {
        EXPECT_EQ(FitTextToBox(text, LIMITS), text);
    }
}

// The spaces at a break are dropped, while a slash stays at the end of its line. "cannot be opened
// (No" fills exactly 20 columns; in the fourth case the space is the 21st character, so the 20
// before it still make one line.
TEST(BoxText, WrapsAtSpacesAfterSlashesOrElseInsideAWord) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"words", "cannot be opened (No such file or directory)",
         {"cannot be opened (No", "such file or", "directory)"}},
        {"a path", "/usr/local/games/orbitraid/data/textures",
         {"/usr/local/games/", "orbitraid/data/", "textures"}},
        {"one long name", "abcdefghijklmnopqrstuvwxyz0123456789",
         {"abcdefghijklmnopqrst", "uvwxyz0123456789"}},
        {"a space just past the limit", "twenty characters ab cd", {"twenty characters ab", "cd"}},
        {"runs of spaces", "aaaaaaaaaaaaaaaaaaaa     bbb", {"aaaaaaaaaaaaaaaaaaaa", "bbb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOf(FitTextToBox(c.text, LIMITS)), c.lines);
    }
}

TEST(BoxText, CountsCharactersNotBytesAndNeverSplitsOne) {
    // Two-, three- and four-byte characters, no place to break.
    std::string text;
    for (int i = 0; i < 15; ++i) text += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x8D";  // é € 🌍
    const auto lines = LinesOf(FitTextToBox(text, LIMITS));
    // At 20 a line they give 20, 20 and 5; counting the 135 bytes instead would give seven lines.
    ASSERT_EQ(lines.size(), 3u);  // 45 characters
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsWholeUtf8(line)) << line;
        EXPECT_LE(CharactersIn(line), LIMITS.columns) << line;
        joined += line;
    }
    // Without this, an early break into 15, 15 and 15 would pass too.
    EXPECT_EQ(CharactersIn(lines[0]), LIMITS.columns);
    EXPECT_EQ(joined, text);
}

// "/folder-number-1/folder-number-2/..." wraps to one line per folder.
std::string PathOfFolders(int count) {
    // A folder takes 15 to 17 columns with its slashes, so two never share a line of 20.
    std::string path;
    for (int i = 1; i <= count; ++i) path += "/folder-number-" + std::to_string(i);
    return path;
}

// Only the longest paragraph gives up lines, and the "..." takes one of those left to it. Twelve
// folders make 3 + 12 + 1 + 1 = 17 lines; the rest needs 5, so the path gets 3: its first, the
// mark, its last. Six folders get 4, and the odd line goes to the tail.
TEST(BoxText, ShortensTheLongestParagraphInItsMiddleToFitAndKeepsTheRest) {
    const std::string head = "The data file \"t1.png\"\nnot a PNG file\n";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"far too long", head + PathOfFolders(12) + "\n\nThe end.",
         {"The data file", "\"t1.png\"", "not a PNG file", "/folder-number-1/", "...", "folder-number-12", "",
          "The end."}},
        {"two lines too long", head + PathOfFolders(6) + "\nThe end.",
         {"The data file", "\"t1.png\"", "not a PNG file", "/folder-number-1/", "...", "folder-number-5/",
          "folder-number-6", "The end."}},
        {"the longest of two", PathOfFolders(4) + "\n" + PathOfFolders(9),
         {"/folder-number-1/", "folder-number-2/", "folder-number-3/", "folder-number-4", "/folder-number-1/", "...",
          "folder-number-8/", "folder-number-9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesOf(FitTextToBox(c.text, LIMITS)), c.lines);
    }
}

// Twelve lines exceed the limit of eight, yet all come back: the limit yields when no paragraph is
// long enough to shorten.
TEST(BoxText, ShortParagraphsAreNeverCutEvenWhenThereAreTooManyOfThem) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += "line " + std::to_string(i) + (i < 11 ? "\n" : "");
    EXPECT_EQ(FitTextToBox(text, LIMITS), text);
}

TEST(BoxText, AsciiForBoxKeepsEveryLineToItsEndWithOneMarkPerCharacter) {
    const struct {
        const char* name;
        std::string text;
        std::string ascii;
    } cases[] = {
        {"plain ASCII", "/opt/games\nline two", "/opt/games\nline two"},
        {"two and three bytes", "/tmp/Spiele \xC3\x98rbit \xE6\xB8\xB8\xE6\x88\x8F/x\nend", "/tmp/Spiele ?rbit ??" "/x\nend"},
        {"four bytes", "a\xF0\x9F\x9A\x80" "b", "a?b"},
        {"a stray continuation byte", "a\x80" "b", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsciiForBox(c.text), c.ascii);
    }
}

}  // namespace
}  // namespace orbitraid
