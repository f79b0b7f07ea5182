/*
 * Walks the lattice columns and rows the view lists as drawn, pairing each cell's screen corners
 * with its tile's code.
 */
#include "GlobeCells.h"

#include "globe/LatticeView.h"
#include "globe/Tiles.h"

namespace orbitraid::probe {

void CollectDrawnCells(const TGlobe& globe, std::vector<CellQuad>& cells) {
    // Keeps the capacity for the next frame.
    cells.clear();
    const LatticeView view(globe.rotLon, globe.rotColat, globe.radius);
    for (const int i : view.DrawnColumns()) {
        for (const int j : view.DrawnRows()) {
            const TGridPos tile = LatticeToTile(i, j);
            cells.push_back({view.ScreenOrderedCorners(i, j), globe.Tile(tile.col, tile.row, LAYER_CODE)});
        }
    }
}

}  // namespace orbitraid::probe
