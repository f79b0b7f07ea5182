#pragma once
// Whether the pointer lies in a triangle or a drawn cell, by signed areas
// made of cross products that are each rounded to float.

#include <algorithm>

#include "globe/TGlobe.h"

namespace orbitraid {

// Strictly inside the triangle p1 p2 p3, for either winding. A point on an
// edge or a corner is outside, and a triangle without area holds no point.
bool TriangleHoldsPoint(ScreenPoint p, ScreenPoint p1, ScreenPoint p2, ScreenPoint p3);

// The pick test of a drawn cell with its sorted corners V0..V3: the point
// lies in (V0, V1, V3) or in (V1, V3, V2), the quad split along its diagonal
// from the top-right to the bottom-left corner.
bool CellHoldsPoint(const CornerBuffer& corners, ScreenPoint p);

// Whether p lies within the box around the cell's corners widened by
// PICK_BOX_MARGIN pixels. The cell's triangles lie inside its box, and the
// rounding of the area test blurs its edges by far less than the margin, so a
// point outside the widened box is never held: the frame's pick can skip the
// full test for all but the few cells near the pointer.
inline constexpr float PICK_BOX_MARGIN = 2.0f;
inline bool CellBoxNearPoint(const CornerBuffer& corners, ScreenPoint p) {
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const ScreenPoint& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return p.x > left - PICK_BOX_MARGIN && p.x < right + PICK_BOX_MARGIN && p.y > top - PICK_BOX_MARGIN &&
           p.y < bottom + PICK_BOX_MARGIN;
}

}  // namespace orbitraid
