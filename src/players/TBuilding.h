#pragma once
#include "globe/FieldList.h"
#include "globe/Tiles.h"

namespace orbitraid {

inline constexpr int KIND_WELL = 0;
inline constexpr int KIND_SILO = 1;

// A building's tile carries its kind plus 4: TILE_WELL under a well,
// TILE_SILO under a silo. Build marks the tile by this rule, so a start
// claim passes the "kind" whose code is the side's own territory (-2 for the
// human, -1 for the computer) and the tile keeps that code.
constexpr int TileCodeOfKind(int kind) { return kind + (TILE_WELL - KIND_WELL); }
constexpr int StartClaimKind(int side) { return TerritoryCodeOf(side) - (TILE_WELL - KIND_WELL); }
static_assert(TileCodeOfKind(KIND_SILO) == TILE_SILO);
static_assert(TileCodeOfKind(StartClaimKind(SIDE_COMPUTER)) == TILE_SIDE1);

// A silo charges up to this and fires only from exactly this.
inline constexpr int SILO_FULL_CHARGE = 5000;
// What a well standing on oil pays each time its charge comes round.
inline constexpr int WELL_PAYMENT = 100;

// A well or silo of one side. Which side owns it is known only from the
// side's buildings list; the tile just carries TILE_WELL or TILE_SILO.
struct TBuilding {
    int kind = 0;
    int charge = 0;
    int col = 0;
    int row = 0;
};

// Every field, in declaration order (see FieldList.h).
template <RecordOf<TBuilding> Building>
constexpr auto FieldsOf(Building& building) {
    ORBITRAID_FIELD_LIST(building, kind, charge, col, row);
}

}  // namespace orbitraid
