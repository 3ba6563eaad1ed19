// Colours of object-type files reach the engine packed: channel values far beyond 0 ... 255, up to
// and past the int64 range, saturate instead of overflowing (the sanitizer build checks that no
// sum overflows on the way).
#include <limits>

#include "core/colour.h"
#include "defs/object_types.h"
#include "model/defs/object_types.h"
#include "scene/object_entities.h"
#include "scene_fixture.h"

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(PackColourTest, SumsExactlyAndSaturatesWhateverTheOrderOfTheTerms) {
  struct Case {
    int64_t r, g, b, a;
    int64_t packed;
  } cases[] = {
      {10, 20, 30, 0, 10 + 20 * 256 + 30 * 65536},
      {255, 255, 255, 255, 4294967295},
      {-1, 0, 0, 0, -1},
      {kMax, 0, 0, 0, kMax},
      {kMax, 1, 0, 0, kMax},
      {kMin, -1, 0, 0, kMin},
      // A saturated partial sum must not decide the result: the true sums fit or fall below.
      {kMax, -1, 0, 0, kMax - 256},
      {kMax, kMax, kMin, 0, kMin},
      {kMin, kMin, kMax, 0, kMax},
      {0, 0, kMax / 65536 + 1, 0, kMax},
      {0, 0, 0, kMin, kMin},
      {kMax, kMax, kMax, kMax, kMax},
      {kMin, kMin, kMin, kMin, kMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PackColour(c.r, c.g, c.b, c.a), c.packed) << c.r << " " << c.g << " " << c.b;
  static_assert(PackColour(1, 2, 3, 4) == 1 + 2 * 256 + 3 * 65536 + 4 * 16777216);
}

class ObjectTypeColoursTest : public SceneTest {};

TEST_F(ObjectTypeColoursTest, HugeColourValuesOfATypeFileSaturateInTheEngine) {
  WriteFile("data/types.dat",
            "type=hot\n"
            "mesh=create,cube,1\n"
            "material=box.png\n"
            "mat_ambient=99999999999999999999,99999999999999999999,99999999999999999999\n"
            "mat_specular=-99999999999999999999,0,0,1\n"
            "mat_emissive=9223372036854775807,-9223372036854775808,1\n"
            "mat_diffuse=1,1,36028797018963968,2\n"
            "sfx=emissive,99999999999999999999,1,1,-99999999999999999999,0,0,2\n"
            "sfx2=none\n"
            "end_type\n");
  LoadObjectTypeFile("data\\types.dat");
  const auto& m = *Entity(CreateObjectEntity("hot", -1, 0)).material;
  EXPECT_EQ(m.ambient, kMax);
  EXPECT_EQ(m.specular, kMin);
  // max + min * 256 + 65536: far below the range.
  EXPECT_EQ(m.emissive, kMin);
  // 2^55 * 65536 is beyond the range; the alpha adds to it.
  EXPECT_EQ(m.diffuse, kMax);
  const MaterialEffect* effect = object_entities.MaterialEffects.Last();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->p1, static_cast<float>(kMax));
  EXPECT_EQ(effect->p2, static_cast<float>(kMin));
}

}  // namespace
