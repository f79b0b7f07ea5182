#pragma once
// A globe on the scripted platform with textures that tell the tile codes and
// marker slots apart, drawn into the recording GL stand-in.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "NeighbourTable.h"
#include "RecordingGl.h"
#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/TMarker.h"
#include "globe/Tiles.h"
#include "platform/headless/ScriptedPlatform.h"

namespace orbitraid::testing {

inline constexpr int GLOBE_TEST_SEED = 424242;
// Tile code k is drawn with texture TERRAIN_TEXTURE_BASE + k.
inline constexpr TextureName TERRAIN_TEXTURE_BASE = 100;
inline constexpr TextureName ROCKET_TEXTURE = 201;
inline constexpr TextureName SELECTION_TEXTURE = 203;

// Code 3, for example, is drawn with texture 103. The terrain names stay clear of 201 and 203 as
// long as TILE_CODE_COUNT is at most 101.
inline GameTextures DistinctTextures() {
    GameTextures textures;
    for (int code = 0; code < TILE_CODE_COUNT; ++code) {
        textures.terrainTextures[static_cast<std::size_t>(code)] = TERRAIN_TEXTURE_BASE + code;
    }
    textures.markerTextures[ROCKET_TEXTURE_SLOT] = ROCKET_TEXTURE;
    textures.markerTextures[SELECTION_TEXTURE_SLOT] = SELECTION_TEXTURE;
    return textures;
}

// A cell as the globe hands it to GL: two triangles of its quad, split along
// one diagonal or the other.
struct CellQuad {
    GlQuad quad;                // the four corners V0..V3, read back from the triangles
    bool clippedSplit = false;  // split along V1-V3 rather than V0-V2
};

inline bool SameVertex(const GlVertex& a, const GlVertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v;
}

// The recorded triangles two by two as cells: (V0 V1 V2)(V0 V2 V3) or
// (V0 V1 V3)(V1 V2 V3). A pair that is neither comes back without vertices.
inline std::vector<CellQuad> RecordedCells() {
    const std::vector<GlTriangle> triangles = GlRecording::Triangles();
    std::vector<CellQuad> cells;
    for (std::size_t t = 0; t + 1 < triangles.size(); t += 2) {
        const auto& a = triangles[t].vertices;
        const auto& b = triangles[t + 1].vertices;
        CellQuad cell{{triangles[t].texture, {}}, false};
        if (triangles[t + 1].texture != cell.quad.texture) {
        } else if (SameVertex(b[0], a[0]) && SameVertex(b[1], a[2])) {
            cell.quad.vertices = {a[0], a[1], a[2], b[2]};
        } else if (SameVertex(b[0], a[1]) && SameVertex(b[2], a[2])) {
            cell.quad.vertices = {a[0], a[1], b[1], a[2]};
            cell.clippedSplit = true;
        }
        cells.push_back(cell);
    }
    return cells;
}

class GlobeWorld {
public:
    explicit GlobeWorld(int seed = GLOBE_TEST_SEED) : platform(seed) { GlRecording::Reset(); }

    // Members are initialised in the order declared, so platform and textures must stay above the
    // globe that is built from them.
    ScriptedPlatform platform;
    GameTextures textures = DistinctTextures();
    std::shared_ptr<TGlobe> globe = std::make_shared<TGlobe>(platform, textures);

    void View(int rotLon, int rotColat, int radius) {
        globe->rotLon = rotLon;
        globe->rotColat = rotColat;
        globe->radius = radius;
    }

    // One frame of the globe alone, with a fresh recording: the cells'
    // quads, then the markers'.
    std::vector<GlQuad> DrawFrame() {
        GlRecording::Reset();
        globe->Draw();
        std::vector<GlQuad> quads;
        for (const CellQuad& cell : RecordedCells()) quads.push_back(cell.quad);
        for (const GlQuad& quad : GlRecording::Quads()) quads.push_back(quad);
        return quads;
    }

    void FillTiles(int code, int pop) {
        for (auto& column : globe->tiles) {
            for (auto& tile : column) {
                tile[LAYER_CODE] = code;
                tile[LAYER_POP] = pop;
            }
        }
    }

    TileSet TilesWithCode(int code) const {
        TileSet found;
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            for (int row = 0; row < GRID_ROWS; ++row) {
                if (globe->Tile(col, row, LAYER_CODE) == code) found.insert({col, row});
            }
        }
        return found;
    }

    // Attach runs before the fields are set because attaching a rocket gives it texture slot 1,
    // which would otherwise replace the slot asked for.
    template <typename Marker = TMarker>
    std::shared_ptr<Marker> AttachMarker(float lon, float colat, int textureSlot = SELECTION_TEXTURE_SLOT) {
        auto marker = std::make_shared<Marker>();
        marker->Attach(globe);
        marker->lon = lon;
        marker->colat = colat;
        marker->textureSlot = textureSlot;
        return marker;
    }
};

// Tile 20 gives 20.5 * 5.625 = 115.3125 degrees. Such products fit a float exactly, so tests may
// compare them with ==.
inline float TileCentre(int index) { return static_cast<float>((index + 0.5) * 5.625); }

inline std::vector<GlQuad> QuadsWithTexture(const std::vector<GlQuad>& quads, TextureName texture) {
    std::vector<GlQuad> found;
    for (const GlQuad& quad : quads) {
        if (quad.texture == texture) found.push_back(quad);
    }
    return found;
}

// The 5 x 5 block a rocket clears around tile (col, row).
inline TileSet StrikeBlockAround(int col, int row) { return BlockAround(col, row, 2); }

}  // namespace orbitraid::testing
