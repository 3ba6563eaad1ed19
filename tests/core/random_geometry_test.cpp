/*
 * Checks the random rolls and the plane geometry helpers. Integer rolls are counted over many
 * draws and compared with their expected frequencies. Float rolls must stay finite and inside
 * their range while spreading across it. Geometry results are compared with hand-worked values
 * within kNear. The last test builds a scaled cube in the engine model, which is reset before and
 * after so that no entity reaches other tests.
 */
#include "core/random_geometry.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/engine/model.h"
#include "support/game_test.h"

using RandomRolls = GameTest;
using Geometry = GameTest;

namespace {
// The expected values below are written to about five decimals, so a tolerance of 0.001 absorbs
// float rounding in the sine and cosine work.
constexpr float kNear = 1e-3f;
}

// RollChance with 100 or more must always pass and with a negative value never, so those draws are
// asserted each time. Percent 0 and the signed rolls are only counted and checked after the loop.
TEST_F(RandomRolls, ChanceAndSignedRolls) {
  int64_t zero_hits = 0, negatives = 0, zero_signed = 0;
  for (int i = 0; i < 11000; ++i) {
    ASSERT_EQ(RollChance(100), 1);
    ASSERT_EQ(RollChance(250), 1);
    ASSERT_EQ(RollChance(-1), 0);
    // At one pass in 101 draws, 11000 draws give about 109 hits; the 50 to 170 window leaves room
    // for chance.
    zero_hits += RollChance(0);
    int64_t v = RollSigned(7);
    ASSERT_LE(std::abs(v), 7);
    negatives += v < 0 ? 1 : 0;
    // RollSigned(0) may only give 0, so the running sum must stay exactly 0; a negated zero adds
    // nothing.
    zero_signed += RollSigned(0);
  }
  // Percent 0 passes once in 101 draws; a signed roll is negated in 6 draws of 11.
  EXPECT_GT(zero_hits, 50);
  EXPECT_LT(zero_hits, 170);
  // 11000 draws negated 6 times in 11 gives 6000; with 8 values from 0 to 7, 7 in 8 are nonzero,
  // so about 5250 negatives, with 300 either side for chance.
  EXPECT_GT(negatives, 6000 * 7 / 8 - 300);  // 0 stays 0 in one draw of 8
  EXPECT_LT(negatives, 6000 * 7 / 8 + 300);
  EXPECT_EQ(zero_signed, 0);
}

// Some upper bounds sit above x, such as 0.001234 for RollFloat(0) and 101 for
// RollFloatDecimals(100, 2), so results just past x pass.
TEST_F(RandomRolls, FloatRollsStayInTheirRanges) {
  struct Case {
    const char* name;
    float (*roll)();
    float low, high;
  } cases[] = {
      {"RollFloat(0)", [] { return RollFloat(0.0f); }, 0.0f, 0.001234f},
      {"RollFloat(3)", [] { return RollFloat(3.0f); }, 0.0f, 3.001234f},
      {"RollFloat(2.5)", [] { return RollFloat(2.5f); }, 0.0f, 2.5f},
      {"RollFloatDecimals(100, 2)", [] { return RollFloatDecimals(100.0f, 2); }, 0.0f, 101.0f},
      {"RollFloatDecimals(2.75, 1)", [] { return RollFloatDecimals(2.75f, 1); }, 0.0f, 2.75f},
      {"RollSignedFloat(2.5)", [] { return RollSignedFloat(2.5f); }, -2.5f, 2.5f},
      // Mended: a fraction too small for the steps once divided by zero; it counts as 0 now.
      {"RollFloat(3.000001)", [] { return RollFloat(3.000001f); }, 0.0f, 3.001234f},
      {"RollFloatDecimals(3.001, 2)", [] { return RollFloatDecimals(3.001f, 2); }, 0.0f, 4.0f},
      {"RollFloatDecimals(2.3, 0)", [] { return RollFloatDecimals(2.3f, 0); }, 0.0f, 3.0f},
      {"RollFloatDecimals(2.3, -1)", [] { return RollFloatDecimals(2.3f, -1); }, 0.0f, 2.0f},
      // Mended: a negative x rolls the mirrored range instead of always 0.
      {"RollFloat(-2.5)", [] { return RollFloat(-2.5f); }, -2.5f, 0.0f},
      {"RollFloat(NaN)", [] { return RollFloat(std::numeric_limits<float>::quiet_NaN()); }, 0.0f,
       0.001234f},
  };
  for (const Case& c : cases) {
    // low starts at the top bound and high at the bottom, so the first draw sets both before min
    // and max track the spread.
    float low = c.high, high = c.low;
    for (int i = 0; i < 4000; ++i) {
      float v = c.roll();
      ASSERT_TRUE(std::isfinite(v)) << c.name;
      ASSERT_GE(v, c.low) << c.name;
      ASSERT_LE(v, c.high) << c.name;
      low = std::min(low, v);
      high = std::max(high, v);
    }
    // The draws spread over most of the range.
    EXPECT_LT(low, c.low + (c.high - c.low) * 0.2f) << c.name;
    // The lowest draw must fall in the bottom fifth and the highest in the top half; for
    // RollFloat(2.5) that means low below 0.5 and high above 1.25.
    EXPECT_GT(high, c.high - (c.high - c.low) * 0.5f) << c.name;
  }
}

