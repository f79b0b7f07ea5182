// Any bytes as a texture file, down the whole path from the file to the
// levels that would be uploaded, without a GL: reading the file (the bytes
// are put in a file that lives in memory and read through the loader's own
// file reading), decoding to RGBA, fitting a power-of-two size (a GL here
// that takes sides up to 1024), resampling and the mipmap chain. The file
// must give exactly what the same bytes give in memory. A file the loader
// refuses must be refused with a reason, never a crash; one it accepts must
// give a consistent chain.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/image/Mipmaps.h"
#include "platform/image/PngDecoder.h"
#include "platform/image/Resample.h"

namespace {

using namespace orbitraid;

constexpr int LARGEST_ACCEPTED_SIDE = 1024;

bool HoldsAllPixels(const RgbaImage& image) {
    return image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// The levels as the loader hands them to the upload: numbered from 0, the
// first of the fitted size, each halved from the one before, the last 1 x 1.
void CheckLevels(RgbaImage picture, int width, int height) {
    int count = 0;
    int lastWidth = 0;
    int lastHeight = 0;
    ForEachTextureLevel(std::move(picture), width, height, [&](int number, const RgbaImage& level) {
        const int wantedWidth = number == 0 ? width : std::max(1, lastWidth / 2);
        const int wantedHeight = number == 0 ? height : std::max(1, lastHeight / 2);
        if (number != count++ || level.width != wantedWidth || level.height != wantedHeight) std::abort();
        if (!HoldsAllPixels(level)) std::abort();
        lastWidth = level.width;
        lastHeight = level.height;
    });
    if (count == 0 || lastWidth != 1 || lastHeight != 1) std::abort();
}

// A decoded picture, or the reason it was refused.
struct Outcome {
    std::optional<RgbaImage> picture;
    std::string reason;
};

template <typename Decode>
Outcome Attempt(const std::string& name, Decode decode) {
    try {
        return {decode(), {}};
    } catch (const AssetError& refused) {
        if (refused.file() != name || refused.reason().empty()) std::abort();
        return {std::nullopt, refused.reason()};
    }
}

// The bytes as a file that lives only in memory; -1 if none can be made.
int MemoryFile(const std::uint8_t* data, std::size_t size) {
    const int file = memfd_create("fuzz.png", MFD_CLOEXEC);
    if (file < 0) return -1;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t got = write(file, data + written, size - written);
        if (got <= 0) std::abort();
        written += static_cast<std::size_t>(got);
    }
    return file;
}

bool SamePicture(const RgbaImage& a, const RgbaImage& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int file = MemoryFile(data, size);
    if (file < 0) std::abort();
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const Outcome fromFile = Attempt(path, [&] { return DecodePngFile(path); });
    close(file);
    Outcome inMemory = Attempt(path, [&] { return DecodePng(data, size, path); });
    if (fromFile.reason != inMemory.reason || fromFile.picture.has_value() != inMemory.picture.has_value()) std::abort();
    if (!inMemory.picture) return 0;
    if (!SamePicture(*fromFile.picture, *inMemory.picture)) std::abort();

    RgbaImage& picture = *inMemory.picture;
    if (picture.width < 1 || picture.height < 1 || picture.width > MAX_IMAGE_SIDE || picture.height > MAX_IMAGE_SIDE ||
        !HoldsAllPixels(picture)) {
        std::abort();
    }
    const auto fitted = FitPowerOfTwoSize(picture.width, picture.height, [](int width, int height) {
        return width <= LARGEST_ACCEPTED_SIDE && height <= LARGEST_ACCEPTED_SIDE;
    });
    if (!fitted) std::abort();
    const auto [width, height] = *fitted;
    CheckLevels(std::move(picture), width, height);
    return 0;
}
