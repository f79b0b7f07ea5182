#include "globe/Tiles.h"
#include "players/TPlayer.h"

namespace orbitraid {

namespace {
constexpr int CHARGE_STEP = 2;
constexpr int WELL_PAYMENT_THRESHOLD = 300;
// The collapse line is 0.4 as a float, compared in double: a share of
// exactly two fifths lies just below it and collapses the side.
constexpr float COLLAPSE_RATIO = 0.4f;
}  // namespace

void TPlayer::Tick() {
    CountDownAlert();
    RunBuildings();
    RecountPopulation();
    ApplyCollapse();
}

void TPlayer::CountDownAlert() {
    launchTimer -= 1;
    if (launchTimer < 0) launchTimer = 0;
}

bool TPlayer::StillStands(const TBuilding& building) const {
    return globe->Tile(building.col, building.row, LAYER_CODE) == TileCodeOfKind(building.kind);
}

void TPlayer::RunBuildings() {
    for (auto it = buildings.begin(); it != buildings.end();) {
        if (!StillStands(**it)) {
            // erase hands back the next record, so it is still visited now.
            it = buildings.erase(it);
            continue;
        }
        Produce(**it);
        ++it;
    }
}

void TPlayer::Produce(TBuilding& building) {
    building.charge += CHARGE_STEP;
    if (building.kind == KIND_WELL) {
        if (building.charge > WELL_PAYMENT_THRESHOLD) {
            building.charge = 0;
            // The deposit is never used up: a well on oil pays for ever.
            if (globe->Tile(building.col, building.row, LAYER_OIL) > 0) capital += WELL_PAYMENT;
        }
    } else if (building.kind == KIND_SILO) {
        if (building.charge > SILO_FULL_CHARGE) building.charge = SILO_FULL_CHARGE;
    }
}

void TPlayer::RecountPopulation() {
    // Every frame, for both sides: a straight pass over the grid.
    const int ownCode = TerritoryCode();
    population = 0;
    for (const auto& column : globe->tiles) {
        for (const auto& tile : column) {
            // Building tiles carry their own code and so never count. Adding
            // zero for the others keeps the loop free of branches.
            population += tile[LAYER_CODE] == ownCode ? tile[LAYER_POP] : 0;
        }
    }
}

void TPlayer::ApplyCollapse() {
    // Without a peak the share is population / 0: unbounded for a side with
    // people, which stands, and undefined for a side without, whose population
    // is 0 already. Either way nothing changes.
    if (peakPopulation == 0) return;
    const double share = static_cast<double>(population) / static_cast<double>(peakPopulation);
    if (!(share >= static_cast<double>(COLLAPSE_RATIO))) population = 0;
}

}  // namespace orbitraid
