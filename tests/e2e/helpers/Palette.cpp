/*
 * Sorts screen colours into pixel classes by finding the closest colour among samples taken from
 * textures. FromTextures has to finish first: it fills the samples and one representative colour
 * per class through AddTexture. Classify then tries the two fixed tests, ink and background,
 * before the remembered answers and last the full scan of samples. Remembered answers are never
 * dropped, so a sample added after the first Classify would not change them. Classify is const yet
 * writes that memory, so threads sharing a Palette need a lock.
 */
#include "Palette.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "globe/GameTextures.h"
#include "platform/image/Mipmaps.h"
#include "platform/image/PngDecoder.h"
#include "shell/Screen.h"

namespace orbitraid::e2e {

namespace {

constexpr int BACKGROUND_BLUE_LEVEL = static_cast<int>(BACKGROUND_BLUE * 255);
constexpr int BACKGROUND_SLACK = 10;
constexpr int INK_LEVEL = 250;
constexpr int OPAQUE = 128;
// Position is the tile code, which also picks the file in FromTextures; reordering would label
// textures with the wrong class.
constexpr std::array<PixelClass, 6> TILE_CLASSES{PixelClass::Free,     PixelClass::Blocked,
                                                 PixelClass::Human,    PixelClass::Computer,
                                                 PixelClass::Well,     PixelClass::Silo};

// Packs the channels without alpha, so colours differing only in alpha share one entry: 1, 2, 3
// gives 65536 + 512 + 3 = 66051.
int Key(Rgba colour) { return colour.r << 16 | colour.g << 8 | colour.b; }

int DistanceSquared(Rgba a, Rgba b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// Needs at least one pixel, because the sums are divided by the pixel count. Transparent texels
// count here too, and fractions are cut off.
Rgba Average(const RgbaImage& picture) {
    long r = 0, g = 0, b = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgba c = picture.At(x, y);
            r += c.r, g += c.g, b += c.b;
        }
    }
    const long count = static_cast<long>(picture.width) * picture.height;
    return {static_cast<std::uint8_t>(r / count), static_cast<std::uint8_t>(g / count),
            static_cast<std::uint8_t>(b / count)};
}

}  // namespace

std::optional<PixelClass> PixelClassNamed(const std::string& name) {
    for (std::size_t i = 0; i < PIXEL_CLASS_NAMES.size(); ++i) {
        if (name == PIXEL_CLASS_NAMES[i]) return static_cast<PixelClass>(i);
    }
    return std::nullopt;
}

const char* NameOf(PixelClass pixelClass) { return PIXEL_CLASS_NAMES[static_cast<std::size_t>(pixelClass)]; }

bool IsBackground(Rgba colour) {
    return colour.g <= BACKGROUND_SLACK && std::abs(colour.b - BACKGROUND_BLUE_LEVEL) <= BACKGROUND_SLACK;
}

bool IsInk(Rgba colour) { return colour.r >= INK_LEVEL && colour.g >= INK_LEVEL && colour.b >= INK_LEVEL; }

Palette Palette::FromTextures(const std::string& folder) {
    Palette palette;
    palette.swatches_[static_cast<std::size_t>(PixelClass::Background)] = {0, 0, BACKGROUND_BLUE_LEVEL};
    palette.swatches_[static_cast<std::size_t>(PixelClass::Ink)] = {255, 255, 255};
    for (std::size_t code = 0; code < TILE_CLASSES.size(); ++code) {
        palette.AddTexture(DecodePngFile(folder + "/" + TERRAIN_TEXTURE_FILES[code]), TILE_CLASSES[code]);
    }
    // Both markers share one class: their samples add up, but the second texture's average
    // replaces the first's swatch.
    for (const char* marker : {ROCKET_TEXTURE_FILE, SELECTION_TEXTURE_FILE}) {
        palette.AddTexture(DecodePngFile(folder + "/" + marker), PixelClass::Marker);
    }
    return palette;
}

void Palette::AddTexture(const RgbaImage& texture, PixelClass pixelClass) {
    swatches_[static_cast<std::size_t>(pixelClass)] = Average(texture);
    for (const RgbaImage& level : BuildMipmapChain(texture)) {
        for (const Rgba& texel : level.pixels) {
            if (texel.a >= OPAQUE) samples_.push_back({texel, pixelClass});
        }
    }
}

PixelClass Palette::Classify(Rgba colour) const {
    if (IsInk(colour)) return PixelClass::Ink;
    if (IsBackground(colour)) return PixelClass::Background;
    const auto known = known_.find(Key(colour));
    if (known != known_.end()) return known->second;
    const PixelClass nearest = NearestSample(colour);
    known_.emplace(Key(colour), nearest);
    return nearest;
}

PixelClass Palette::NearestSample(Rgba colour) const {
    int best = std::numeric_limits<int>::max();
    PixelClass nearest = PixelClass::Free;
    // The strict comparison lets the earliest sample win a tie, so lower tile codes go before
    // higher ones and markers come last. Without samples the answer is Free.
    for (const Sample& sample : samples_) {
        const int distance = DistanceSquared(colour, sample.colour);
        if (distance < best) {
            best = distance;
            nearest = sample.pixelClass;
        }
    }
    return nearest;
}

Rgba Palette::Swatch(PixelClass pixelClass) const { return swatches_[static_cast<std::size_t>(pixelClass)]; }

}  // namespace orbitraid::e2e
