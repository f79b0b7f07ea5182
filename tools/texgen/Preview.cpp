#include "Preview.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "Drawing.h"
#include "MapCodes.h"
#include "MapText.h"
#include "Raster.h"
#include "globe/Projection.h"
#include "globe/Tiles.h"
#include "platform/image/PngEncoder.h"
#include "players/TPlayer.h"
#include "shell/Screen.h"

namespace orbitraid::texgen {
namespace {

constexpr double MARKER_REACH = 2.5;  // degrees from a marker's centre to its corners

struct Marker {
    double lon, colat, heading;
    int texture;
};

struct World {
    Codes codes;
    std::vector<Marker> markers;
};

double CentreAngle(int index) { return CellCentreAngle(index); }

// A rocket part of the way along its flight, with the heading the game gives it.
Marker RocketInFlight(TGridPos from, TGridPos to, double progress) {
    const double lon = CentreAngle(from.col) + progress * (CentreAngle(to.col) - CentreAngle(from.col));
    const double colat = CentreAngle(from.row) + progress * (CentreAngle(to.row) - CentreAngle(from.row));
    const double heading = Atan2Deg(CentreAngle(to.row) - colat, lon - CentreAngle(to.col)) + HALF_TURN;
    return {lon, colat, heading, ROCKET_TEXTURE};
}

World MakeWorld(const std::filesystem::path& mapText) {
    World world{mapconv::ReadMapText(mapText), {}};
    Build(world.codes, COMPUTER_START_TILE, TILE_SIDE1, TILE_SIDE1);
    Build(world.codes, HUMAN_START_TILE, TILE_SIDE0, TILE_SIDE0);
    Build(world.codes, {11, 12}, TILE_WELL, TILE_SIDE0);
    Build(world.codes, {5, 8}, TILE_SILO, TILE_SIDE0);
    Build(world.codes, {45, 12}, TILE_WELL, TILE_SIDE1);
    Build(world.codes, {39, 8}, TILE_SILO, TILE_SIDE1);
    world.markers.push_back({CentreAngle(HUMAN_START_TILE.col), CentreAngle(HUMAN_START_TILE.row), 90, SELECTION_TEXTURE});
    world.markers.push_back(RocketInFlight({5, 8}, COMPUTER_START_TILE, 0.25));
    world.markers.push_back(RocketInFlight({39, 8}, {11, 12}, 0.6));
    world.markers.push_back(RocketInFlight({11, 12}, {2, 2}, 0.5));
    world.markers.push_back(RocketInFlight({5, 8}, {20, 24}, 0.6));
    return world;
}

// The four corners of a marker in (lon, colat), with their texture coordinates.
std::array<TexturedVertex, 4> MarkerCorners(const Marker& marker) {
    static constexpr double U[4] = {0, 1, 1, 0};
    static constexpr double V[4] = {0, 0, 1, 1};
    std::array<TexturedVertex, 4> corners{};
    for (int k = 0; k < 4; ++k) {
        const double a = marker.heading - 45 + 90 * k;
        corners[k] = {marker.lon + MARKER_REACH * CosDeg(a), marker.colat - MARKER_REACH * SinDeg(a), U[k], V[k]};
    }
    return corners;
}

std::array<TexturedVertex, 4> CellQuad(double x, double y, double size) {
    return {{{x, y, 0, 0}, {x + size, y, 1, 0}, {x + size, y + size, 1, 1}, {x, y + size, 0, 1}}};
}

// Each tile as a 4 x 4 field at 6, 8 and 12 pixels per cell (12 is the
// middle of the globe at the start zoom), with the
// selection ring and a rocket on it, and the texture at full size beside.
RgbaImage CellSheet(const std::vector<MipChain>& textures) {
    constexpr int GAP = 6;
    constexpr int SIZES[] = {6, 8, 12};
    RgbaImage sheet(GAP + 3 * (48 + GAP) + TEXTURE_SIZE + GAP, GAP + 6 * (48 + GAP), SPACE);
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        const int top = GAP + code * (48 + GAP);
        int left = GAP;
        for (const int size : SIZES) {
            for (int k = 0; k < 16; ++k) {
                DrawTexturedQuad(sheet, CellQuad(left + k % 4 * size, top + k / 4 * size, size), textures[code]);
            }
            const double scale = size / CELL_ANGLE;
            for (const Marker& m : {Marker{1.5, 1.5, 90, SELECTION_TEXTURE}, Marker{2.5, 2.5, 45, ROCKET_TEXTURE}}) {
                auto corners = MarkerCorners({m.lon * CELL_ANGLE, m.colat * CELL_ANGLE, m.heading, m.texture});
                for (auto& c : corners) c = {left + c.x * scale, top + c.y * scale, c.u, c.v};
                DrawTexturedQuad(sheet, corners, textures[m.texture]);
            }
            left += 48 + GAP;
        }
        DrawTexturedQuad(sheet, CellQuad(left, top, TEXTURE_SIZE), textures[code]);
    }
    return sheet;
}

// The rocket at headings 0, 45, 90, ..., 315, large, each beside a white
// tick that points the way the game moves a rocket with that heading:
// (cos heading, -sin heading) in (lon, colat), that is on the screen.
RgbaImage RocketHeadings(const std::vector<MipChain>& textures) {
    constexpr double SCALE = 16;  // pixels per degree
    constexpr double SPACING = 100;
    RgbaImage sheet(8 * static_cast<int>(SPACING), static_cast<int>(SPACING), SPACE);
    for (int k = 0; k < 8; ++k) {
        const double heading = 45.0 * k;
        const double cx = SPACING * (k + 0.5);
        const double cy = SPACING / 2;
        auto corners = MarkerCorners({0, 0, heading, ROCKET_TEXTURE});
        for (auto& c : corners) c = {cx + c.x * SCALE, cy + c.y * SCALE, c.u, c.v};
        DrawTexturedQuad(sheet, corners, textures[ROCKET_TEXTURE]);
        const double dx = CosDeg(heading), dy = -SinDeg(heading);
        const double tipX = cx + dx * 46, tipY = cy + dy * 46, baseX = cx + dx * 36, baseY = cy + dy * 36;
        FillConvex(sheet, {{baseX - dy, baseY + dx}, {tipX - dy, tipY + dx}, {tipX + dy, tipY - dx}, {baseX + dy, baseY - dx}},
                         {255, 255, 255});
    }
    return sheet;
}

// The grid laid flat, 8 pixels per tile, markers included.
RgbaImage FlatMap(const World& world, const std::vector<MipChain>& textures) {
    constexpr int CELL = 8;
    RgbaImage map(GRID_COLUMNS * CELL, GRID_ROWS * CELL, SPACE);
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            DrawTexturedQuad(map, CellQuad(col * CELL, row * CELL, CELL), textures[CodeAt(world.codes, {col, row})]);
        }
    }
    for (const Marker& marker : world.markers) {
        auto corners = MarkerCorners(marker);
        for (auto& c : corners) c = {c.x / CELL_ANGLE * CELL, c.y / CELL_ANGLE * CELL, c.u, c.v};
        DrawTexturedQuad(map, corners, textures[marker.texture]);
    }
    return map;
}

