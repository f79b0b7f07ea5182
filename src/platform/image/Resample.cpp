/*
 * Turns each axis into a table of source positions and weights, then blends four source pixels
 * into every output pixel. The column table is built once and reused for all rows, so the
 * per-pixel work is only blending. The size search is separate: it works on numbers alone and
 * touches no pixels.
 */
#include "platform/image/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orbitraid {

namespace {

// Where one output column (or row) reads the source: two neighbouring source
// indices and the weight of the second.
struct Tap {
    int first = 0;
    int second = 0;
    float weight = 0;
};

// Reducing 4 to 2 gives scale 2 and positions 0.5 and 2.5, so the taps are (0, 1) and (2, 3), each
// with weight 0.5. A stronger reduction still reads two neighbours per axis: 8 to 2 reads 1, 2, 5
// and 6.
std::vector<Tap> AxisTaps(int sourceSize, int targetSize) {
    std::vector<Tap> taps(static_cast<std::size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const double at = std::clamp((t + 0.5) * scale - 0.5, 0.0, sourceSize - 1.0);
        Tap& tap = taps[static_cast<std::size_t>(t)];
        tap.first = static_cast<int>(at);
        // At the last source index there is no right neighbour, so both indices are the same and
        // the read stays inside the picture.
        tap.second = std::min(tap.first + 1, sourceSize - 1);
        tap.weight = static_cast<float>(at - tap.first);
    }
    return taps;
}

float Mix(float a, float b, float weight) { return a + (b - a) * weight; }

// The cast truncates, so adding 0.5 first rounds to nearest: 127.5 becomes 128. The clamp holds
// 255.5 at 255.
std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f)); }

// Each channel filtered on its own.
constexpr std::array<std::uint8_t Rgba::*, 4> CHANNELS{&Rgba::r, &Rgba::g, &Rgba::b, &Rgba::a};

void FilterRow(const RgbaImage& source, const Tap& row, const std::vector<Tap>& columns, Rgba* out) {
    for (const Tap& column : columns) {
        Rgba& pixel = *out++;
        const Rgba& topLeft = source.At(column.first, row.first);
        const Rgba& topRight = source.At(column.second, row.first);
        const Rgba& bottomLeft = source.At(column.first, row.second);
        const Rgba& bottomRight = source.At(column.second, row.second);
        for (const auto channel : CHANNELS) {
            const float top = Mix(topLeft.*channel, topRight.*channel, column.weight);
            const float bottom = Mix(bottomLeft.*channel, bottomRight.*channel, column.weight);
            pixel.*channel = ToByte(Mix(top, bottom, row.weight));
        }
    }
}

}  // namespace

int RoundUpToPowerOfTwo(int side) {
    int power = 1;
    while (power < side) power *= 2;
    return power;
}

// 300 x 5 starts at 512 x 8; refusals lead to 256 x 4, 128 x 2, 64 x 1, then 32 x 1.
std::optional<std::pair<int, int>> FitPowerOfTwoSize(int width, int height,
                                                     const std::function<bool(int, int)>& accepted) {
    int fitWidth = RoundUpToPowerOfTwo(width);
    int fitHeight = RoundUpToPowerOfTwo(height);
    while (!accepted(fitWidth, fitHeight)) {
        if (fitWidth == 1 && fitHeight == 1) return std::nullopt;
        fitWidth = std::max(1, fitWidth / 2);
        fitHeight = std::max(1, fitHeight / 2);
    }
    return std::pair{fitWidth, fitHeight};
}

RgbaImage ResampleBilinear(const RgbaImage& source, int width, int height) {
    if (width == source.width && height == source.height) return source;
    RgbaImage target(width, height);
    const std::vector<Tap> columns = AxisTaps(source.width, width);
    const std::vector<Tap> rows = AxisTaps(source.height, height);
    for (int y = 0; y < height; ++y) {
        FilterRow(source, rows[static_cast<std::size_t>(y)], columns, &target.At(0, y));
    }
    return target;
}

}  // namespace orbitraid
