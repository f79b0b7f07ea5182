#pragma once
// The tiles around a tile worked out from the grid's neighbour table: rows
// past a pole come back half a turn round, on the far half of the globe. Tests
// compare the game's claims, searches and strikes (which go through the
// lattice rule) against this independent reading.

#include <set>
#include <utility>

namespace orbitraid::testing {

using TileSet = std::set<std::pair<int, int>>;

// The (2 * halfWidth + 1)-square block around tile (col, row).
inline TileSet BlockAround(int col, int row, int halfWidth) {
    TileSet block;
    for (int dc = -halfWidth; dc <= halfWidth; ++dc) {
        const int near = (col + dc + 64) % 64;
        const int far = (col + dc + 32 + 64) % 64;
        for (int dr = -halfWidth; dr <= halfWidth; ++dr) {
            const int r = row + dr;
            if (r >= 0 && r <= 31) block.insert({near, r});
            else if (r < 0) block.insert({far, -r});
            else if (r == 32) block.insert({far, 0});
            else block.insert({far, 64 - r});
        }
    }
    return block;
}

}  // namespace orbitraid::testing
