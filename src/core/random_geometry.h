// Random draws over the platform's random integer, and the plane and space geometry of the game.
// Angles are degrees. The horizontal plane is x-z with y up; heading h moves a point by
// (sin h, -cos h) in (x, z), so heading 0 points toward -z and heading 90 toward +x. The callers
// rely on the exact conventions: two degree-to-radian factors (0.01745, and 0.0174532925 in
// CalcPointOnEllipse), strict or inclusive borders as stated, and the small division guards.
#pragma once

#include <cstdint>

// --- random draws (random(n) = rand_upto(n), 0..n inclusive) ---
// 1 when percent >= random(100).
int64_t RollChance(int64_t percent);
// random(n), negated when a second random(10) is 5 or less (6 draws in 11).
int64_t RollSigned(int64_t n);
// A value from 0 to about x: random(whole part) plus random(k) / k of the fraction, k = the
// fraction x 100000 rounded; a whole x uses the fraction 0.001234. A negative x gives the negated
// roll of -x; a NaN or infinite x rolls as 0.
float RollFloat(float x);
// As RollFloat with k = the fraction x 10^decimals rounded and 0.9999999 for a whole x.
float RollFloatDecimals(float x, int64_t decimals);
// RollFloat(x), negated as in RollSigned.
float RollSignedFloat(float x);
float CalcPercentOf(float percent, float value);

// --- tests (1 or 0) ---
// centre - half < value < centre + half.
int64_t IsInRange(float value, float centre, float half);
// Strictly inside the square of the given half side around the centre.
int64_t IsInSquare(float x, float z, float centre_x, float centre_z, float radius);
// x <= px <= x + width and y <= py <= y + height.
int64_t IsPointInRect(float x, float y, float width, float height, float px, float py);
// 1 when the point lies in the entity's scaled, unrotated bounding box at its position (borders
// included); 0 when the entity does not exist.
int64_t IsPointInEntityBox(int64_t entity, float px, float py, float pz);

// --- distances ---
// The straight-line distance between two points in space.
float Distance3D(float ax, float ay, float az, float bx, float by, float bz);

// --- directions and moves ---
// 0 when equal; +1 when 0 < to - from < 180 or to - from < -180; else -1.
int64_t CalcTurnDirection(int64_t from, int64_t to);
void MoveByAngle(float& x, float& z, float heading, float distance);
// The horizontal step is the full distance whatever the pitch.
void MoveByAngle3D(float& x, float& y, float& z, float yaw, float pitch, float distance);
// Steps toward the target; it does not stop there (a longer step passes it).
void MoveToward2D(float& x, float& z, float target_x, float target_z, float step);
void MoveToward3D(float& x, float& y, float& z, float target_x, float target_y, float target_z,
                  float step);
// One centre value serves both axes; callers pass 0 and add their own centre.
void CalcPointOnCircle(int64_t centre, int64_t radius, int64_t angle_a, int64_t angle_b, float& x,
                       float& z);
void CalcPointOnEllipse(int64_t centre_x, int64_t centre_z, float radius_x, float radius_z,
                        float angle, float& x, float& z);
// Moves the point around the centre by step radians, at the given radius.
void OrbitAroundPoint(float& x, float& z, float radius, float step, float centre_x, float centre_z);
// atan2(z1 - z2, x1 - x2) in degrees, within (-180, 180]; reduce = 1 takes off whole turns.
float CalcAngleToPoint(int64_t x1, int64_t z1, int64_t x2, int64_t z2, int8_t reduce);
// The heading from point 1 to point 2 within (0, 360]: +z gives 360, +x 90, -z 180, -x 270.
// Two equal points give 360.
float CalcHeadingToPoint(int64_t x1, int64_t z1, int64_t x2, int64_t z2);
