#pragma once
// The designs of the game's eight textures. Everything here is a pure function
// of the code, so the generator writes the same files on every run.
//
// Tiles are drawn on cells that cover 6 to 12 screen pixels, so GL samples
// them from the 8 x 8 and 4 x 4 mipmap levels most of the time. The designs
// therefore put their bold shapes on a grid of 4 x 4 texels (one texel of the
// 8 x 8 level), keep each tile's average colour and brightness apart from the
// others, and leave fine detail for the zoomed-in view only.

#include <string>
#include <vector>

#include "Drawing.h"
#include "shell/Screen.h"

namespace orbitraid::texgen {

inline constexpr int TEXTURE_SIZE = 32;

// Indexes into MakeGameTextures() of the two marker textures.
inline constexpr int ROCKET_TEXTURE = 6;
inline constexpr int SELECTION_TEXTURE = 7;

// The game's clear colour, the dark blue around the globe.
inline constexpr Rgba SPACE{0, 0, static_cast<std::uint8_t>(BACKGROUND_BLUE * 255)};

struct NamedTexture {
    std::string fileName;
    RgbaImage image;
};

// A tile texture for codes 0..5 (TILE_FREE .. TILE_SILO); opaque.
RgbaImage MakeTileTexture(int code);

// The rocket, nose towards the top row; transparent around the shape.
RgbaImage MakeRocketTexture();

// The selection ring; transparent around and inside the ring.
RgbaImage MakeSelectionTexture();

// t1.png .. t6.png, s1.png, s3.png in that order.
std::vector<NamedTexture> MakeGameTextures();

}  // namespace orbitraid::texgen
