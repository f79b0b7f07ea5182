#pragma once

namespace orbitraid {

inline constexpr int KIND_WELL = 0;
inline constexpr int KIND_SILO = 1;

// A silo charges up to this and fires only from exactly this.
inline constexpr int SILO_FULL_CHARGE = 5000;

// A well or silo of one side. Which side owns it is known only from the
// side's buildings list; the tile just carries TILE_WELL or TILE_SILO.
struct TBuilding {
    int kind = 0;
    int charge = 0;
    int col = 0;
    int row = 0;
};

}  // namespace orbitraid
