#include "Textures.h"

#include "globe/Tiles.h"

namespace orbitraid::texgen {

std::vector<NamedTexture> MakeGameTextures() {
    std::vector<NamedTexture> textures;
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        textures.push_back({"t" + std::to_string(code + 1) + ".png", MakeTileTexture(code)});
    }
    textures.push_back({"s1.png", MakeRocketTexture()});
    textures.push_back({"s3.png", MakeSelectionTexture()});
    return textures;
}

}  // namespace orbitraid::texgen
