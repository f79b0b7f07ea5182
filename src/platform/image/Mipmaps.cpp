#include "platform/image/Mipmaps.h"

#include <algorithm>
#include <utility>

#include "platform/image/Resample.h"

namespace orbitraid {

namespace {

// Hands `level` and every level halved from it, down to 1 x 1, to `use`.
void ForEachLevelFrom(RgbaImage level, int number, const TextureLevelUser& use) {
    for (;; ++number) {
        use(number, level);
        if (level.width == 1 && level.height == 1) return;
        level = HalveImage(level);
    }
}

}  // namespace

RgbaImage HalveImage(const RgbaImage& level) {
    return ResampleBilinear(level, std::max(1, level.width / 2), std::max(1, level.height / 2));
}

std::vector<RgbaImage> BuildMipmapChain(RgbaImage base) {
    std::vector<RgbaImage> chain;
    ForEachLevelFrom(std::move(base), 0, [&chain](int, const RgbaImage& level) { chain.push_back(level); });
    return chain;
}

void ForEachTextureLevel(RgbaImage picture, int width, int height, const TextureLevelUser& use) {
    if (picture.width == width && picture.height == height) {
        ForEachLevelFrom(std::move(picture), 0, use);
        return;
    }
    RgbaImage base = ResampleBilinear(picture, width, height);
    picture = RgbaImage{};  // the chain is made without the picture it came from
    ForEachLevelFrom(std::move(base), 0, use);
}

std::vector<RgbaImage> BuildTextureLevels(const RgbaImage& picture, int width, int height) {
    std::vector<RgbaImage> levels;
    ForEachTextureLevel(picture, width, height, [&levels](int, const RgbaImage& level) { levels.push_back(level); });
    return levels;
}

}  // namespace orbitraid
