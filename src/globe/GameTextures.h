#pragma once
#include <array>

#include "globe/Tiles.h"
#include "platform/Platform.h"

namespace orbitraid {

// The names of the image files in the game's data folder. Tile code k is
// drawn with TERRAIN_TEXTURE_FILES[k].
inline constexpr std::array<const char*, 6> TERRAIN_TEXTURE_FILES = {"t1.png", "t2.png", "t3.png",
                                                                     "t4.png", "t5.png", "t6.png"};
static_assert(TERRAIN_TEXTURE_FILES.size() == TILE_CODE_COUNT);
inline constexpr const char* ROCKET_TEXTURE_FILE = "s1.png";
inline constexpr const char* SELECTION_TEXTURE_FILE = "s3.png";

// The marker slots those two fill; slots 0 and 2 hold no texture.
inline constexpr int ROCKET_TEXTURE_SLOT = 1;
inline constexpr int SELECTION_TEXTURE_SLOT = 3;
inline constexpr int MARKER_TEXTURE_SLOTS = 4;

// The textures loaded once at start-up and shared by every match.
struct GameTextures {
    // Index k is drawn for tile code k.
    std::array<TextureName, TERRAIN_TEXTURE_FILES.size()> terrainTextures{};
    // Indexed by a marker's textureSlot.
    std::array<TextureName, MARKER_TEXTURE_SLOTS> markerTextures{};
};

}  // namespace orbitraid
