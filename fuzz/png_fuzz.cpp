// Any bytes as a texture file, down the whole path from the file to the
// levels that would be uploaded, without a GL: decoding to RGBA, fitting a
// power-of-two size (a GL here that takes sides up to 1024), resampling and
// the mipmap chain. A file the loader refuses must be refused with a reason,
// never a crash; one it accepts must give a consistent chain.
#include <cstdint>
#include <cstdlib>

#include "platform/image/Mipmaps.h"
#include "platform/image/PngDecoder.h"
#include "platform/image/Resample.h"

namespace {

using namespace orbitraid;

constexpr int LARGEST_ACCEPTED_SIDE = 1024;

void CheckChain(const std::vector<RgbaImage>& levels, int width, int height) {
    if (levels.empty() || levels.front().width != width || levels.front().height != height) std::abort();
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const RgbaImage& level = levels[n];
        if (level.pixels.size() != RgbaImage::ByteCount(level.width, level.height)) std::abort();
        if (n > 0) {
            const RgbaImage& above = levels[n - 1];
            if (level.width != std::max(1, above.width / 2) || level.height != std::max(1, above.height / 2)) std::abort();
        }
    }
    if (levels.back().width != 1 || levels.back().height != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RgbaImage picture;
    try {
        picture = DecodePng(data, size, "fuzz.png");
    } catch (const AssetError& refused) {
        if (refused.file() != "fuzz.png" || refused.reason().empty()) std::abort();
        return 0;
    }
    if (picture.width < 1 || picture.height < 1 || picture.width > MAX_IMAGE_SIDE || picture.height > MAX_IMAGE_SIDE ||
        picture.pixels.size() != RgbaImage::ByteCount(picture.width, picture.height)) {
        std::abort();
    }
    const auto fitted = FitPowerOfTwoSize(picture.width, picture.height, [](int width, int height) {
        return width <= LARGEST_ACCEPTED_SIDE && height <= LARGEST_ACCEPTED_SIDE;
    });
    if (!fitted) std::abort();
    const auto [width, height] = *fitted;
    CheckChain(BuildTextureLevels(picture, width, height), width, height);
    return 0;
}
