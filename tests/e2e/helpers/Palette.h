#pragma once
// Tells what a pixel of the game window shows: the background, HUD text, or
// which of the six tile textures or the two marker textures (the rocket and
// the selection frame) it was drawn from.
//
// The tiles are recognised from the textures the game itself loads: every
// colour of a texture and of its halved (mipmap) versions is a sample of that
// tile, and a pixel belongs to the tile with the nearest sample. Minified and
// filtered texels are blends of neighbouring texels of the same texture, so
// they stay nearest to their own tile whatever the zoom.

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/image/RgbaImage.h"

namespace orbitraid::e2e {

enum class PixelClass { Background, Ink, Free, Blocked, Human, Computer, Well, Silo, Marker };

inline constexpr std::array<const char*, 9> PIXEL_CLASS_NAMES{
    "background", "ink", "free", "blocked", "human", "computer", "well", "silo", "marker"};

std::optional<PixelClass> PixelClassNamed(const std::string& name);
const char* NameOf(PixelClass pixelClass);

// The dark blue clear colour, whatever red the launch alert adds to it.
bool IsBackground(Rgba colour);
// HUD text is drawn in pure white.
bool IsInk(Rgba colour);

class Palette {
public:
    // Reads t1.png .. t6.png (tile codes 0 to 5), s1.png and s3.png from the
    // folder.
    static Palette FromTextures(const std::string& folder);

    PixelClass Classify(Rgba colour) const;
    // A colour that stands for the class, for pictures of the classification.
    Rgba Swatch(PixelClass pixelClass) const;

private:
    struct Sample {
        Rgba colour;
        PixelClass pixelClass;
    };
    void AddTexture(const RgbaImage& texture, PixelClass pixelClass);
    PixelClass NearestSample(Rgba colour) const;

    std::vector<Sample> samples_;
    std::array<Rgba, PIXEL_CLASS_NAMES.size()> swatches_{};
    mutable std::unordered_map<int, PixelClass> known_;
};

}  // namespace orbitraid::e2e
