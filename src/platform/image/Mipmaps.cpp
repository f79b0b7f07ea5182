#include "platform/image/Mipmaps.h"

#include <algorithm>
#include <utility>

#include "platform/image/Resample.h"

namespace orbitraid {

RgbaImage HalveImage(const RgbaImage& level) {
    return ResampleBilinear(level, std::max(1, level.width / 2), std::max(1, level.height / 2));
}

std::vector<RgbaImage> BuildMipmapChain(RgbaImage base) {
    std::vector<RgbaImage> chain;
    chain.push_back(std::move(base));
    while (chain.back().width > 1 || chain.back().height > 1) {
        chain.push_back(HalveImage(chain.back()));
    }
    return chain;
}

std::vector<RgbaImage> BuildTextureLevels(const RgbaImage& picture, int width, int height) {
    return BuildMipmapChain(ResampleBilinear(picture, width, height));
}

}  // namespace orbitraid
