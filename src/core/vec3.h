// The game's 3-vector x, y, z (positions, offsets, angles, scales), its length and distance, the
// dot and cross products and the unit vector along it.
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

inline float Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A vector of no length has no way: it gives the way a new camera looks, -z.
inline Vec3 Normalised(const Vec3& v) {
  const float l = Length(v);
  return l > 0.0f ? Vec3{v[0] / l, v[1] / l, v[2] / l} : Vec3{0.0f, 0.0f, -1.0f};
}
