#pragma once
// The tile grid's dimensions, layers and codes, and the one rule that turns a
// cell of the 64 x 64 drawing lattice (or a tile plus a shifted neighbourhood
// offset) into a tile.

#include <array>
#include <cstdint>

#include "globe/TGridPos.h"

namespace orbitraid {

inline constexpr int GRID_COLUMNS = 64;
inline constexpr int GRID_ROWS = 32;
inline constexpr int LATTICE_SIZE = 64;  // lattice cells along each angle

inline constexpr int LAYER_CODE = 0;
inline constexpr int LAYER_OIL = 1;
inline constexpr int LAYER_POP = 2;
inline constexpr int LAYER_COUNT = 3;

inline constexpr int TILE_FREE = 0;
inline constexpr int TILE_BLOCKED = 1;
inline constexpr int TILE_SIDE0 = 2;
inline constexpr int TILE_SIDE1 = 3;
inline constexpr int TILE_WELL = 4;
inline constexpr int TILE_SILO = 5;
inline constexpr int TILE_CODE_COUNT = 6;

inline constexpr std::int32_t OIL_DEPOSIT = 10000;

inline constexpr double CELL_ANGLE = 5.625;  // 360 / 64 degrees

// tiles[column][row][layer]
using TileGrid = std::array<std::array<std::array<std::int32_t, LAYER_COUNT>, GRID_ROWS>, GRID_COLUMNS>;

// Lattice cell (i, j), both non-negative, to its tile. Polar indices 32..63
// run back up the far side of the sphere, so they land on the opposite
// column with the rows counting up again.
constexpr TGridPos LatticeToTile(int i, int j) {
    const int ii = i % LATTICE_SIZE;
    const int jj = j % LATTICE_SIZE;
    const int folded = jj % GRID_ROWS;
    const int column = (ii + jj - folded) % GRID_COLUMNS;
    const int h = jj > GRID_ROWS ? GRID_ROWS : 0;
    const int row = h > folded ? h - folded : folded - h;
    return TGridPos{column, row};
}

}  // namespace orbitraid
