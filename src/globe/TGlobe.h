#pragma once
#include <array>
#include <list>
#include <memory>
#include <string>

#include "globe/FieldList.h"
#include "globe/GameTextures.h"
#include "globe/MapFile.h"
#include "globe/Tiles.h"
#include "platform/Platform.h"

namespace orbitraid {

class TMarker;
class LatticeView;
class CellBatches;

struct ScreenPoint {
    float x = 0;
    float y = 0;
};

// Four projected corners of a lattice cell, in slots C0 (i, j), C1 (i, j + 1),
// C2 (i + 1, j), C3 (i + 1, j + 1) until SortCorners puts them in screen order.
using CornerBuffer = std::array<ScreenPoint, 4>;

// The globe's radius in pixels when a match starts; the wheel changes it.
inline constexpr int START_RADIUS = 120;

// The world of one match: the tile grid, the view onto it, the tile under the
// pointer in the last drawn frame and the markers drawn on the sphere.

class TGlobe {
public:
    TGlobe(Platform& platform, const GameTextures& textures);
    TGlobe(const TGlobe&) = delete;
    TGlobe& operator=(const TGlobe&) = delete;
    ~TGlobe();

    TileGrid tiles{};
    int rotLon = 0;
    int rotColat = 0;
    int radius = START_RADIUS;
    int pickCol = 0;
    int pickRow = 0;
    float pickLon = 0;
    float pickColat = 0;
    std::list<std::shared_ptr<TMarker>> markers;

    // Draws the visible cells, records the tile under the pointer and draws
    // every marker (rockets move and may strike here).
    void Draw();
    void RotateLon(int a);
    void RotateColat(int a);
    void Zoom(int a);
    // Reads the map file and scatters oil. Throws AssetError when the file
    // cannot be opened or read, or holds a code that has no texture.
    void LoadMap(const std::string& path);
    // The same from codes already read and checked: stores them, draws one
    // random number per tile for oil and sets the two start tiles.
    void LoadMapCodes(const MapCodes& codes);
    static CornerBuffer& SortCorners(CornerBuffer& buffer);
    static int PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3,
                               float y3);

    std::int32_t& Tile(int col, int row, int layer) { return tiles[col][row][layer]; }
    std::int32_t Tile(int col, int row, int layer) const { return tiles[col][row][layer]; }

    Platform& platform() const { return platform_; }
    const GameTextures& textures() const { return textures_; }

    // Every member, in declaration order (see FieldList.h). The platform and
    // the textures are how the globe reaches the machine, not state.
    template <RecordOf<TGlobe> Globe>
    friend auto FieldsOf(Globe& globe) {
        ORBITRAID_FIELD_LIST(globe, tiles, rotLon, rotColat, radius, pickCol, pickRow, pickLon, pickColat, markers,
                             platform_, textures_);
    }

private:
    int CellCode(int i, int j) const;
    // The pointer is null for a cell that cannot hold it.
    void AddCell(CellBatches& batches, const LatticeView& view, int i, int j, const ScreenPoint* pointer);
    void PickCell(const CornerBuffer& corners, int i, int j, ScreenPoint pointer);
    void DrawMarkers();

    Platform& platform_;
    const GameTextures& textures_;
};

}  // namespace orbitraid
