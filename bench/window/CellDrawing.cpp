/*
 * Draws one list of cells either in immediate mode or from client arrays. The batched way sorts
 * corner positions into one array per tile code, and every batch then reads the same repeating
 * texture corners. A cell's code is used unchecked as an index, so it must be at least 0 and below
 * TILE_CODE_COUNT.
 */
#include "CellDrawing.h"

namespace orbitraid::probe {

namespace {

constexpr int CORNERS = 4;
constexpr int COMPONENTS = 2;
// The texture laid upright on the screen-ordered corners, as the globe lays it.
constexpr std::array<std::array<GLfloat, COMPONENTS>, CORNERS> CORNER_TEX_COORDS{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace

void DrawCellsOneByOne(const std::vector<CellQuad>& cells, const GameTextures& textures) {
    for (const CellQuad& cell : cells) {
        glBindTexture(GL_TEXTURE_2D, textures.terrainTextures[static_cast<std::size_t>(cell.code)]);
        glBegin(GL_QUADS);
        for (int k = 0; k < CORNERS; ++k) {
            glTexCoord2f(CORNER_TEX_COORDS[k][0], CORNER_TEX_COORDS[k][1]);
            glVertex3f(cell.corners[k].x, cell.corners[k].y, 0.0f);
        }
        glEnd();
    }
}

void SortedCellBatches::Draw(const std::vector<CellQuad>& cells, const GameTextures& textures) {
    Fill(cells);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Set after Fill, since growing the array can move its data; OpenGL reads this memory only at
    // glDrawArrays.
    glTexCoordPointer(COMPONENTS, GL_FLOAT, 0, texCoords_.data());
    for (std::size_t code = 0; code < vertices_.size(); ++code) {
        const std::vector<GLfloat>& batch = vertices_[code];
        if (batch.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, textures.terrainTextures[code]);
        // With two components per corner OpenGL takes z as 0, matching the glVertex3f calls above.
        glVertexPointer(COMPONENTS, GL_FLOAT, 0, batch.data());
        // The count is in corners: 3 cells give 24 floats, so 12 vertices.
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(batch.size() / COMPONENTS));
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void SortedCellBatches::Fill(const std::vector<CellQuad>& cells) {
    for (std::vector<GLfloat>& batch : vertices_) batch.clear();
    for (const CellQuad& cell : cells) {
        std::vector<GLfloat>& batch = vertices_[static_cast<std::size_t>(cell.code)];
        for (const ScreenPoint& corner : cell.corners) {
            batch.push_back(corner.x);
            batch.push_back(corner.y);
        }
    }
    // Sized for all the cells, because they may all share one code.
    GrowTexCoords(cells.size());
}

// Every batch uses the same four texture corners per cell, so one array long
// enough for all the cells serves every batch.
void SortedCellBatches::GrowTexCoords(std::size_t cellCount) {
    // Each pass adds one cell's 8 floats; going from 2 cells to 3 grows 16 to 24, and fewer cells
    // later leave it as it is.
    while (texCoords_.size() < cellCount * CORNERS * COMPONENTS) {
        for (const auto& corner : CORNER_TEX_COORDS) texCoords_.insert(texCoords_.end(), corner.begin(), corner.end());
    }
}

}  // namespace orbitraid::probe
