#pragma once
// Pictures for judging the textures as a player sees them: every tile at 6,
// 8 and 12 pixels per cell with the markers on top, the whole map flat at 8
// pixels per cell, the globe from four sides and the rocket at eight
// headings, all sampled the way GL samples mipmapped textures. They are for
// looking at, not for the game.

#include <filesystem>
#include <vector>

#include "Textures.h"

namespace orbitraid::texgen {

// Writes cells.png, map.png, globe.png and rockets.png into `folder`, drawing the world of
// the map picture `mapText` with the start territories and a few buildings
// and rockets in flight.
void WritePreview(const std::vector<NamedTexture>& textures, const std::filesystem::path& mapText,
                  const std::filesystem::path& folder);

}  // namespace orbitraid::texgen
