#include "GlobeReference.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>
#include <utility>

namespace orbitraid::testing::reference {

namespace {

constexpr Real PI = std::numbers::pi_v<Real>;
constexpr Real CELL = 360.0L / 64;  // 5.625 degrees, exact
constexpr Real CENTRE_X = 160;
constexpr Real CENTRE_Y = 120;

// Double arithmetic lands within about 1e-13 of the exact value for the sizes
// met here (angles up to 720 degrees, radii up to a few hundred pixels),
// however small the result; the band allows for that and no more. Away from
// the poles of tiny globes the floats lie far further apart than the band.
constexpr Real MIDPOINT_BAND = 1e-12L;

// Degrees are reduced to one turn first, which is exact, so that the
// conversion to radians loses nothing for large angles.
Real Radians(Real degrees) { return std::fmod(degrees, 360.0L) * (PI / 180); }

}  // namespace

Real SinDeg(Real degrees) { return std::sin(Radians(degrees)); }
Real CosDeg(Real degrees) { return std::cos(Radians(degrees)); }
Real Atan2Deg(Real y, Real x) { return std::atan2(y, x) * (180 / PI); }

::testing::AssertionResult StoredFrom(float actual, Real exact) {
    const float nearest = Stored(exact);
    if (actual == nearest) return ::testing::AssertionSuccess();
    const float other = std::nextafter(nearest, static_cast<Real>(nearest) < exact ? std::numeric_limits<float>::infinity()
                                                                                   : -std::numeric_limits<float>::infinity());
    const Real midpoint = (static_cast<Real>(nearest) + other) / 2;
    if (actual == other && std::fabs(exact - midpoint) <= MIDPOINT_BAND) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(12) << actual << " is not " << std::setprecision(21)
                                         << exact << " stored as a float (" << std::setprecision(12) << nearest << ")";
}

Tile TileOfCell(int i, int j) {
    const int column = i % 64;
    const int polar = j % 64;
    const int opposite = (column + 32) % 64;
    if (polar < 32) return {column, polar};
    if (polar == 32) return {opposite, 0};
    return {opposite, 64 - polar};
}

bool Visible(Real lon, Real colat) { return std::fmod(lon, 360.0L) <= 180 && std::fmod(colat, 360.0L) <= 180; }

Corner Project(Real lon, Real colat, int radius) {
    Corner corner;
    corner.exactX = CENTRE_X - CosDeg(lon) * SinDeg(colat) * radius;
    corner.exactY = CENTRE_Y - CosDeg(colat) * radius;
    corner.x = Stored(corner.exactX);
    corner.y = Stored(corner.exactY);
    return corner;
}

namespace {

// Top-left, top-right, bottom-right, bottom-left, by the stored floats:
// order by y (an exchange only for a strictly smaller y), then the upper
// pair by rising x and the lower pair by falling x.
std::array<Corner, 4> ScreenOrder(std::array<Corner, 4> c) {
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            if (c[b].y < c[a].y) std::swap(c[a], c[b]);
        }
    }
    if (c[0].x > c[1].x) std::swap(c[0], c[1]);
    if (c[3].x > c[2].x) std::swap(c[2], c[3]);
    return c;
}

}  // namespace

std::vector<Cell> Frame(View view) {
    std::vector<Cell> cells;
    for (int i = 0; i < 64; ++i) {
        for (int j = 0; j < 64; ++j) {
            // Slot 2l + k holds corner (i + l, j + k).
            std::array<Corner, 4> slots;
            bool drawn = true;
            for (int k = 0; k < 2 && drawn; ++k) {
                for (int l = 0; l < 2 && drawn; ++l) {
                    const Real lon = CELL * (i + l) + view.rotLon;
                    const Real colat = CELL * (j + k) + view.rotColat;
                    drawn = Visible(lon, colat);
                    if (drawn) slots[2 * l + k] = Project(lon, colat, view.radius);
                }
            }
            if (drawn) cells.push_back(Cell{i, j, ScreenOrder(slots)});
        }
    }
    return cells;
}

namespace {

float Cross(float ax, float ay, float bx, float by) {
    return Stored(static_cast<Real>(ax) * by - static_cast<Real>(ay) * bx);
}

int SignOf(Real value) { return (value > 0) - (value < 0); }

}  // namespace

int PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3) {
    const Real c23 = Cross(x2, y2, x3, y3);
    const Real c31 = Cross(x3, y3, x1, y1);
    const Real c12 = Cross(x1, y1, x2, y2);
    const Real c1p = Cross(x1, y1, px, py);
    const Real c2p = Cross(x2, y2, px, py);
    const Real c3p = Cross(x3, y3, px, py);
    const int s = SignOf(c23 + c31 + c12);
    return s * (c23 - c2p + c3p) > 0 && s * (c31 - c3p + c1p) > 0 && s * (c12 - c1p + c2p) > 0 ? 1 : 0;
}

Pick PickedCell(const std::vector<Cell>& frame, int px, int py) {
    const auto x = static_cast<float>(px);
    const auto y = static_cast<float>(py);
    Pick pick;
    for (const Cell& cell : frame) {
        const auto& [v0, v1, v2, v3] = cell.vertices;
        if (PointInTriangle(x, y, v0.x, v0.y, v1.x, v1.y, v3.x, v3.y) ||
            PointInTriangle(x, y, v1.x, v1.y, v3.x, v3.y, v2.x, v2.y)) {
            pick = {cell.i, cell.j};
        }
    }
    return pick;
}

float CellCentre(int n) { return Stored(CELL * (n + 0.5L)); }

std::optional<std::array<Corner, 4>> MarkerCorners(float lon, float colat, float heading, View view) {
    std::array<Corner, 4> corners;
    for (int k = 0; k < 4; ++k) {
        const Real turn = static_cast<Real>(heading) - 45 + 90 * k;
        const float cornerLon = Stored(lon + 2.5L * CosDeg(turn) + view.rotLon);
        const float cornerColat = Stored(colat - 2.5L * SinDeg(turn) + view.rotColat);
        if (!Visible(cornerLon, cornerColat)) return std::nullopt;
        corners[k] = Project(cornerLon, cornerColat, view.radius);
    }
    return corners;
}

Real Heading(float lon, float colat, float targetLon, float targetColat) {
    return Atan2Deg(static_cast<Real>(targetColat) - colat, static_cast<Real>(lon) - targetLon) + 180;
}

Position StepAlong(float lon, float colat, float heading) {
    return Position{lon + CosDeg(heading) / 4, colat - SinDeg(heading) / 4};
}

bool Arrived(float lon, float colat, float targetLon, float targetColat) {
    return std::fabs(static_cast<Real>(colat) - targetColat) < 1 && std::fabs(static_cast<Real>(lon) - targetLon) < 1;
}

Flight FlyToArrival(float lon, float colat, float targetLon, float targetColat, int frameLimit) {
    Flight flight{0, lon, colat, {}};
    while (flight.frames < frameLimit) {
        ++flight.frames;
        const Position next = StepAlong(flight.lon, flight.colat, Stored(Heading(flight.lon, flight.colat, targetLon, targetColat)));
        flight.lon = Stored(next.lon);
        flight.colat = Stored(next.colat);
        if (Arrived(flight.lon, flight.colat, targetLon, targetColat)) {
            // The centre cell is where the rocket is, each index cut toward zero.
            flight.strikeCentre = TileOfCell(static_cast<int>(flight.lon / CELL), static_cast<int>(flight.colat / CELL));
            return flight;
        }
    }
    flight.frames = 0;
    return flight;
}

}  // namespace orbitraid::testing::reference
