#include <memory>

#include "players/TPlayer.h"
#include "rockets/TRocket.h"

namespace orbitraid {

namespace {

// Frames during which the other side is warned of the launch.
constexpr int LAUNCH_ALERT_FRAMES = 240;

float TileCentreAngle(int index) { return static_cast<float>((index + 0.5) * CELL_ANGLE); }

}  // namespace

int TPlayer::LaunchRocket(TBuilding& building, int targetCol, int targetRow) {
    // Only a silo charged to the full can fire; a well never gets there.
    // A side without a globe has nowhere to fly a rocket; a refusal changes nothing.
    if (building.charge != SILO_FULL_CHARGE || !globe) return 0;
    const auto rocket = std::make_shared<TRocket>();
    rocket->Attach(globe);
    rocket->targetLon = TileCentreAngle(targetCol);
    rocket->targetColat = TileCentreAngle(targetRow);
    rocket->lon = TileCentreAngle(building.col);
    rocket->colat = TileCentreAngle(building.row);
    building.charge = 0;
    launchTimer = LAUNCH_ALERT_FRAMES;
    return 1;
}

}  // namespace orbitraid
