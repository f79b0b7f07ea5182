/*
 * Builds the set in a fixed order: the terrain table's tiles, then rocket, then selection ring.
 * ROCKET_TEXTURE and SELECTION_TEXTURE match only while that table has six entries.
 */
#include "Textures.h"

#include "globe/GameTextures.h"

namespace orbitraid::texgen {

std::vector<NamedTexture> MakeGameTextures() {
    std::vector<NamedTexture> textures;
    for (std::size_t code = 0; code < TERRAIN_TEXTURE_FILES.size(); ++code) {
        textures.push_back({TERRAIN_TEXTURE_FILES[code], MakeTileTexture(static_cast<int>(code))});
    }
    textures.push_back({ROCKET_TEXTURE_FILE, MakeRocketTexture()});
    textures.push_back({SELECTION_TEXTURE_FILE, MakeSelectionTexture()});
    return textures;
}

}  // namespace orbitraid::texgen
