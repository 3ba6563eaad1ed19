/*
 * Random rolls built on rand_upto, and plane and space helpers on floats and int64 coordinates.
 * The three float rolls all go through RollWithFraction, which adds a random whole part to random
 * steps of the fraction. Negation for the signed rolls comes from one further draw, NegativeHalf.
 * The geometry functions change their float arguments in place or return 1 or 0, with guards
 * against division by zero and integer overflow.
 */
#include "core/random_geometry.h"

#include <cmath>

#include "core/data_file.h"
#include "core/vec3.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

constexpr float kDegToRad = 0.01745f;
constexpr float kDegToRadEllipse = 0.0174532925f;
constexpr float kRadToDeg = 57.29578f;

// Both rolls: a = random(n), then b = random(whole part); a / n x fraction + b. When the fraction
// times scale rounds to 0 (n would divide by zero) the fraction counts as 0, like a whole x.
float RollWithFraction(float x, float scale, float whole_fraction) {
  if (!std::isfinite(x)) x = 0.0f;
  // Rolls the mirrored value, so that whole and fraction are never negative.
  if (x < 0.0f) return -RollWithFraction(-x, scale, whole_fraction);
  int64_t whole = FloatToInt(x);
  float fraction = x - static_cast<float>(whole);
  int64_t n = RoundHalfEven(fraction * scale);
  // A whole x, or a fraction too small to make a step, uses the fixed fraction. RollFloat(3) gets
  // 0.001234 and n = 123, so the result is a / 123 × 0.001234 + random(3). RollFloatDecimals(3, 2)
  // gets n = 100 and a result up to about 3.9999999.
  if (fraction == 0.0f || n < 1) {
    fraction = whole_fraction;
    n = RoundHalfEven(fraction * scale);
  }
  // a is drawn even when the result ignores it, so every roll draws twice, a before b.
  int64_t a = rand_upto(n);
  int64_t b = rand_upto(whole);
  // A scale below 1 (negative decimals) leaves no fraction steps at all.
  if (n < 1) return static_cast<float>(b);
  return static_cast<float>(a) / static_cast<float>(n) * fraction + static_cast<float>(b);
}

bool NegativeHalf() { return rand_upto(10) <= 5; }

}  // namespace

// percent 100 always gives 1; percent 0 gives 1 only when the draw is 0.
int64_t RollChance(int64_t percent) { return percent >= rand_upto(100) ? 1 : 0; }

int64_t RollSigned(int64_t n) {
  int64_t r = rand_upto(n);
  return NegativeHalf() ? -r : r;
}

float RollFloat(float x) { return RollWithFraction(x, 100000.0f, 0.001234f); }

float RollFloatDecimals(float x, int64_t decimals) {
  // decimals 3 gives m = 1000, and a negative decimals gives m = 0.
  float m = static_cast<float>(RoundHalfEven(std::pow(10.0, static_cast<double>(decimals))));
  return RollWithFraction(x, m, 0.9999999f);
}

float RollSignedFloat(float x) {
  float v = RollFloat(x);
  return NegativeHalf() ? -v : v;
}

float CalcPercentOf(float percent, float value) { return percent / 100.0f * value; }

int64_t IsInRange(float value, float centre, float half) {
  return centre - half < value && value < centre + half ? 1 : 0;
}

int64_t IsInSquare(float x, float z, float centre_x, float centre_z, float radius) {
  return centre_x - radius < x && x < centre_x + radius && centre_z - radius < z &&
                 z < centre_z + radius
             ? 1
             : 0;
}

int64_t IsPointInRect(float x, float y, float width, float height, float px, float py) {
  return x <= px && px <= x + width && y <= py && py <= y + height ? 1 : 0;
}

// Each axis uses the entity's position plus the box corner times an attribute read for that axis;
// rotation is ignored, and the first axis outside gives 0.
int64_t IsPointInEntityBox(int64_t entity, float px, float py, float pz) {
  if (!IsEntity(entity)) return 0;
  const float point[3] = {px, py, pz};
  const float position[3] = {EntityX(entity), EntityY(entity), EntityZ(entity)};
  for (int axis = 0; axis < 3; ++axis) {
    const float scale = GetEntityAttribute(entity, 22 + axis);
    const float low = position[axis] + EntityBoundingBox(entity, kBoxMin[axis]) * scale;
    const float high = position[axis] + EntityBoundingBox(entity, kBoxMax[axis]) * scale;
    if (point[axis] < low || point[axis] > high) return 0;
  }
  return 1;
}

float Distance3D(float ax, float ay, float az, float bx, float by, float bz) {
  return Distance({ax, ay, az}, {bx, by, bz});
}

