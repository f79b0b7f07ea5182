#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "globe/PointTest.h"
#include "globe/TGlobe.h"
#include "globe/Tiles.h"

namespace orbitraid {

// The view of the lattice for one frame. Whether a corner is visible, and its
// sines and cosines, depend only on the lattice line it lies on: one of the 65
// longitude lines and one of the 65 polar lines. So the trigonometry is done
// once per line and the corners are put together from it, with the same
// double operations in the same order as a corner-by-corner projection.
class LatticeView {
public:
    static constexpr int LINES = LATTICE_SIZE + 1;

    LatticeView(int rotLon, int rotColat, int radius);

    // Indices i of the cells whose two longitude lines are both visible,
    // ascending; likewise the polar indices j. A cell is drawn exactly when
    // its i and its j are both listed.
    std::span<const int> DrawnColumns() const { return lon_.Cells(); }
    std::span<const int> DrawnRows() const { return colat_.Cells(); }

    // The projected corners of a drawn cell in slots C0 (i, j), C1 (i, j + 1),
    // C2 (i + 1, j), C3 (i + 1, j + 1).
    CornerBuffer Corners(int i, int j) const {
        return CornerBuffer{ScreenPoint{x_[i][j], y_[j]}, ScreenPoint{x_[i][j + 1], y_[j + 1]},
                            ScreenPoint{x_[i + 1][j], y_[j]}, ScreenPoint{x_[i + 1][j + 1], y_[j + 1]}};
    }

    // The same corners as SortCorners puts them: top-left, top-right,
    // bottom-right, bottom-left. When the cell's top line lies strictly above
    // its bottom line (every drawn cell with a radius above 0) the outcome of
    // that sort is known from two comparisons of x, and is taken directly;
    // otherwise the sort itself runs.
    CornerBuffer ScreenOrderedCorners(int i, int j) const;

    // The vertical half of CellBoxNearPoint for every cell of row j at once:
    // all their corners lie on the row's two polar lines. A row that fails it
    // holds no picked cell, so the frame skips the pick for all its cells.
    bool RowNearY(int j, float y) const {
        return y > std::min(y_[j], y_[j + 1]) - PICK_BOX_MARGIN && y < std::max(y_[j], y_[j + 1]) + PICK_BOX_MARGIN;
    }

private:
    // The lines of one direction that lie on the near half, and the cells
    // between two such lines, both ascending.
    class VisibleLines {
    public:
        explicit VisibleLines(int rotation);
        bool Contains(int line) const { return visible_[line]; }
        std::span<const int> Lines() const { return {lines_.data(), lineCount_}; }
        std::span<const int> Cells() const { return {cells_.data(), cellCount_}; }

    private:
        std::array<bool, LINES> visible_{};
        std::array<int, LINES> lines_{};
        std::array<int, LATTICE_SIZE> cells_{};
        std::size_t lineCount_ = 0;
        std::size_t cellCount_ = 0;
    };

    VisibleLines lon_;
    VisibleLines colat_;
    std::array<float, LINES> y_{};
    // x of corner (i, j); only the entries on two visible lines are written.
    std::array<std::array<float, LINES>, LINES> x_;
};

inline CornerBuffer LatticeView::ScreenOrderedCorners(int i, int j) const {
    const float top = y_[j];
    const float bottom = y_[j + 1];
    if (!(top < bottom)) {
        CornerBuffer corners = Corners(i, j);
        return TGlobe::SortCorners(corners);
    }
    // Sorting by y moves C2 up beside C0 and leaves C1 and C3 below; the
    // sort's last two steps then put the top pair in rising x and the bottom
    // pair in falling x. Equal x values are the same point either way.
    const float c0 = x_[i][j];
    const float c1 = x_[i][j + 1];
    const float c2 = x_[i + 1][j];
    const float c3 = x_[i + 1][j + 1];
    return CornerBuffer{ScreenPoint{std::min(c0, c2), top}, ScreenPoint{std::max(c0, c2), top},
                        ScreenPoint{std::max(c1, c3), bottom}, ScreenPoint{std::min(c1, c3), bottom}};
}

}  // namespace orbitraid
