#include "globe/Tiles.h"
#include "players/TPlayer.h"

namespace orbitraid {

std::optional<TGridPos> TPlayer::Prospect(int col, int row) {
    const int fee = BUILD_COSTS[PROSPECTING_FEE_INDEX];
    if (capital < fee) return std::nullopt;
    // The fee is spent whether or not anything turns up.
    capital -= fee;
    for (const TGridPos& tile : NeighbourhoodBlock<CLAIM_REACH>(col, row)) {
        if (globe->Tile(tile.col, tile.row, LAYER_OIL) != 0 && IsOwnTerritory(tile.col, tile.row)) {
            return tile;
        }
    }
    return std::nullopt;
}

}  // namespace orbitraid
