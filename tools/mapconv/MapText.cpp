/*
 * Turns a text picture of tiles into one byte per tile and writes such bytes to a file.
 * ReadMapText loads the whole file, ConvertMapText checks the number of lines before it allocates
 * the grid, and ConvertLine checks a line's length before filling its row. The first problem
 * throws, so a caller gets a complete grid or none. The message grows on the way out: the position
 * comes first, and ReadMapText puts the file name in front.
 */
#include "MapText.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "globe/Tiles.h"

namespace orbitraid::mapconv {
namespace {

constexpr char FREE_CHAR = '.';
constexpr char BLOCKED_CHAR = '~';

std::optional<std::uint8_t> CodeForChar(char c) {
    if (c == FREE_CHAR) return TILE_FREE;
    if (c == BLOCKED_CHAR) return TILE_BLOCKED;
    // One digit stands for one code, so this test holds only while TILE_CODE_COUNT is at most 10.
    if (c >= '0' && c < '0' + TILE_CODE_COUNT) return static_cast<std::uint8_t>(c - '0');
    return std::nullopt;
}

std::string Describe(char c) {
    // Unsigned, so that a byte above 127 gives a valid index into HEX: a tab reads "byte 0x09".
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) return std::string("'") + c + "'";
    static constexpr char HEX[] = "0123456789abcdef";
    return std::string("byte 0x") + HEX[byte >> 4] + HEX[byte & 15];
}

// Splits at '\n', drops one '\r' before each line end and ignores the empty
// piece after a final line end.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A '\r' at the very end of the text, with no '\n' after it, stays and counts towards the
        // line's length.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // "a\nb\n" gives two lines, but "a\n\n" also gives two, the second empty: an extra blank
        // line at the end counts as a row.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

void ConvertLine(std::string_view line, int row, std::vector<std::uint8_t>& bytes) {
    const std::string where = "line " + std::to_string(row + 1);
    if (line.size() != GRID_COLUMNS) {
        throw MapTextError(where + ": " + std::to_string(line.size()) + " characters, expected " +
                           std::to_string(GRID_COLUMNS));
    }
    for (int column = 0; column < GRID_COLUMNS; ++column) {
        const auto code = CodeForChar(line[column]);
        if (!code) {
            throw MapTextError(where + ", column " + std::to_string(column + 1) + ": unknown character " +
                               Describe(line[column]) + " (use '.' for free land, '~' for sea, or 0-5)");
        }
        bytes[row * GRID_COLUMNS + column] = *code;
    }
}

}  // namespace

std::vector<std::uint8_t> ConvertMapText(std::string_view text) {
    const auto lines = SplitLines(text);
    if (lines.size() != GRID_ROWS) {
        throw MapTextError(std::to_string(lines.size()) + " lines, expected " + std::to_string(GRID_ROWS));
    }
    std::vector<std::uint8_t> bytes(GRID_COLUMNS * GRID_ROWS);
    for (int row = 0; row < GRID_ROWS; ++row) ConvertLine(lines[row], row, bytes);
    return bytes;
}

// Reverses CodeForChar, except that a free or blocked tile written as a digit comes back as '.' or
// '~'.
char MapCharForCode(std::uint8_t code) {
    if (code == TILE_FREE) return FREE_CHAR;
    if (code == TILE_BLOCKED) return BLOCKED_CHAR;
    return static_cast<char>('0' + code);
}

std::vector<std::uint8_t> ReadMapText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw MapTextError(path.string() + ": cannot be opened");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return ConvertMapText(text);
    } catch (const MapTextError& error) {
        throw MapTextError(path.string() + ": " + error.what());
    }
}

void WriteMapFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check below also catches a failure that shows
    // only then, along with a failed open.
    out.close();
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace orbitraid::mapconv
