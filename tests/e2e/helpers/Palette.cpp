#include "Palette.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "shell/Screen.h"

namespace orbitraid::e2e {

namespace {

constexpr int BACKGROUND_BLUE_LEVEL = static_cast<int>(BACKGROUND_BLUE * 255);
constexpr int BACKGROUND_SLACK = 10;
constexpr int INK_LEVEL = 250;
constexpr int OPAQUE = 128;
constexpr std::array<PixelClass, 6> TILE_CLASSES{PixelClass::Free,     PixelClass::Blocked,
                                                 PixelClass::Human,    PixelClass::Computer,
                                                 PixelClass::Well,     PixelClass::Silo};

int Key(Rgb colour) { return colour.r << 16 | colour.g << 8 | colour.b; }

int DistanceSquared(Rgb a, Rgb b) {
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// One mipmap step: each pixel the average of a 2 x 2 block, alpha included
// (a side of 1 stays 1).
Picture Halve(const Picture& picture) {
    const int width = std::max(1, picture.Width() / 2);
    const int height = std::max(1, picture.Height() / 2);
    Picture half(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = 0, g = 0, b = 0, a = 0, count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = std::min(2 * x + dx, picture.Width() - 1);
                    const int sy = std::min(2 * y + dy, picture.Height() - 1);
                    const Rgb c = picture.At(sx, sy);
                    r += c.r, g += c.g, b += c.b, a += picture.AlphaAt(sx, sy), ++count;
                }
            }
            half.Set(x, y, {r / count, g / count, b / count}, a / count);
        }
    }
    return half;
}

Rgb Average(const Picture& picture) {
    long r = 0, g = 0, b = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            r += c.r, g += c.g, b += c.b;
        }
    }
    const long count = static_cast<long>(picture.Width()) * picture.Height();
    return {static_cast<int>(r / count), static_cast<int>(g / count), static_cast<int>(b / count)};
}

}  // namespace

std::optional<PixelClass> PixelClassNamed(const std::string& name) {
    for (std::size_t i = 0; i < PIXEL_CLASS_NAMES.size(); ++i) {
        if (name == PIXEL_CLASS_NAMES[i]) return static_cast<PixelClass>(i);
    }
    return std::nullopt;
}

const char* NameOf(PixelClass pixelClass) { return PIXEL_CLASS_NAMES[static_cast<std::size_t>(pixelClass)]; }

bool IsBackground(Rgb colour) {
    return colour.g <= BACKGROUND_SLACK && std::abs(colour.b - BACKGROUND_BLUE_LEVEL) <= BACKGROUND_SLACK;
}

bool IsInk(Rgb colour) { return colour.r >= INK_LEVEL && colour.g >= INK_LEVEL && colour.b >= INK_LEVEL; }

Palette Palette::FromTextures(const std::string& folder) {
    Palette palette;
    palette.swatches_[static_cast<std::size_t>(PixelClass::Background)] = {0, 0, BACKGROUND_BLUE_LEVEL};
    palette.swatches_[static_cast<std::size_t>(PixelClass::Ink)] = {255, 255, 255};
    for (std::size_t code = 0; code < TILE_CLASSES.size(); ++code) {
        const Picture texture = Picture::Load(folder + "/t" + std::to_string(code + 1) + ".png");
        palette.AddTexture(texture, TILE_CLASSES[code]);
    }
    for (const char* marker : {"s1.png", "s3.png"}) {
        palette.AddTexture(Picture::Load(folder + "/" + marker), PixelClass::Marker);
    }
    return palette;
}

void Palette::AddTexture(const Picture& texture, PixelClass pixelClass) {
    swatches_[static_cast<std::size_t>(pixelClass)] = Average(texture);
    Picture level = texture;
    for (;;) {
        for (int y = 0; y < level.Height(); ++y) {
            for (int x = 0; x < level.Width(); ++x) {
                if (level.AlphaAt(x, y) >= OPAQUE) samples_.push_back({level.At(x, y), pixelClass});
            }
        }
        if (level.Width() == 1 && level.Height() == 1) break;
        level = Halve(level);
    }
}

PixelClass Palette::Classify(Rgb colour) const {
    if (IsInk(colour)) return PixelClass::Ink;
    if (IsBackground(colour)) return PixelClass::Background;
    const auto known = known_.find(Key(colour));
    if (known != known_.end()) return known->second;
    const PixelClass nearest = NearestSample(colour);
    known_.emplace(Key(colour), nearest);
    return nearest;
}

PixelClass Palette::NearestSample(Rgb colour) const {
    int best = std::numeric_limits<int>::max();
    PixelClass nearest = PixelClass::Free;
    for (const Sample& sample : samples_) {
        const int distance = DistanceSquared(colour, sample.colour);
        if (distance < best) {
            best = distance;
            nearest = sample.pixelClass;
        }
    }
    return nearest;
}

Rgb Palette::Swatch(PixelClass pixelClass) const { return swatches_[static_cast<std::size_t>(pixelClass)]; }

}  // namespace orbitraid::e2e
