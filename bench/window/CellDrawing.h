#pragma once
// Two ways of putting the same cells on the screen: the game's old pattern of
// calls, cell by cell, and the cheapest one OpenGL 1.1 offers.

#include <GL/gl.h>

#include <array>
#include <vector>

#include "GlobeCells.h"
#include "globe/GameTextures.h"
#include "globe/Tiles.h"

namespace orbitraid::probe {

// One texture bind and one glBegin/glEnd quad per cell, in the lattice order,
// each corner a glTexCoord2f and a glVertex3f: the calls the game made before
// it grouped its cells.
void DrawCellsOneByOne(const std::vector<CellQuad>& cells, const GameTextures& textures);

// The cells grouped by texture into client-side arrays: one bind and one
// glDrawArrays per texture in use. The arrays keep their room from frame to
// frame, so a frame allocates nothing.
class SortedCellBatches {
public:
    void Draw(const std::vector<CellQuad>& cells, const GameTextures& textures);

private:
    void Fill(const std::vector<CellQuad>& cells);
    void GrowTexCoords(std::size_t cellCount);

    std::array<std::vector<GLfloat>, TILE_CODE_COUNT> vertices_;  // x, y per corner
    std::vector<GLfloat> texCoords_;                              // u, v per corner
};

}  // namespace orbitraid::probe
