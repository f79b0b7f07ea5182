#include "players/TPlayer.h"

#include "globe/Tiles.h"

namespace orbitraid {

TPlayer::TPlayer(Platform& platform) : platform_(platform) {}

bool TPlayer::IsOwnTerritory(int col, int row) const {
    return globe->Tile(col, row, LAYER_CODE) == TerritoryCode();
}

int TPlayer::Build(int col, int row, int kind) {
    // No caller passes a kind below the lowest start mark or above a silo;
    // refusing them keeps index 2 of the price table (the prospecting fee)
    // from ever buying a building.
    if (kind < StartClaimKind(SIDE_HUMAN) || kind > KIND_SILO) return 0;
    if (!IsOwnTerritory(col, row)) return 1;
    if (kind >= 0) {
        const int cost = BUILD_COSTS[static_cast<std::size_t>(kind)];
        if (capital < cost) return 0;
        capital -= cost;
        auto building = std::make_shared<TBuilding>();
        building->kind = kind;
        building->col = col;
        building->row = row;
        buildings.push_back(std::move(building));
    }
    globe->Tile(col, row, LAYER_CODE) = TileCodeOfKind(kind);
    ClaimAround(col, row);
    return 1;
}

void TPlayer::ClaimAround(int col, int row) {
    for (const TGridPos& tile : NeighbourhoodBlock<CLAIM_REACH>(col, row)) {
        if (globe->Tile(tile.col, tile.row, LAYER_CODE) != TILE_FREE) continue;
        globe->Tile(tile.col, tile.row, LAYER_CODE) = TerritoryCode();
        globe->Tile(tile.col, tile.row, LAYER_POP) = CLAIMED_TILE_POPULATION;
        population += CLAIMED_TILE_POPULATION;
        if (population > peakPopulation) peakPopulation = population;
    }
}

}  // namespace orbitraid
