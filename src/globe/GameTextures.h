#pragma once
#include <array>

#include "platform/Platform.h"

namespace orbitraid {

// The textures loaded once at start-up and shared by every match.
struct GameTextures {
    // Index k is "t<k+1>.png", drawn for tile code k.
    std::array<TextureName, 6> terrainTextures{};
    // Slot 1 holds the rocket ("s1.png"), slot 3 the selection marker
    // ("s3.png"); slots 0 and 2 stay 0.
    std::array<TextureName, 4> markerTextures{};
};

}  // namespace orbitraid
