#include "rockets/TRocket.h"

#include <algorithm>
#include <cmath>

#include "globe/Projection.h"
#include "globe/TGlobe.h"

namespace orbitraid {

namespace {

// Direction angles come out of atan2 in -180..180 and are turned to 0..360.
constexpr int HEADING_OFFSET = HALF_TURN;
// A quarter of a degree per frame.
constexpr double STEP_DIVISOR = 4.0;
constexpr double ARRIVAL_WINDOW = 1.0;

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
    // The differences are taken in double, where the difference of two of
    // these floats is exact; in float they would round, and on a diagonal
    // that turns the stored direction by one float now and then.
    const double towardsTarget = static_cast<double>(targetColat) - colat;
    const double pastTarget = static_cast<double>(lon) - targetLon;
    heading = static_cast<float>(Atan2Deg(towardsTarget, pastTarget) + HEADING_OFFSET);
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
    // The cell is brought into 0..63 first, so the block's offsets still give
    // the lattice rule non-negative indices.
    const int centreI = Wrap(static_cast<int>(lon / CELL_ANGLE), LATTICE_SIZE);
    const int centreJ = Wrap(static_cast<int>(colat / CELL_ANGLE), LATTICE_SIZE);
    for (const TGridPos& tile : NeighbourhoodBlock<STRIKE_REACH>(centreI, centreJ)) {
        auto& layers = on->tiles[tile.col][tile.row];
        // Free and blocked land stay; the oil underneath always stays.
        if (layers[LAYER_CODE] > TILE_BLOCKED) {
            layers[LAYER_CODE] = TILE_FREE;
            layers[LAYER_POP] = 0;
        }
    }
    const auto self = std::find(on->markers.begin(), on->markers.end(), shared_from_this());
    if (self != on->markers.end()) on->markers.erase(self);
}

}  // namespace orbitraid
