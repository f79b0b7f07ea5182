#include "globe/LatticeView.h"

#include <cstdint>

#include "globe/Projection.h"

namespace orbitraid {

namespace {

// Lattice lines lie at 5.625 * line + rotation degrees: a whole number of
// eighths of a degree. Taking the remainder of a full turn in eighths gives
// exactly what fmod gives on the angle (both are exact and keep the sign of
// the dividend), without a library call per line.
constexpr std::int64_t EIGHTHS_PER_DEGREE = 8;
constexpr std::int64_t EIGHTHS_PER_CELL = 45;
static_assert(CELL_ANGLE * EIGHTHS_PER_DEGREE == EIGHTHS_PER_CELL);
constexpr std::int64_t FULL_TURN_EIGHTHS = FULL_TURN * EIGHTHS_PER_DEGREE;
constexpr std::int64_t HALF_TURN_EIGHTHS = HALF_TURN * EIGHTHS_PER_DEGREE;

bool LineOnNearHalf(int line, int rotation) {
    const std::int64_t eighths = EIGHTHS_PER_CELL * line + EIGHTHS_PER_DEGREE * rotation;
    return eighths % FULL_TURN_EIGHTHS <= HALF_TURN_EIGHTHS;
}

double LineAngle(int line, int rotation) { return CELL_ANGLE * line + rotation; }

}  // namespace

LatticeView::VisibleLines::VisibleLines(int rotation) {
    for (int line = 0; line < LINES; ++line) {
        visible_[line] = LineOnNearHalf(line, rotation);
        if (visible_[line]) lines_[lineCount_++] = line;
    }
    for (int cell = 0; cell < LATTICE_SIZE; ++cell) {
        if (visible_[cell] && visible_[cell + 1]) cells_[cellCount_++] = cell;
    }
}

LatticeView::LatticeView(int rotLon, int rotColat, int radius) : lon_(rotLon), colat_(rotColat) {
    // Invisible lines never reach a drawn corner: only visible ones get their
    // trigonometry and their corners.
    std::array<double, LINES> sinColat{};
    for (const int j : colat_.Lines()) {
        const double colat = LineAngle(j, rotColat);
        sinColat[j] = SinDeg(colat);
        y_[j] = ProjectY(CosDeg(colat), radius);
    }
    for (const int i : lon_.Lines()) {
        const double cosLon = CosDeg(LineAngle(i, rotLon));
        for (const int j : colat_.Lines()) x_[i][j] = ProjectX(cosLon, sinColat[j], radius);
    }
}

}  // namespace orbitraid
