#include "Measures.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace orbitraid::e2e {

namespace {

constexpr int VISIBLE_DIFFERENCE = 24;  // per channel, well above filtering noise

// x1 and y1 are excluded, so an empty or inverted region visits nothing.
template <typename Visit>
void ForEachPixel(const Region& region, Visit visit) {
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) visit(x, y);
    }
}

bool IsGlobe(Rgba colour) { return !IsBackground(colour) && !IsInk(colour); }

// Row by row; the cast comes first so that the product is not computed in int.
std::size_t At(int width, int x, int y) { return static_cast<std::size_t>(y) * width + x; }

// One group of touching pixels, flood-filled from (x, y); taken out of the mask.
Centroid TakeBlob(std::vector<bool>& mask, int width, int height, int x, int y) {
    Centroid blob;
    std::vector<std::pair<int, int>> pending{{x, y}};
    mask[At(width, x, y)] = false;
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        blob.Add(px, py);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = px + dx, ny = py + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || !mask[At(width, nx, ny)]) continue;
                // Cleared when queued, not when taken out, so no pixel is queued or counted twice.
                mask[At(width, nx, ny)] = false;
                pending.emplace_back(nx, ny);
            }
        }
    }
    return blob;
}

}  // namespace

std::string Centroid::Text() const {
    return std::to_string(count) + " " + std::to_string(X()) + " " + std::to_string(Y());
}

// The limits are the width and height themselves because the ends are excluded. A region wholly
// outside becomes empty: columns 700 to 720 of a 640-wide picture become 640 to 640.
Region Clamped(const Region& region, const RgbaImage& picture) {
    return {std::clamp(region.x0, 0, picture.width), std::clamp(region.y0, 0, picture.height),
            std::clamp(region.x1, 0, picture.width), std::clamp(region.y1, 0, picture.height)};
}

Centroid CentroidOf(const RgbaImage& picture, const Palette& palette, PixelClass wanted, const Region& region) {
    Centroid centroid;
    ForEachPixel(Clamped(region, picture), [&](int x, int y) {
        if (palette.Classify(picture.At(x, y)) == wanted) centroid.Add(x, y);
    });
    return centroid;
}

// The share is a whole percentage, rounded down, of the pixels inside the picture. With half 1 the
// block has 9 pixels, and 5 of one class give 55. On a tie the class that sorts first wins.
std::pair<PixelClass, int> MostCommonClass(const RgbaImage& picture, const Palette& palette, int x, int y, int half) {
    std::map<PixelClass, int> counts;
    int total = 0;
    ForEachPixel(Clamped({x - half, y - half, x + half + 1, y + half + 1}, picture), [&](int px, int py) {
        ++counts[palette.Classify(picture.At(px, py))];
        ++total;
    });
    if (total == 0) throw std::runtime_error("the block lies outside the picture");
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return {most->first, most->second * 100 / total};
}

// Both ends are inclusive, and gaps between them are ignored. Without any globe pixel on the
// middle line the result is -1, -1.
std::pair<int, int> GlobeSpan(const RgbaImage& picture, bool alongRow) {
    const int length = alongRow ? picture.width : picture.height;
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i) {
        const Rgba colour = alongRow ? picture.At(i, MIDDLE_Y) : picture.At(MIDDLE_X, i);
        if (!IsGlobe(colour)) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

// The largest channel difference decides: 100 against 124 is not visible, 100 against 125 is.
bool VisiblyDiffers(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > VISIBLE_DIFFERENCE;
}

std::vector<Centroid> NewBlobs(const RgbaImage& shot, const std::optional<RgbaImage>& other, PixelClass wanted,
                               const Region& region, const Palette& palette) {
    if (other && (other->width != shot.width || other->height != shot.height)) {
        throw std::runtime_error("the pictures differ in size");
    }
    const int width = shot.width;
    std::vector<bool> mask(static_cast<std::size_t>(width) * shot.height, false);
    ForEachPixel(Clamped(region, shot), [&](int x, int y) {
        const Rgba here = shot.At(x, y);
        bool only = palette.Classify(here) == wanted;
        if (only && other) {
            const Rgba there = other->At(x, y);
            // A change of class alone is not enough, since a tiny colour shift can carry a pixel
            // across a class boundary.
            only = palette.Classify(there) != wanted && VisiblyDiffers(here, there);
        }
        mask[At(width, x, y)] = only;
    });
    std::vector<Centroid> blobs;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < width; ++x) {
            // TakeBlob clears the whole group, so a pixel still set here starts a new blob.
            if (mask[At(width, x, y)]) blobs.push_back(TakeBlob(mask, width, shot.height, x, y));
        }
    }
    // Left to right; blobs with equal X keep the order in which the scan met them.
    std::stable_sort(blobs.begin(), blobs.end(), [](const Centroid& a, const Centroid& b) { return a.X() < b.X(); });
    return blobs;
}

long CountDiffering(const RgbaImage& first, const RgbaImage& second, const Region& region) {
    long count = 0;
    ForEachPixel(Clamped(region, first), [&](int x, int y) { count += VisiblyDiffers(first.At(x, y), second.At(x, y)); });
    return count;
}

}  // namespace orbitraid::e2e
