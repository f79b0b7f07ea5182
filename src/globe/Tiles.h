#pragma once
// The tile grid's dimensions, layers and codes, the sides and where they
// start, the angle of a lattice cell, and the one rule that turns a cell of
// the 64 x 64 drawing lattice (or a tile plus a shifted neighbourhood offset)
// into a tile.

#include <array>
#include <cstddef>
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

// The two sides. A side's territory code is its index plus 2.
inline constexpr int SIDE_HUMAN = 0;
inline constexpr int SIDE_COMPUTER = 1;
constexpr int TerritoryCodeOf(int side) { return TILE_SIDE0 + side; }
static_assert(TerritoryCodeOf(SIDE_COMPUTER) == TILE_SIDE1);

// Where each side starts. The map loader marks these tiles with the sides'
// territory codes, whatever the file holds there, so that the start claims
// always find their own land.
inline constexpr TGridPos HUMAN_START_TILE{8, 10};
inline constexpr TGridPos COMPUTER_START_TILE{42, 10};

// Angles are in degrees.
inline constexpr int FULL_TURN = 360;
inline constexpr int HALF_TURN = 180;

inline constexpr double CELL_ANGLE = 5.625;  // 360 / 64 degrees
static_assert(CELL_ANGLE * LATTICE_SIZE == FULL_TURN);

// The centre of lattice cell (or tile) n along either angle.
constexpr double CellCentreAngle(int n) { return CELL_ANGLE * (n + 0.5); }

// A plain wrap of an index into 0..size-1, negative indices included.
constexpr int Wrap(int value, int size) { return ((value % size) + size) % size; }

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

// The (2 reach + 1)^2 tiles around lattice cell or tile (col, row), both
// 0..63, column offset outer and row offset inner: the block a building
// claims and a prospect searches (reach 3), and the one a rocket clears
// (reach 2). The offsets are shifted by a whole lattice turn so both indices
// stay non-negative; the lattice rule wraps the columns and folds rows past
// the poles onto the far half.
template <int REACH>
constexpr std::array<TGridPos, (2 * REACH + 1) * (2 * REACH + 1)> NeighbourhoodBlock(int col, int row) {
    std::array<TGridPos, (2 * REACH + 1) * (2 * REACH + 1)> block{};
    std::size_t next = 0;
    for (int dc = -REACH; dc <= REACH; ++dc) {
        for (int dr = -REACH; dr <= REACH; ++dr) {
            block[next++] = LatticeToTile(col + LATTICE_SIZE + dc, row + LATTICE_SIZE + dr);
        }
    }
    return block;
}

}  // namespace orbitraid
