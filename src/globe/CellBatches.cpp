#include "globe/CellBatches.h"

#include <GL/gl.h>

#include "globe/Projection.h"

namespace orbitraid {

namespace {

constexpr GLint COMPONENTS = 2;
constexpr float WINDOW_RIGHT = 2 * GLOBE_CENTRE_X;
constexpr float WINDOW_BOTTOM = 2 * GLOBE_CENTRE_Y;
// The texture laid upright on the screen-ordered corners.
constexpr std::array<std::array<float, 2>, 4> CORNER_TEXTURE_COORDS{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

// Each cell is drawn as two triangles. Drawn cell by cell, a quad was split by
// the GL itself, and Mesa's GL does it in one of two ways: a batch of quads
// that lies wholly inside the window along the diagonal from the top-left to
// the bottom-right corner, a batch it must clip (one that reaches outside the
// window) along the other diagonal. A batch was a run of cells of one code
// next to each other in the lattice order: binding the texture that is
// already bound changes nothing, and the GL joins the quads of such a run
// into one draw. The split moves no edge of the cell, only how its texture is
// spread over its pixels, by a shade here and there; the cells are split here
// as they were then.
constexpr std::array<std::size_t, 6> SPLIT_INSIDE{0, 1, 2, 0, 2, 3};
constexpr std::array<std::size_t, 6> SPLIT_CLIPPED{0, 1, 3, 1, 2, 3};

bool InsideWindow(const CornerBuffer& corners) {
    for (const ScreenPoint& corner : corners) {
        if (!(corner.x >= 0 && corner.x <= WINDOW_RIGHT && corner.y >= 0 && corner.y <= WINDOW_BOTTOM)) return false;
    }
    return true;
}

}  // namespace

// The vertices are all written before they are drawn, so they are not
// cleared first: a plain new[] leaves them as they come.
CellBatches::CellBatches(std::size_t cellCount) : vertices_(new Vertex[cellCount * VERTICES_PER_CELL]) {
    cells_.reserve(cellCount);
}

// The groups in code order, each cell at the next place of its group; a run
// of cells of one code is split one way, the clipped way if any of its cells
// reaches outside the window.
void CellBatches::FillGroups() {
    for (const Cell& cell : cells_) ++cellsOfCode_[static_cast<std::size_t>(cell.code)];
    std::size_t first = 0;
    for (std::size_t code = 0; code < cellsOfCode_.size(); ++code) {
        firstCellOfCode_[code] = first;
        first += cellsOfCode_[code];
    }
    std::array<std::size_t, TILE_CODE_COUNT> next = firstCellOfCode_;
    for (std::size_t start = 0, end = 0; start < cells_.size(); start = end) {
        bool clipped = false;
        for (end = start; end < cells_.size() && cells_[end].code == cells_[start].code; ++end) {
            clipped = clipped || !InsideWindow(cells_[end].corners);
        }
        for (std::size_t k = start; k < end; ++k) WriteCell(cells_[k], clipped, next[static_cast<std::size_t>(cells_[k].code)]++);
    }
}

void CellBatches::WriteCell(const Cell& cell, bool clipped, std::size_t at) {
    Vertex* vertex = &vertices_[at * VERTICES_PER_CELL];
    const auto& split = clipped ? SPLIT_CLIPPED : SPLIT_INSIDE;
    for (const std::size_t corner : split) {
        *vertex++ = Vertex{cell.corners[corner].x, cell.corners[corner].y, CORNER_TEXTURE_COORDS[corner][0],
                           CORNER_TEXTURE_COORDS[corner][1]};
    }
}

// One interleaved array for all the groups, the layout the browser's GL
// emulation takes without copying; each group is a range of it.
void CellBatches::Draw(const GameTextures& textures) {
    if (cells_.empty()) return;
    FillGroups();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(COMPONENTS, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glTexCoordPointer(COMPONENTS, GL_FLOAT, sizeof(Vertex), &vertices_[0].u);
    for (std::size_t code = 0; code < cellsOfCode_.size(); ++code) {
        if (cellsOfCode_[code] == 0) continue;
        glBindTexture(GL_TEXTURE_2D, textures.terrainTextures[code]);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstCellOfCode_[code] * VERTICES_PER_CELL),
                     static_cast<GLsizei>(cellsOfCode_[code] * VERTICES_PER_CELL));
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace orbitraid
