#include <memory>

#include "players/TPlayer.h"
#include "rockets/TRocket.h"

namespace orbitraid {

int TPlayer::LaunchRocket(TBuilding& building, int targetCol, int targetRow) {
    // Only a silo charged to the full can fire; a well never gets there.
    // A side without a globe has nowhere to fly a rocket; a refusal changes nothing.
    if (building.charge != SILO_FULL_CHARGE || !globe) return 0;
    const auto rocket = std::make_shared<TRocket>();
    rocket->Attach(globe);
    // From the centre of the silo's tile to the centre of the target tile.
    rocket->targetLon = static_cast<float>(CellCentreAngle(targetCol));
    rocket->targetColat = static_cast<float>(CellCentreAngle(targetRow));
    rocket->lon = static_cast<float>(CellCentreAngle(building.col));
    rocket->colat = static_cast<float>(CellCentreAngle(building.row));
    building.charge = 0;
    launchTimer = LAUNCH_ALERT_FRAMES;
    return 1;
}

}  // namespace orbitraid
