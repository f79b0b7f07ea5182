/*
 * Looks up tile codes in row-major order and puts buildings on the map: the centre takes its code
 * whatever was there, while the block around it changes only where land is free.
 */
#include "MapCodes.h"

#include "globe/Tiles.h"
#include "players/TPlayer.h"

namespace orbitraid::texgen {

// Row 2, column 5 is byte 2 * 64 + 5 = 133.
std::uint8_t& CodeAt(Codes& codes, TGridPos tile) { return codes[tile.row * GRID_COLUMNS + tile.col]; }
std::uint8_t CodeAt(const Codes& codes, TGridPos tile) { return codes[tile.row * GRID_COLUMNS + tile.col]; }

void Build(Codes& codes, TGridPos centre, int centreCode, int sideCode) {
    CodeAt(codes, centre) = static_cast<std::uint8_t>(centreCode);
    for (const TGridPos& tile : NeighbourhoodBlock<CLAIM_REACH>(centre.col, centre.row)) {
        auto& code = CodeAt(codes, tile);
        if (code == TILE_FREE) code = static_cast<std::uint8_t>(sideCode);
    }
}

}  // namespace orbitraid::texgen
