#pragma once
// Where a tile shows on the drawn globe, worked out the way a player judges
// it from the picture: from the globe's rotation and radius. The bot uses it
// to put the pointer on a tile and to know which way to turn the globe.

#include <array>
#include <optional>

#include "globe/TGlobe.h"
#include "globe/TGridPos.h"

namespace orbitraid::sim {

struct Pixel {
    int x = 0;
    int y = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// One of the two lattice cells that show a tile.
struct LatticeCell {
    int i = 0;
    int j = 0;
};

// The rotation turn, in whole degrees of (rotLon, rotColat), that brings a
// cell's centre to the middle of the disc, each within -179..180.
struct Turn {
    int lon = 0;
    int colat = 0;
};

// A window pixel inside the drawn cell of `tile` that the globe's pick will
// report for it, taken from the cell that lies nearest the middle of the
// disc, and only when that cell is well inside the visible half (its centre
// at least `margin` degrees from the rim in both angles). None when the tile
// is not drawn that comfortably, its cell holds no whole pixel, or the
// pixel lies outside the 320 x 240 window (a zoomed globe overflows it).
std::optional<Pixel> AimAt(const TGlobe& globe, TGridPos tile, double margin);

// The shorter of the turns that centre either cell of the tile.
Turn TurnTowards(const TGlobe& globe, TGridPos tile);

// Both lattice cells of a tile; a tile of row 0 is drawn at (c, 0) and at
// (c + 32, 32), any other at (c, r) and (c + 32, 64 - r).
std::array<LatticeCell, 2> CellsOfTile(TGridPos tile);

}  // namespace orbitraid::sim
