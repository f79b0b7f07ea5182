#include "globe/PointTest.h"


namespace orbitraid {

namespace {

// Each cross product is rounded to float on its own; the sums that follow
// are taken in double.
float Cross(ScreenPoint a, ScreenPoint b) {
    return static_cast<float>(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x);
}

double Sign(double value) { return (value > 0.0) - (value < 0.0); }

}  // namespace

bool TriangleHoldsPoint(ScreenPoint p, ScreenPoint p1, ScreenPoint p2, ScreenPoint p3) {
    const float c23 = Cross(p2, p3);
    const float c31 = Cross(p3, p1);
    const float c12 = Cross(p1, p2);
    const float c1p = Cross(p1, p);
    const float c2p = Cross(p2, p);
    const float c3p = Cross(p3, p);
    // Twice the signed area of the triangle; each triangle the point makes
    // with one edge must share its sign strictly.
    const double s = Sign(static_cast<double>(c23) + c31 + c12);
    return s * (static_cast<double>(c23) - c2p + c3p) > 0.0 && s * (static_cast<double>(c31) - c3p + c1p) > 0.0 &&
           s * (static_cast<double>(c12) - c1p + c2p) > 0.0;
}

bool CellHoldsPoint(const CornerBuffer& corners, ScreenPoint p) {
    const auto& [v0, v1, v2, v3] = corners;
    return TriangleHoldsPoint(p, v0, v1, v3) || TriangleHoldsPoint(p, v1, v3, v2);
}

}  // namespace orbitraid
