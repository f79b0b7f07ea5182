#pragma once
// The globe's drawing, picking, markers and rocket flight worked out once more
// from their rules alone: every intermediate in long double (the 64-bit
// mantissa the game's arithmetic is defined in), rounded to float only where
// the game stores a float. Nothing here calls the game's own helpers (its
// degree trigonometry, corner sort, lattice fold or triangle test), so a fault
// in one of them cannot slip into the values the tests expect.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace orbitraid::testing::reference {

using Real = long double;

Real SinDeg(Real degrees);
Real CosDeg(Real degrees);
Real Atan2Deg(Real y, Real x);

// The float a value is stored as.
inline float Stored(Real exact) { return static_cast<float>(exact); }

// Whether the game's float is `exact` stored as a float. The game computes in
// double rather than in long double, so when `exact` lies within a hair of
// the midpoint between two floats (closer than double arithmetic can tell
// apart) either of the two is accepted; anywhere else only the nearest float.
::testing::AssertionResult StoredFrom(float actual, Real exact);

struct Tile {
    int col = 0;
    int row = 0;
    friend bool operator==(const Tile&, const Tile&) = default;
};

// The tile a lattice cell shows, read off the fold table: polar cells 0..31
// are the rows themselves, cell 32 is row 0 and cells 33..63 are rows 31..1,
// those past cell 31 half a turn round.
Tile TileOfCell(int i, int j);

struct View {
    int rotLon = 0;
    int rotColat = 0;
    int radius = 120;
};

// A projected point: its exact position and the floats the game stores.
struct Corner {
    Real exactX = 0, exactY = 0;
    float x = 0, y = 0;
};

Corner Project(Real lon, Real colat, int radius);
bool Visible(Real lon, Real colat);

// A drawn cell with its corners in the order they are emitted.
struct Cell {
    int i = 0, j = 0;
    std::array<Corner, 4> vertices;
};

// The cells drawn in a frame, in the lattice order (i outer, j inner), the
// order the pick walks them.
std::vector<Cell> Frame(View view);

// 1 when (px, py) lies strictly inside the triangle, by signed areas made of
// cross products that are each stored as a float.
int PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);

struct Pick {
    int i = -1, j = -1;  // the lattice cell; -1 when nothing is under the pointer
    bool operator==(const Pick&) const = default;
};

// The cell picked by a pointer at (px, py) in a frame: the last drawn cell
// whose upper-left or lower-right triangle holds it.
Pick PickedCell(const std::vector<Cell>& frame, int px, int py);

// The centre of lattice cell n along either angle, as a pick or a launch stores it.
float CellCentre(int n);

// A marker's four corners in drawing order, or nothing when one of them is
// past the rim.
std::optional<std::array<Corner, 4>> MarkerCorners(float lon, float colat, float heading, View view);

// The direction a rocket at (lon, colat) turns to: the arc tangent of the
// two differences to its target, taken exactly, plus half a turn.
Real Heading(float lon, float colat, float targetLon, float targetColat);

// A quarter degree from (lon, colat) along a stored heading, exact before it
// is stored.
struct Position {
    Real lon = 0, colat = 0;
};
Position StepAlong(float lon, float colat, float heading);

bool Arrived(float lon, float colat, float targetLon, float targetColat);

// A whole flight, frame by frame, until the frame in which it arrives.
struct Flight {
    int frames = 0;
    float lon = 0, colat = 0;
    Tile strikeCentre;
};
Flight FlyToArrival(float lon, float colat, float targetLon, float targetColat, int frameLimit);

}  // namespace orbitraid::testing::reference
