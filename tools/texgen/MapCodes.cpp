#include "MapCodes.h"

#include "globe/Tiles.h"

namespace orbitraid::texgen {

std::uint8_t& CodeAt(Codes& codes, TGridPos tile) { return codes[tile.row * GRID_COLUMNS + tile.col]; }
std::uint8_t CodeAt(const Codes& codes, TGridPos tile) { return codes[tile.row * GRID_COLUMNS + tile.col]; }

void Build(Codes& codes, int col, int row, int centreCode, int sideCode) {
    CodeAt(codes, {col, row}) = static_cast<std::uint8_t>(centreCode);
    for (int dc = -3; dc <= 3; ++dc) {
        for (int dr = -3; dr <= 3; ++dr) {
            auto& code = CodeAt(codes, LatticeToTile(col + 64 + dc, row + 64 + dr));
            if (code == TILE_FREE) code = static_cast<std::uint8_t>(sideCode);
        }
    }
}

}  // namespace orbitraid::texgen
