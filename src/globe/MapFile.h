#pragma once
// The map file: one tile code per byte, row 0 first and columns 0..63 within
// a row, 64 x 32 = 2048 bytes, no header. A short file means free land for
// every tile past its end; bytes after the 2048th are never looked at.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "globe/Tiles.h"

namespace orbitraid {

inline constexpr std::size_t MAP_FILE_SIZE = std::size_t{GRID_COLUMNS} * GRID_ROWS;

// The name of the map file in the game's data folder.
inline constexpr const char* MAP_FILE = "map";

// Tile codes in file order: the code of tile (column, row) is at row * 64 + column.
using MapCodes = std::array<std::uint8_t, MAP_FILE_SIZE>;

// The codes held by the first 2048 bytes of `bytes`, 0 past its end. A code
// above TILE_SILO has no texture to draw it with: AssetError naming `source`,
// the offset of the first such byte and its value.
MapCodes ParseMap(std::span<const std::uint8_t> bytes, const std::string& source);

// Reads and parses the map file at `path`. AssetError when it cannot be
// opened or read, is not a regular file, or holds a code without a texture.
MapCodes ReadMapFile(const std::string& path);

}  // namespace orbitraid
