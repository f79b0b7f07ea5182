#pragma once
#include <array>
#include <cstddef>
#include <memory>

#include "globe/GameTextures.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"

namespace orbitraid {

// The cells of one frame grouped by the texture they show, so that the globe
// costs one texture bind and one draw call per tile code in use instead of a
// bind and a glBegin/glEnd per cell. Within a group the cells keep the order
// they were added in. The picture is the same as drawing them one by one:
// drawn cells share their corners exactly (the same floats from the same
// lattice view) and never overlap, so every pixel is covered by one cell
// whatever the order.
//
// Filling takes two passes over the same cells in the same order: Count with
// each cell's code, then Add with its code and corners.
class CellBatches {
public:
    // Room for cellCount cells.
    explicit CellBatches(std::size_t cellCount);

    void Count(int code) { ++cellsOfCode_[static_cast<std::size_t>(code)]; }
    // Once all cells are counted, before the first Add.
    void StartAdding();
    // The corners in screen order: top-left, top-right, bottom-right,
    // bottom-left, which take the texture upright.
    void Add(int code, const CornerBuffer& corners);

    // Each group with its tile code's texture, from client arrays.
    void Draw(const GameTextures& textures) const;

private:
    struct Vertex {
        float x, y, u, v;
    };
    static constexpr std::size_t CORNERS = 4;

    std::size_t cellCount_;
    std::unique_ptr<Vertex[]> vertices_;
    std::array<std::size_t, TILE_CODE_COUNT> cellsOfCode_{};
    std::array<std::size_t, TILE_CODE_COUNT> firstCellOfCode_{};
    std::array<std::size_t, TILE_CODE_COUNT> nextCellOfCode_{};
};

}  // namespace orbitraid