// IsInRange and IsInSquare leave out their border, while IsPointInRect counts both corners.
// CalcTurnDirection gives +1, -1 or 0: 350 to 10 crosses 0 and gives +1, and both exact half turns
// give -1.
TEST_F(Geometry, TestsAndTurnDirection) {
  struct InsideCase {
    const char* name;
    int64_t result, expected;
  } cases[] = {
      {"IsInRange on the centre with half 0", IsInRange(5, 5, 0), 0},
      {"IsInRange inside", IsInRange(5.5f, 5, 1), 1},
      {"IsInRange on the border", IsInRange(6, 5, 1), 0},
      {"IsInRange no wrap at 360", IsInRange(359, 1, 5), 0},
      {"IsInSquare on the border", IsInSquare(1, 0, 0, 0, 1), 0},
      {"IsInSquare inside", IsInSquare(0.5f, -0.5f, 0, 0, 1), 1},
      {"IsPointInRect on the corner", IsPointInRect(0, 0, 10, 5, 10, 5), 1},
      {"IsPointInRect on the origin", IsPointInRect(2, 3, 10, 5, 2, 3), 1},
      {"IsPointInRect outside", IsPointInRect(0, 0, 10, 5, 10.01f, 5), 0},
      {"turn 350 -> 10", CalcTurnDirection(350, 10), 1},
      {"turn 10 -> 190", CalcTurnDirection(10, 190), -1},
      {"turn 0 -> 180", CalcTurnDirection(0, 180), -1},
      {"turn 180 -> 0", CalcTurnDirection(180, 0), -1},
      {"turn 0 -> 179", CalcTurnDirection(0, 179), 1},
      {"turn 10 -> 5", CalcTurnDirection(10, 5), -1},
      {"turn 190 -> 0", CalcTurnDirection(190, 0), 1},
      {"turn 7 -> 7", CalcTurnDirection(7, 7), 0},
  };
  for (const InsideCase& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  // 25 percent of 80 is 20.
  EXPECT_FLOAT_EQ(CalcPercentOf(25, 80), 20);
}

TEST_F(Geometry, MovesAndPoints) {
  struct Case {
    const char* name;
    float x, y, z;     // result
    float ex, ey, ez;  // expected
  };
  std::vector<Case> cases;
  // Results and expected values are stored together and checked in one loop; the 2D cases pass 0
  // for y on both sides.
  auto add = [&](const char* name, float x, float y, float z, float ex, float ey, float ez) {
    cases.push_back({name, x, y, z, ex, ey, ez});
  };
  {
    // The factor 0.01745 leaves heading 90 a little off +x: z moves by -0.0296 over 100.
    float x = 0, z = 0;
    MoveByAngle(x, z, 0, 10);
    add("heading 0 goes to -z", x, 0, z, 0, 0, -10);
    x = 0, z = 0;
    MoveByAngle(x, z, 90, 100);
    add("heading 90 goes to +x", x, 0, z, 100, 0, -0.02963f);
    x = 1, z = 1;
    // From (1, 1), heading 45 by 10 lands near (8.07, -6.07), close to but not exactly 1 plus or
    // minus 7.071.
    MoveByAngle(x, z, 45, 10);
    add("heading 45", x, 0, z, 8.07002f, 0, -6.07212f);
  }
  {
    float x = 0, y = 0, z = 0;
    // y comes out as about 10 times sin 30, while x stays the full 10 instead of 10 times cos 30,
    // which is about 8.66.
    MoveByAngle3D(x, y, z, 90, 30, 10);
    add("pitch does not shorten the horizontal step", x, y, z, 10, 4.99914f, -0.00296f);
  }
  {
    float x = 0, z = 0;
    // (3, 4) lies 5 away, so the unit direction is (0.6, 0.8) and a step of 2 scales it.
    MoveToward2D(x, z, 3, 4, 2);
    add("toward (3, 4) by 2", x, 0, z, 1.99996f * 0.6f, 0, 1.99996f * 0.8f);
    x = 0, z = 0;
    // The step is not clamped: 10 along a distance of 5 ends near (6, 8), twice the target.
    MoveToward2D(x, z, 3, 4, 10);
    add("a longer step passes the target", x, 0, z, 5.99988f, 0, 7.99984f);
    x = 2, z = 2;
    // With zero distance the point must stay put.
    MoveToward2D(x, z, 2, 2, 5);
    add("on the target it stays", x, 0, z, 2, 0, 2);
  }
  {
    float x = 0, y = 0, z = 0;
    // (2, 3, 6) lies 7 away, so a step of 14 lands on twice the target, (4, 6, 12).
    MoveToward3D(x, y, z, 2, 3, 6, 14);
    add("3D step of twice the distance", x, y, z, 4, 6, 12);
    x = 1, y = 1, z = 1;
    MoveToward3D(x, y, z, 1, 1, 1, 3);
    add("3D on the target", x, y, z, 1, 1, 1);
  }
  {
    float x = 0, z = 0;
    // The two angles add to 90, so x is the full radius 10 and z keeps the small offset seen for
    // heading 90.
    CalcPointOnCircle(0, 10, 60, 30, x, z);
    add("circle at 60 + 30", x, 0, z, 10, 0, -0.00296f);
    // Centre 5, radius 10 and angle 0 give (5, -5): the single centre value offsets both x and z,
    // and angle 0 points to -z.
    CalcPointOnCircle(5, 10, 0, 0, x, z);
    add("one centre for both axes", x, 0, z, 5, 0, -5);
    // At 0 the ellipse gives (10 + 4, 20). At 60 it gives (10 + 4 times 0.5, 20 + 2 times 0.866) =
    // (12, 21.732): cosine scales x and sine scales z.
    CalcPointOnEllipse(10, 20, 4, 2, 0, x, z);
    add("ellipse at 0", x, 0, z, 14, 0, 20);
    CalcPointOnEllipse(10, 20, 4, 2, 60, x, z);
    add("ellipse at 60", x, 0, z, 12, 0, 21.73205f);
  }
  {
    float x = 1, z = 0;
    // Both cases fit centre plus radius times (cos, sin) of an angle in radians: 2 times (0, 1)
    // gives (0, 2), and (10, 5) plus 3 times (-1, 0) gives (7, 5).
    OrbitAroundPoint(x, z, 2, 1.5707964f, 0, 0);
    add("orbit a quarter turn (radians)", x, 0, z, 0, 0, 2);
    x = 13, z = 5;
    OrbitAroundPoint(x, z, 3, 3.1415927f, 10, 5);
    add("orbit half a turn about a centre", x, 0, z, 7, 0, 5);
  }
  for (const Case& c : cases) {
    EXPECT_NEAR(c.x, c.ex, kNear) << c.name;
    EXPECT_NEAR(c.y, c.ey, kNear) << c.name;
    EXPECT_NEAR(c.z, c.ez, kNear) << c.name;
  }
}

// CalcAngleToPoint gives 0 toward -x, 180 toward +x and -90 toward +z. CalcHeadingToPoint gives 90
// toward +x and 360, not 0, toward +z.
TEST_F(Geometry, AnglesAndHeadings) {
  struct Case {
    const char* name;
    float angle, expected;
  } cases[] = {
      {"angle: point 2 on -x", CalcAngleToPoint(0, 0, -1, 0, 0), 0},
      {"angle: point 2 on +x", CalcAngleToPoint(0, 0, 1, 0, 0), 180},
      {"angle: point 2 on +z", CalcAngleToPoint(0, 0, 0, 1, 0), -90},
      {"angle: point 2 on -z", CalcAngleToPoint(0, 0, 0, -1, 0), 90},
      {"angle: diagonal", CalcAngleToPoint(5, 5, 0, 0, 0), 45},
      {"angle: reduce keeps 180", CalcAngleToPoint(0, 0, 1, 0, 1), 180},
      {"angle: reduce keeps -135", CalcAngleToPoint(0, 0, 3, 3, 1), -135},
      {"heading: +z", CalcHeadingToPoint(0, 0, 0, 5), 360},
      {"heading: -z", CalcHeadingToPoint(0, 0, 0, -5), 180},
      {"heading: +x", CalcHeadingToPoint(0, 0, 5, 0), 90},
      {"heading: -x", CalcHeadingToPoint(0, 0, -5, 0), 270},
      {"heading: +x +z", CalcHeadingToPoint(0, 0, 5, 5), 45},
      {"heading: -x +z", CalcHeadingToPoint(0, 0, -5, 5), 315},
      {"heading: +x -z", CalcHeadingToPoint(0, 0, 5, -5), 135},
      {"heading: -x -z", CalcHeadingToPoint(0, 0, -5, -5), 225},
      {"heading: away from the origin", CalcHeadingToPoint(10, 10, 10, 20), 360},
      // The quotient is undefined for equal points: they give 360, like equal x and larger z.
      {"heading: equal points", CalcHeadingToPoint(7, -3, 7, -3), 360},
  };
  for (const Case& c : cases) {
    // Finiteness is checked on its own so that a NaN result, such as one from equal points, fails
    // clearly rather than only through EXPECT_NEAR.
    EXPECT_TRUE(std::isfinite(c.angle)) << c.name;
    EXPECT_NEAR(c.angle, c.expected, kNear) << c.name;
  }
}

TEST_F(Geometry, PointInEntityBoxUsesTheScaledUnrotatedBox) {
  // The reset gives a fresh model, so entity number 1 is free and entity 2 surely does not exist.
  kengine::engine_model_reset();
  CreateEntity(1, CreateCube(1, 2.0f), 0);  // bounds -1..1 on every axis
  MoveEntity2(1, 10, 0, 0, kSpaceWorld);
  // Bounds of -1..1 scaled by 3 on x and moved to 10 give an x range of 7..13; y and z stay -1..1,
  // and the 45 degree turn leaves the box axis-aligned.
  ScaleEntity(1, 3, 1, 1);
  RotateEntity(1, 0, 45, 0);  // ignored by the test
  struct Case {
    float x, y, z;
    int64_t inside;
  } cases[] = {
      {10, 0, 0, 1},     {13, 1, 1, 1},     {7, -1, -1, 1},  // borders included
      {13.01f, 0, 0, 0}, {10, 1.01f, 0, 0}, {10, 0, -1.01f, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPointInEntityBox(1, c.x, c.y, c.z), c.inside) << c.x << "," << c.y << "," << c.z;
  EXPECT_EQ(IsPointInEntityBox(2, 10, 0, 0), 0);  // no such entity
  // A second reset keeps this cube out of the tests that run after.
  kengine::engine_model_reset();
}
