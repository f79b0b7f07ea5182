#include <algorithm>
#include <iterator>

#include "globe/Tiles.h"
#include "players/TPlayer.h"

namespace orbitraid {

namespace {

// Whether any of the eight tiles around the building is the side's own land.
bool HasOwnNeighbour(const TPlayer& player, const TBuilding& building) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            if (player.IsOwnTerritory(Wrap(building.col + dx, GRID_COLUMNS), Wrap(building.row + dy, GRID_ROWS))) {
                return true;
            }
        }
    }
    return false;
}

// Steps from the building by (dx, dy) while the next tile is own land, over
// plain column and row indices rather than the drawing lattice; the last own
// tile reached, if the walk ever left the building's own tile.
std::optional<TGridPos> WalkToBorder(const TPlayer& player, const TBuilding& building, int dx, int dy) {
    TGridPos at{building.col, building.row};
    // Any direction leads back to the building's own tile within a full turn
    // of the grid; the bound only guards against a grid that breaks that.
    for (int step = 0; step < GRID_COLUMNS; ++step) {
        const TGridPos next{Wrap(at.col + dx, GRID_COLUMNS), Wrap(at.row + dy, GRID_ROWS)};
        if (!player.IsOwnTerritory(next.col, next.row)) break;
        at = next;
    }
    // The last tile reached before leaving own land; the building's own tile
    // when the first step already left it or the step was (0, 0).
    if (player.IsOwnTerritory(at.col, at.row)) return at;
    return std::nullopt;
}

}  // namespace

int TPlayer::CountSilos() const {
    return static_cast<int>(std::count_if(buildings.begin(), buildings.end(),
                                          [](const auto& building) { return building->kind == KIND_SILO; }));
}

std::optional<TGridPos> TPlayer::FindHumanTile() const {
    for (int col = 0; col < GRID_COLUMNS; ++col) {
        for (int row = 0; row < GRID_ROWS; ++row) {
            if (globe->Tile(col, row, LAYER_CODE) == TILE_SIDE0) return TGridPos{col, row};
        }
    }
    return std::nullopt;
}

std::optional<TGridPos> TPlayer::PickBuildSite() {
    // A side without buildings looks at the computer's start tile.
    if (buildings.empty()) return COMPUTER_START_TILE;
    // Random attempts can only succeed from a building with own land next to
    // it. Checking that first, without drawing, keeps the draws of a search
    // that succeeds as they are and ends one that never could.
    const bool reachable = std::any_of(buildings.begin(), buildings.end(),
                                       [this](const auto& building) { return HasOwnNeighbour(*this, *building); });
    if (!reachable) return std::nullopt;
    const int last = static_cast<int>(buildings.size()) - 1;
    for (;;) {
        const TBuilding& from = **std::next(buildings.begin(), platform_.RandomInt(0, last));
        const int dx = platform_.RandomInt(-2, 1);
        const int dy = platform_.RandomInt(-2, 1);
        if (std::optional<TGridPos> site = WalkToBorder(*this, from, dx, dy)) return site;
    }
}

}  // namespace orbitraid