int64_t CalcTurnDirection(int64_t from, int64_t to) {
  if (from == to) return 0;
  // The difference is taken in 128 bits so that int64 extremes cannot overflow. From 350 to 10, d
  // = -340 gives +1; from 10 to 350, d = 340 gives -1; d of exactly 180 or -180 gives -1.
  __int128 d = static_cast<__int128>(to) - from;
  return (d > 0 && d < 180) || d < -180 ? 1 : -1;
}

void MoveByAngle(float& x, float& z, float heading, float distance) {
  x += std::sin(heading * kDegToRad) * distance;
  z -= std::cos(heading * kDegToRad) * distance;
}

void MoveByAngle3D(float& x, float& y, float& z, float yaw, float pitch, float distance) {
  x += std::sin(yaw * kDegToRad) * distance;
  z -= std::cos(yaw * kDegToRad) * distance;
  y += std::sin(pitch * kDegToRad) * distance;
}

void MoveToward2D(float& x, float& z, float target_x, float target_z, float step) {
  float dx = target_x - x;
  float dz = target_z - z;
  // The 0.0001 guards a point already at the target; dx and dz are then 0, so it does not move.
  float length = std::sqrt(dx * dx + dz * dz) + 0.0001f;
  x += dx / length * step;
  z += dz / length * step;
}

void MoveToward3D(float& x, float& y, float& z, float target_x, float target_y, float target_z,
                  float step) {
  float dx = target_x - x;
  float dy = target_y - y;
  float dz = target_z - z;
  float length = std::sqrt(dx * dx + dy * dy + dz * dz) + 0.000001f;
  x += dx / length * step;
  y += dy / length * step;
  z += dz / length * step;
}

void CalcPointOnCircle(int64_t centre, int64_t radius, int64_t angle_a, int64_t angle_b, float& x,
                       float& z) {
  // The two int64 angles are summed in double, so the sum cannot overflow before the conversion to
  // float.
  float angle = static_cast<float>(static_cast<double>(angle_a) + static_cast<double>(angle_b));
  x = static_cast<float>(centre) + std::sin(angle * kDegToRad) * static_cast<float>(radius);
  z = static_cast<float>(centre) - std::cos(angle * kDegToRad) * static_cast<float>(radius);
}

void CalcPointOnEllipse(int64_t centre_x, int64_t centre_z, float radius_x, float radius_z,
                        float angle, float& x, float& z) {
  // Cosine goes on x and sine on z, so angle 0 points to +x, not to the heading convention's -z.
  x = static_cast<float>(centre_x) + radius_x * std::cos(angle * kDegToRadEllipse);
  z = static_cast<float>(centre_z) + radius_z * std::sin(angle * kDegToRadEllipse);
}

void OrbitAroundPoint(float& x, float& z, float radius, float step, float centre_x,
                      float centre_z) {
  // The current angle comes from atan2, measured from +x. The point is then put at radius, not at
  // its old distance from the centre.
  float a = std::atan2(z - centre_z, x - centre_x) + step;
  x = centre_x + radius * std::cos(a);
  z = centre_z + radius * std::sin(a);
}

namespace {
// Differences of whole-number coordinates without integer overflow.
float Difference(int64_t a, int64_t b) {
  return static_cast<float>(static_cast<double>(a) - static_cast<double>(b));
}
}  // namespace

float CalcAngleToPoint(int64_t x1, int64_t z1, int64_t x2, int64_t z2, int8_t reduce) {
  float angle = std::atan2(Difference(z1, z2), Difference(x1, x2)) * kRadToDeg;
  if (reduce == 1) angle -= 360.0f * std::trunc(angle / 360.0f);
  return angle;
}

float CalcHeadingToPoint(int64_t x1, int64_t z1, int64_t x2, int64_t z2) {
  // The quotient is undefined for equal points; they face the way of equal x and larger z.
  if (x1 == x2 && z1 == z2) return 360.0f;
  // With equal x the quotient is +-infinity and its arc tangent +-90.
  float a = std::atan(Difference(z2, z1) / Difference(x2, x1)) * kRadToDeg + 90.0f;
  // Trace for point 2 at -x: 0 / negative is -0, its arc tangent is 0, so a = 90, then 270 here,
  // and 540 - 270 gives 270.
  if (x2 < x1) a += 180.0f;
  if (a < 0.0f) a += 360.0f;
  if (a > 360.0f) a -= 360.0f;
  // Trace for +z: the quotient is +infinity, so a = 90 + 90 = 180, and 540 - 180 gives 360.
  a = 540.0f - a;
  if (a > 360.0f) a -= 360.0f;
  return a;
}
