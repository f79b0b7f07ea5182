#pragma once
// The lattice cells the globe draws in a frame, worked out with the game's own
// view of the lattice, so that a probe can draw exactly the game's picture in
// another way.

#include <vector>

#include "globe/TGlobe.h"

namespace orbitraid::probe {

struct CellQuad {
    CornerBuffer corners;  // top-left, top-right, bottom-right, bottom-left
    int code = 0;          // the tile's code, which picks its texture
};

// Replaces cells with the cells the globe's Draw draws at its present view,
// in the order it draws them.
void CollectDrawnCells(const TGlobe& globe, std::vector<CellQuad>& cells);

}  // namespace orbitraid::probe
