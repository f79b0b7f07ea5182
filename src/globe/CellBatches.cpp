#include "globe/CellBatches.h"

#include <GL/gl.h>

namespace orbitraid {

namespace {

constexpr GLint COMPONENTS = 2;
// The texture laid upright on the screen-ordered corners.
constexpr std::array<std::array<float, 2>, 4> CORNER_TEXTURE_COORDS{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace

// The vertices are all written by Add before Draw reads them, so they are not
// cleared first.
CellBatches::CellBatches(std::size_t cellCount)
    : cellCount_(cellCount), vertices_(std::make_unique_for_overwrite<Vertex[]>(cellCount * CORNERS)) {}

void CellBatches::StartAdding() {
    std::size_t first = 0;
    for (std::size_t code = 0; code < cellsOfCode_.size(); ++code) {
        firstCellOfCode_[code] = first;
        first += cellsOfCode_[code];
    }
    nextCellOfCode_ = firstCellOfCode_;
}

void CellBatches::Add(int code, const CornerBuffer& corners) {
    Vertex* cell = &vertices_[nextCellOfCode_[static_cast<std::size_t>(code)]++ * CORNERS];
    for (std::size_t k = 0; k < CORNERS; ++k) {
        cell[k] = Vertex{corners[k].x, corners[k].y, CORNER_TEXTURE_COORDS[k][0], CORNER_TEXTURE_COORDS[k][1]};
    }
}

// One interleaved array for all the groups, the layout the browser's GL
// emulation takes without copying; each group is a range of it.
void CellBatches::Draw(const GameTextures& textures) const {
    if (cellCount_ == 0) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(COMPONENTS, GL_FLOAT, sizeof(Vertex), &vertices_[0].x);
    glTexCoordPointer(COMPONENTS, GL_FLOAT, sizeof(Vertex), &vertices_[0].u);
    for (std::size_t code = 0; code < cellsOfCode_.size(); ++code) {
        if (cellsOfCode_[code] == 0) continue;
        glBindTexture(GL_TEXTURE_2D, textures.terrainTextures[code]);
        glDrawArrays(GL_QUADS, static_cast<GLint>(firstCellOfCode_[code] * CORNERS),
                     static_cast<GLsizei>(cellsOfCode_[code] * CORNERS));
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace orbitraid
