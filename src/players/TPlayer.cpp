#include "players/TPlayer.h"

#include "globe/Tiles.h"

namespace orbitraid {

namespace {
// The start marks: the shell re-marks a side's start tile with kind + 4, which
// is the side's own territory code (-2 for side 0, -1 for side 1).
constexpr int KIND_START_MARK_LOWEST = -2;
constexpr int CLAIMED_TILE_POPULATION = 100;
}  // namespace

TPlayer::TPlayer(Platform& platform) : platform_(platform) {}

std::array<TGridPos, TPlayer::BLOCK_CELLS> TPlayer::NeighbourhoodBlock(int col, int row) {
    std::array<TGridPos, BLOCK_CELLS> block{};
    std::size_t next = 0;
    // Offsets are shifted by a full lattice turn so both indices stay
    // non-negative; the lattice rule folds rows past the poles onto the far half.
    for (int dc = -BLOCK_REACH; dc <= BLOCK_REACH; ++dc) {
        for (int dr = -BLOCK_REACH; dr <= BLOCK_REACH; ++dr) {
            block[next++] = LatticeToTile(col + LATTICE_SIZE + dc, row + LATTICE_SIZE + dr);
        }
    }
    return block;
}

bool TPlayer::IsOwnTerritory(int col, int row) const {
    return globe->Tile(col, row, LAYER_CODE) == TerritoryCode();
}

int TPlayer::Build(int col, int row, int kind) {
    // No caller passes another kind; refusing it keeps index 2 of the price
    // table (the prospecting fee) from ever buying a building.
    if (kind < KIND_START_MARK_LOWEST || kind > KIND_SILO) return 0;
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
    globe->Tile(col, row, LAYER_CODE) = kind + 4;
    ClaimAround(col, row);
    return 1;
}

void TPlayer::ClaimAround(int col, int row) {
    for (const TGridPos& tile : NeighbourhoodBlock(col, row)) {
        if (globe->Tile(tile.col, tile.row, LAYER_CODE) != TILE_FREE) continue;
        globe->Tile(tile.col, tile.row, LAYER_CODE) = TerritoryCode();
        globe->Tile(tile.col, tile.row, LAYER_POP) = CLAIMED_TILE_POPULATION;
        population += CLAIMED_TILE_POPULATION;
        if (population > peakPopulation) peakPopulation = population;
    }
}

}  // namespace orbitraid
