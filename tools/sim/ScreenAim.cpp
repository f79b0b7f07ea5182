/*
 * Finds a window pixel that lies on a given tile of the drawn globe, and the turn that would bring
 * the tile to the middle. A tile belongs to two lattice cells, so both jobs rank the pair by how
 * far the globe would have to turn. AimAt passes over cells that are not drawn or sit too near the
 * rim, then looks for a pixel that passes the point test. When it returns none, the bot turns the
 * globe by TurnTowards and asks again in a later frame.
 */
#include "ScreenAim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "globe/LatticeView.h"
#include "globe/PointTest.h"
#include "shell/Screen.h"

namespace orbitraid::sim {

namespace {

constexpr double FACING_ANGLE = 90.0;  // a centre at 90 degrees on both angles faces the viewer

double TurnedCentreAngle(int index, int rotation) { return CellCentreAngle(index) + rotation; }

// The angle brought into 0..360, as the visibility test sees it.
double Reduced(double angle) {
    // fmod keeps the sign of its first argument, so -30 stays -30 and is then lifted to 330.
    const double r = std::fmod(angle, FULL_TURN);
    return r < 0 ? r + FULL_TURN : r;
}

// A turn of 270 becomes -90 and -270 becomes 90; -180 becomes 180, so a half turn has just one
// form.
int ShortestTurn(double degrees) {
    int turn = static_cast<int>(std::lround(degrees)) % FULL_TURN;
    if (turn > HALF_TURN) turn -= FULL_TURN;
    if (turn <= -HALF_TURN) turn += FULL_TURN;
    return turn;
}

Turn TurnForCell(const TGlobe& globe, LatticeCell cell) {
    return Turn{ShortestTurn(FACING_ANGLE - TurnedCentreAngle(cell.i, globe.rotLon)),
                ShortestTurn(FACING_ANGLE - TurnedCentreAngle(cell.j, globe.rotColat))};
}

// The bot can hold an arrow for each angle at once, so the larger angle decides how long a turn
// takes.
int TurnSize(Turn turn) { return std::max(std::abs(turn.lon), std::abs(turn.colat)); }

// A binary search, so the list must be in ascending order.
bool Contains(std::span<const int> sorted, int value) {
    return std::binary_search(sorted.begin(), sorted.end(), value);
}

// The rounded centre of the cell's corners, or a pixel next to it when the
// centre falls on an edge the pick test does not count.
std::optional<Pixel> PixelInside(const CornerBuffer& corners) {
    double x = 0;
    double y = 0;
    for (const ScreenPoint& corner : corners) {
        x += corner.x / 4.0;
        y += corner.y / 4.0;
    }
    const Pixel centre{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    // The nine pixels are tried row by row and the first that passes is returned: around (100, 50)
    // the scan starts at (99, 49).
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Pixel candidate{centre.x + dx, centre.y + dy};
            if (candidate.x < 0 || candidate.x >= WINDOW_WIDTH || candidate.y < 0 || candidate.y >= WINDOW_HEIGHT) {
                continue;
            }
            const ScreenPoint point{static_cast<float>(candidate.x), static_cast<float>(candidate.y)};
            if (CellHoldsPoint(corners, point)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::array<LatticeCell, 2> CellsOfTile(TGridPos tile) {
    // The opposite column wraps round: with 64 columns, column 40 gives (40 + 32) % 64 = 8.
    const int farColumn = (tile.col + GRID_COLUMNS / 2) % GRID_COLUMNS;
    const int farRow = tile.row == 0 ? GRID_ROWS : LATTICE_SIZE - tile.row;
    return {LatticeCell{tile.col, tile.row}, LatticeCell{farColumn, farRow}};
}

Turn TurnTowards(const TGlobe& globe, TGridPos tile) {
    const auto cells = CellsOfTile(tile);
    const Turn near = TurnForCell(globe, cells[0]);
    const Turn far = TurnForCell(globe, cells[1]);
    return TurnSize(far) < TurnSize(near) ? far : near;
}

std::optional<Pixel> AimAt(const TGlobe& globe, TGridPos tile, double margin) {
    const LatticeView view(globe.rotLon, globe.rotColat, globe.radius);
    auto cells = CellsOfTile(tile);
    std::sort(cells.begin(), cells.end(), [&globe](LatticeCell a, LatticeCell b) {
        return TurnSize(TurnForCell(globe, a)) < TurnSize(TurnForCell(globe, b));
    });
    for (const LatticeCell cell : cells) {
        if (!Contains(view.DrawnColumns(), cell.i) || !Contains(view.DrawnRows(), cell.j)) continue;
        const double lon = Reduced(TurnedCentreAngle(cell.i, globe.rotLon));
        const double colat = Reduced(TurnedCentreAngle(cell.j, globe.rotColat));
        // With a margin of 25 both angles must lie in 25..155; a centre on the far side, say at
        // 200, fails the upper bound.
        const bool comfortable = lon >= margin && lon <= HALF_TURN - margin && colat >= margin &&
                                 colat <= HALF_TURN - margin;
        if (!comfortable) continue;
        CornerBuffer corners = view.Corners(cell.i, cell.j);
        TGlobe::SortCorners(corners);
        if (auto pixel = PixelInside(corners)) return pixel;
    }
    return std::nullopt;
}

}  // namespace orbitraid::sim