struct View {
    int rotLon, rotColat, radius;
};

// The globe's projection, with texture coordinates.
TexturedVertex ProjectVertex(double lon, double colat, const View& view, double u, double v) {
    const ScreenPoint point = Project(lon, colat, view.radius);
    return {point.x, point.y, u, v};
}

void DrawCell(RgbaImage& target, int i, int j, const View& view, const World& world, const std::vector<MipChain>& textures) {
    std::array<TexturedVertex, 4> quad{};
    for (int k = 0; k < 4; ++k) {
        // Corners V0..V3 = (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1): the order
        // the game's corner sort yields for every visible cell.
        const int di = (k == 1 || k == 2) ? 1 : 0;
        const int dj = k >= 2 ? 1 : 0;
        const double lon = CELL_ANGLE * (i + di) + view.rotLon;
        const double colat = CELL_ANGLE * (j + dj) + view.rotColat;
        if (!IsVisible(lon, colat)) return;
        quad[k] = ProjectVertex(lon, colat, view, di, dj);
    }
    DrawTexturedQuad(target, quad, textures[CodeAt(world.codes, LatticeToTile(i, j))]);
}

void DrawMarker(RgbaImage& target, const Marker& marker, const View& view, const std::vector<MipChain>& textures) {
    auto corners = MarkerCorners(marker);
    for (auto& c : corners) {
        if (!IsVisible(c.x + view.rotLon, c.y + view.rotColat)) return;
        c = ProjectVertex(c.x + view.rotLon, c.y + view.rotColat, view, c.u, c.v);
    }
    DrawTexturedQuad(target, corners, textures[marker.texture]);
}

RgbaImage Globe(const World& world, const std::vector<MipChain>& textures, const View& view) {
    RgbaImage screen(WINDOW_WIDTH, WINDOW_HEIGHT, SPACE);
    for (int i = 0; i < LATTICE_SIZE; ++i) {
        for (int j = 0; j < LATTICE_SIZE; ++j) DrawCell(screen, i, j, view, world, textures);
    }
    for (const Marker& marker : world.markers) DrawMarker(screen, marker, view, textures);
    return screen;
}

// The start view, the far side, the north and the south pole, two by two.
RgbaImage GlobeViews(const World& world, const std::vector<MipChain>& textures) {
    constexpr View VIEWS[] = {{30, 0, 120}, {210, 0, 120}, {30, 60, 120}, {30, 300, 120}};
    RgbaImage sheet(640, 480, Rgba{0, 0, 0});
    for (int k = 0; k < 4; ++k) Blend(sheet, Globe(world, textures, VIEWS[k]), k % 2 * 320, k / 2 * 240);
    return sheet;
}

}  // namespace

void WritePreview(const std::vector<NamedTexture>& textures, const std::filesystem::path& mapText,
                  const std::filesystem::path& folder) {
    std::vector<MipChain> chains;
    for (const auto& texture : textures) chains.emplace_back(texture.image);
    const World world = MakeWorld(mapText);
    std::filesystem::create_directories(folder);
    EncodePngFile(Enlarge(CellSheet(chains), 4), (folder / "cells.png").string());
    EncodePngFile(Enlarge(FlatMap(world, chains), 2), (folder / "map.png").string());
    EncodePngFile(GlobeViews(world, chains), (folder / "globe.png").string());
    EncodePngFile(RocketHeadings(chains), (folder / "rockets.png").string());
}

}  // namespace orbitraid::texgen
