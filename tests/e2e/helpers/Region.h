#pragma once

namespace orbitraid::e2e {

// An axis-aligned block of pixels: x0 <= x < x1, y0 <= y < y1.
struct Region {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

}  // namespace orbitraid::e2e
