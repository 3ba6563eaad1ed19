// The game's 3-vector x, y, z (positions, offsets, angles, scales), its length and distance.
// An alias of std::array<float, 3>, so it passes to and from code that spells the array out.
#pragma once

#include <array>
#include <cmath>

using Vec3 = std::array<float, 3>;

inline Vec3 Difference(const Vec3& a, const Vec3& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Summed x, y, z in single precision: callers' results depend on that order.
inline float Length(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

inline float Distance(const Vec3& a, const Vec3& b) { return Length(Difference(a, b)); }
