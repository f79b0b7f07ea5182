#pragma once
// The map is kept in the repository as a text picture, one character per tile,
// and turned into the game's 2048-byte "map" file at build time.
//
//   '.'  free land (TILE_FREE)        '~'  sea or other blocked land (TILE_BLOCKED)
//   '0'..'5'  any tile code written out
//
// The picture has 32 lines of 64 characters: line 1 is row 0 (the top pole),
// character 1 of a line is column 0. Line ends may be LF or CRLF, and a final
// line end is optional.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbitraid::mapconv {

// A picture that cannot be a map. The message names the line and, where it
// matters, the column (both counted from 1, as an editor shows them).
class MapTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The map bytes of a picture: byte row * 64 + column is tile (column, row).
std::vector<std::uint8_t> ConvertMapText(std::string_view text);

// The character a tile code is written with in a picture ('.', '~' or a digit).
char MapCharForCode(std::uint8_t code);

// Reads a picture from a file and converts it; errors carry the file name.
std::vector<std::uint8_t> ReadMapText(const std::filesystem::path& path);

// Writes the bytes as they are; throws std::runtime_error when the file
// cannot be written.
void WriteMapFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace orbitraid::mapconv
