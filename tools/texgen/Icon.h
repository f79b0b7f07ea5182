#pragma once
// The game's icon: the globe as the title screen shows it, with the player's
// gold land in front, a well and a silo on it, and a rocket climbing past,
// drawn from the game's own textures. Round, on a transparent square.

#include <vector>

#include "Drawing.h"
#include "MapCodes.h"
#include "Textures.h"

namespace orbitraid::texgen {

inline constexpr int ICON_SIZE_MIN = 16;
inline constexpr int ICON_SIZE_MAX = 1024;

// An icon of size x size pixels (ICON_SIZE_MIN to ICON_SIZE_MAX) from the
// eight textures, in the order of MakeGameTextures, and the map's tile codes.
RgbaImage MakeIcon(const std::vector<NamedTexture>& textures, const Codes& map, int size);

}  // namespace orbitraid::texgen
