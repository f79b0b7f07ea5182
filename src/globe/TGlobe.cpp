#include "globe/TGlobe.h"

#include <array>
#include <utility>

#include "globe/CellBatches.h"
#include "globe/LatticeView.h"
#include "globe/PointTest.h"
#include "globe/TMarker.h"

namespace orbitraid {

namespace {

// One draw from 1..10 per tile; a 1 puts oil under it.
constexpr int OIL_DRAW_HIGH = 10;
constexpr int OIL_DRAW_HIT = 1;

}  // namespace

TGlobe::TGlobe(Platform& platform, const GameTextures& textures)
    : platform_(platform), textures_(textures) {}

// Members go in reverse order: the markers first, then the grid.
TGlobe::~TGlobe() = default;

void TGlobe::RotateLon(int a) { rotLon = (rotLon + a) % FULL_TURN; }

void TGlobe::RotateColat(int a) { rotColat = (rotColat + a) % FULL_TURN; }

void TGlobe::Zoom(int a) {
    const int zoomed = radius + a;
    radius = zoomed < 0 ? -zoomed : zoomed;
}

void TGlobe::LoadMap(const std::string& path) {
    // Everything is read and checked before the first random draw, so a bad
    // file leaves both the globe and the generator as they were.
    LoadMapCodes(ReadMapFile(path));
}

void TGlobe::LoadMapCodes(const MapCodes& codes) {
    for (int row = 0; row < GRID_ROWS; ++row) {
        for (int col = 0; col < GRID_COLUMNS; ++col) {
            tiles[col][row][LAYER_CODE] = codes[static_cast<std::size_t>(row) * GRID_COLUMNS + col];
            if (platform_.RandomInt(OIL_DRAW_HIGH, OIL_DRAW_HIT) == OIL_DRAW_HIT) {
                tiles[col][row][LAYER_OIL] = OIL_DEPOSIT;
            }
        }
    }
    tiles[HUMAN_START_TILE.col][HUMAN_START_TILE.row][LAYER_CODE] = TILE_SIDE0;
    tiles[COMPUTER_START_TILE.col][COMPUTER_START_TILE.row][LAYER_CODE] = TILE_SIDE1;
}

CornerBuffer& TGlobe::SortCorners(CornerBuffer& buffer) {
    for (std::size_t a = 0; a < buffer.size() - 1; ++a) {
        for (std::size_t b = a + 1; b < buffer.size(); ++b) {
            if (buffer[b].y < buffer[a].y) std::swap(buffer[a], buffer[b]);
        }
    }
    if (buffer[0].x > buffer[1].x) std::swap(buffer[0], buffer[1]);
    if (buffer[3].x > buffer[2].x) std::swap(buffer[2], buffer[3]);
    return buffer;
}

int TGlobe::PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3,
                            float y3) {
    return TriangleHoldsPoint({px, py}, {x1, y1}, {x2, y2}, {x3, y3}) ? 1 : 0;
}

void TGlobe::Draw() {
    pickCol = -1;
    pickRow = -1;
    // Read once, so every cell of the frame is tested against the same position.
    const ScreenPoint pointer{static_cast<float>(platform_.PointerX()),
                              static_cast<float>(platform_.PointerY())};
    const LatticeView view(rotLon, rotColat, radius);
    // Only the one or two rows around the pointer's height can hold it.
    std::array<const ScreenPoint*, LatticeView::LINES> rowPointer{};
    for (const int j : view.DrawnRows()) rowPointer[j] = view.RowNearY(j, pointer.y) ? &pointer : nullptr;
    CellBatches batches(view.DrawnColumns().size() * view.DrawnRows().size());
    // The pick walks the cells in the lattice order, i outer and j inner, so
    // where the pointer could lie in two cells the later one wins as before.
    for (const int i : view.DrawnColumns()) {
        for (const int j : view.DrawnRows()) AddCell(batches, view, i, j, rowPointer[j]);
    }
    batches.Draw(textures_);
    DrawMarkers();
}

int TGlobe::CellCode(int i, int j) const {
    const TGridPos tile = LatticeToTile(i, j);
    // Codes stay within 0..5: the map loader rejects others and play only writes these.
    return tiles[tile.col][tile.row][LAYER_CODE];
}

void TGlobe::AddCell(CellBatches& batches, const LatticeView& view, int i, int j, const ScreenPoint* pointer) {
    const CornerBuffer corners = view.ScreenOrderedCorners(i, j);
    batches.Add(CellCode(i, j), corners);
    if (pointer != nullptr) PickCell(corners, i, j, *pointer);
}

void TGlobe::PickCell(const CornerBuffer& corners, int i, int j, ScreenPoint pointer) {
    if (!CellBoxNearPoint(corners, pointer) || !CellHoldsPoint(corners, pointer)) return;
    const TGridPos tile = LatticeToTile(i, j);
    pickCol = tile.col;
    pickRow = tile.row;
    pickLon = static_cast<float>(CellCentreAngle(i));
    pickColat = static_cast<float>(CellCentreAngle(j));
}

void TGlobe::DrawMarkers() {
    // A rocket leaves the list while it is being drawn: step past it first and
    // hold it, so the walk carries on with the marker that followed it.
    for (auto next = markers.begin(); next != markers.end();) {
        const std::shared_ptr<TMarker> current = *next;
        ++next;
        current->Draw();
    }
}

}  // namespace orbitraid
