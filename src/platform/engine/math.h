// Vectors and rotations of the engine object model. Right-handed, y up, forward is −z; angles
// in degrees. An orientation from Euler angles is yaw about y, then pitch about the turned x,
// then roll about the turned z, so a positive yaw turns −z toward −x.
#pragma once

#include <cmath>

namespace kengine {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 MulEach(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Component-wise division that leaves 0 where the divisor is 0 (a flattened parent).
inline Vec3 DivEach(Vec3 a, Vec3 b) {
  return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
  float l = Length(a);
  return l > 0 ? a * (1.0f / l) : Vec3{};
}

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
};

inline Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
      a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}
inline Quat Conjugate(Quat q) { return {q.w, -q.x, -q.y, -q.z}; }
inline Quat NormalizedQuat(Quat q) {
  float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (l <= 0) return {};
  return {q.w / l, q.x / l, q.y / l, q.z / l};
}
inline Quat AxisAngle(Vec3 axis, float degrees) {
  float h = degrees * kDegToRad * 0.5f, s = std::sin(h);
  return {std::cos(h), axis.x * s, axis.y * s, axis.z * s};
}
inline Vec3 Rotate(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

inline Quat QuatFromEuler(float pitch, float yaw, float roll) {
  return NormalizedQuat(AxisAngle({0, 1, 0}, yaw) * AxisAngle({1, 0, 0}, pitch) *
                        AxisAngle({0, 0, 1}, roll));
}

// The inverse of QuatFromEuler: pitch in [−90, 90], yaw and roll in (−180, 180].
inline void EulerFromQuat(Quat q, float& pitch, float& yaw, float& roll) {
  q = NormalizedQuat(q);
  // Matrix entries of the rotation that the extraction needs (row, column).
  double w = q.w, x = q.x, y = q.y, z = q.z;
  double m00 = 1 - 2 * (y * y + z * z), m02 = 2 * (x * z + w * y);
  double m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z), m12 = 2 * (y * z - w * x);
  double m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);
  double sp = -m12;
  if (sp > 1) sp = 1;
  if (sp < -1) sp = -1;
  pitch = static_cast<float>(std::asin(sp)) * kRadToDeg;
  if (std::fabs(sp) < 0.99999) {
    yaw = static_cast<float>(std::atan2(m02, m22)) * kRadToDeg;
    roll = static_cast<float>(std::atan2(m10, m11)) * kRadToDeg;
  } else {  // looking straight up or down: the roll is folded into the yaw
    yaw = static_cast<float>(std::atan2(-m20, m00)) * kRadToDeg;
    roll = 0;
  }
}

// The orientation whose forward (−z) points along dir with no roll; identity for a zero dir.
inline Quat LookRotation(Vec3 dir) {
  if (Length(dir) <= 0) return {};
  float yaw = std::atan2(-dir.x, -dir.z) * kRadToDeg;
  float pitch = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z)) * kRadToDeg;
  return QuatFromEuler(pitch, yaw, 0);
}

}  // namespace kengine
