#include "rockets/TRocket.h"

#include <algorithm>
#include <cmath>

#include "globe/Projection.h"
#include "globe/TGlobe.h"

namespace orbitraid {

namespace {

constexpr int ROCKET_TEXTURE_SLOT = 1;
// Direction angles come out of atan2 in -180..180 and are turned to 0..360.
constexpr double HEADING_OFFSET = 180.0;
// A quarter of a degree per frame.
constexpr double STEP_DIVISOR = 4.0;
constexpr double ARRIVAL_WINDOW = 1.0;
constexpr int STRIKE_HALF_WIDTH = 2;

// A lattice index brought into 0..63, so the strike block can add its
// offsets and still hand LatticeToTile non-negative indices.
int WrapLattice(int index) { return ((index % LATTICE_SIZE) + LATTICE_SIZE) % LATTICE_SIZE; }

}  // namespace

std::shared_ptr<TMarker> TRocket::Attach(const std::shared_ptr<TGlobe>& target) {
    std::shared_ptr<TMarker> self = TMarker::Attach(target);
    textureSlot = ROCKET_TEXTURE_SLOT;
    return self;
}

void TRocket::Draw() {
    // Striking takes the rocket out of the globe's list, which may have held
    // the last reference; it still has to be drawn in this frame.
    const std::shared_ptr<TMarker> keepAlive = shared_from_this();
    Fly();
    if (HasArrived()) Strike();
    TMarker::Draw();
}

void TRocket::Fly() {
    // Straight across the flat (lon, colat) plane, never wrapped: the flight
    // does not take the short way over column 63/0 or across a pole.
    heading = static_cast<float>(Atan2Deg(targetColat - colat, lon - targetLon) + HEADING_OFFSET);
    lon = static_cast<float>(lon + CosDeg(heading) / STEP_DIVISOR);
    colat = static_cast<float>(colat - SinDeg(heading) / STEP_DIVISOR);
}

bool TRocket::HasArrived() const {
    return std::fabs(static_cast<double>(colat) - targetColat) < ARRIVAL_WINDOW &&
           std::fabs(static_cast<double>(lon) - targetLon) < ARRIVAL_WINDOW;
}

void TRocket::Strike() {
    const std::shared_ptr<TGlobe> on = globe.lock();
    if (!on) return;
    // Centred where the rocket is now, which for a target off the grid
    // (-1, -1) is tile (0, 0).
    const int centreI = WrapLattice(static_cast<int>(lon / CELL_ANGLE));
    const int centreJ = WrapLattice(static_cast<int>(colat / CELL_ANGLE));
    for (int dc = -STRIKE_HALF_WIDTH; dc <= STRIKE_HALF_WIDTH; ++dc) {
        for (int dr = -STRIKE_HALF_WIDTH; dr <= STRIKE_HALF_WIDTH; ++dr) {
            const TGridPos tile = LatticeToTile(centreI + LATTICE_SIZE + dc, centreJ + LATTICE_SIZE + dr);
            auto& layers = on->tiles[tile.col][tile.row];
            // Free and blocked land stay; the oil underneath always stays.
            if (layers[LAYER_CODE] > TILE_BLOCKED) {
                layers[LAYER_CODE] = TILE_FREE;
                layers[LAYER_POP] = 0;
            }
        }
    }
    const auto self = std::find(on->markers.begin(), on->markers.end(), shared_from_this());
    if (self != on->markers.end()) on->markers.erase(self);
}

}  // namespace orbitraid
