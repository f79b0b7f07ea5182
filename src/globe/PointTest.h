#pragma once
// Whether the pointer lies in a triangle or a drawn cell, by signed areas
// made of cross products that are each rounded to float.

#include "globe/TGlobe.h"

namespace orbitraid {

// Strictly inside the triangle p1 p2 p3, for either winding. A point on an
// edge or a corner is outside, and a triangle without area holds no point.
bool TriangleHoldsPoint(ScreenPoint p, ScreenPoint p1, ScreenPoint p2, ScreenPoint p3);

// The pick test of a drawn cell with its sorted corners V0..V3: the point
// lies in (V0, V1, V3) or in (V1, V3, V2), the quad split along its diagonal
// from the top-right to the bottom-left corner.
bool CellHoldsPoint(const CornerBuffer& corners, ScreenPoint p);

}  // namespace orbitraid
