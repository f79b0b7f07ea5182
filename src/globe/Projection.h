#pragma once
// Degree trigonometry and the globe's projection, shared by the lattice, the
// markers and the rockets so that every one of them turns angles into pixels
// with exactly the same operations.

#include <cmath>
#include <numbers>

#include "globe/TGlobe.h"
#include "globe/Tiles.h"

namespace orbitraid {

inline constexpr double GLOBE_CENTRE_X = 160.0;
inline constexpr double GLOBE_CENTRE_Y = 120.0;
inline constexpr double RADIANS_PER_DEGREE = std::numbers::pi / HALF_TURN;
inline constexpr double DEGREES_PER_RADIAN = HALF_TURN / std::numbers::pi;

inline double SinDeg(double degrees) { return std::sin(degrees * RADIANS_PER_DEGREE); }
inline double CosDeg(double degrees) { return std::cos(degrees * RADIANS_PER_DEGREE); }
inline double Atan2Deg(double y, double x) { return std::atan2(y, x) * DEGREES_PER_RADIAN; }

// One angle of a pair lies on the near half of the sphere when its remainder
// is at most 180 (both ends included). A negative angle leaves a negative
// remainder and so counts as near.
inline bool IsNearHalf(double angle) { return std::fmod(angle, FULL_TURN) <= HALF_TURN; }

inline bool IsVisible(double lon, double colat) { return IsNearHalf(lon) && IsNearHalf(colat); }

// x = 160 - cos(lon) * sin(colat) * radius, evaluated in that order in double
// and rounded once to float. The lattice precomputes the factors per line and
// must keep this exact order to land on the same floats.
inline float ProjectX(double cosLon, double sinColat, int radius) {
    return static_cast<float>(GLOBE_CENTRE_X - cosLon * sinColat * radius);
}

inline float ProjectY(double cosColat, int radius) {
    return static_cast<float>(GLOBE_CENTRE_Y - cosColat * radius);
}

inline ScreenPoint Project(double lon, double colat, int radius) {
    return ScreenPoint{ProjectX(CosDeg(lon), SinDeg(colat), radius), ProjectY(CosDeg(colat), radius)};
}

}  // namespace orbitraid
