#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"

namespace orbitraid {

// The cells of one frame grouped by the texture they show, so that the globe
// costs one texture bind and one draw call per tile code in use instead of a
// bind and a glBegin/glEnd per cell. Within a group the cells keep the order
// they were added in. Drawn cells share their corners exactly (the same
// floats from the same lattice view) and never overlap, so which cell covers
// a pixel does not depend on the order; how a cell's texture is spread over
// its pixels does depend on how its quad is split into two triangles, and
// that split is made here as the cell-by-cell drawing got it (see the .cpp),
// so the picture is the same to the pixel.
class CellBatches {
public:
    // Room for cellCount cells.
    explicit CellBatches(std::size_t cellCount);

    // In the lattice order. The corners in screen order: top-left, top-right,
    // bottom-right, bottom-left, which take the texture upright.
    void Add(int code, const CornerBuffer& corners) { cells_.push_back({code, corners}); }

    // Each group with its tile code's texture, from client arrays.
    void Draw(const GameTextures& textures);

private:
    struct Cell {
        int code;
        CornerBuffer corners;
    };
    struct Vertex {
        float x, y, u, v;
    };
    static constexpr std::size_t VERTICES_PER_CELL = 6;

    void FillGroups();
    void WriteCell(const Cell& cell, bool clipped, std::size_t at);

    std::vector<Cell> cells_;
    std::unique_ptr<Vertex[]> vertices_;
    std::array<std::size_t, TILE_CODE_COUNT> cellsOfCode_{};
    std::array<std::size_t, TILE_CODE_COUNT> firstCellOfCode_{};
};

}  // namespace orbitraid
