#include "globe/LatticeView.h"

#include "globe/Projection.h"

namespace orbitraid {

LatticeView::LatticeView(int rotLon, int rotColat, int radius) {
    for (int line = 0; line < LINES; ++line) {
        const double lon = CELL_ANGLE * line + rotLon;
        const double colat = CELL_ANGLE * line + rotColat;
        lonVisible_[line] = IsNearHalf(lon);
        colatVisible_[line] = IsNearHalf(colat);
        // Invisible lines never reach a drawn corner: skip their trigonometry.
        if (lonVisible_[line]) cosLon_[line] = CosDeg(lon);
        if (colatVisible_[line]) {
            sinColat_[line] = SinDeg(colat);
            y_[line] = ProjectY(CosDeg(colat), radius);
        }
    }
    columnCount_ = ListCellsBetweenVisibleLines(lonVisible_, columns_);
    rowCount_ = ListCellsBetweenVisibleLines(colatVisible_, rows_);
    ProjectVisibleCorners(radius);
}

std::size_t LatticeView::ListCellsBetweenVisibleLines(const std::array<bool, LINES>& visible,
                                                      std::array<int, LATTICE_SIZE>& cells) {
    std::size_t count = 0;
    for (int cell = 0; cell < LATTICE_SIZE; ++cell) {
        if (visible[cell] && visible[cell + 1]) cells[count++] = cell;
    }
    return count;
}

void LatticeView::ProjectVisibleCorners(int radius) {
    for (int i = 0; i < LINES; ++i) {
        if (!lonVisible_[i]) continue;
        for (int j = 0; j < LINES; ++j) {
            if (colatVisible_[j]) x_[i][j] = ProjectX(cosLon_[i], sinColat_[j], radius);
        }
    }
}

}  // namespace orbitraid
