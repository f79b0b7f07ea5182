#pragma once
// A world's tile codes laid out as in the map file, and the one change the
// pictures make to them: a side building on a tile.

#include <cstdint>
#include <vector>

#include "globe/TGridPos.h"

namespace orbitraid::texgen {

using Codes = std::vector<std::uint8_t>;  // byte row * 64 + column, as in the map file

std::uint8_t& CodeAt(Codes& codes, TGridPos tile);
std::uint8_t CodeAt(const Codes& codes, TGridPos tile);

// As a side's Build does: mark the centre and take the free land of the 7 x 7 block.
void Build(Codes& codes, TGridPos centre, int centreCode, int sideCode);

}  // namespace orbitraid::texgen
