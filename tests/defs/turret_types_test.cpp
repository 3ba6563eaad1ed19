/*
 * Tests the turret type and turret animation loaders by writing data text into the fixture's files
 * and checking the records they build. LoadBlock wraps key lines in one block named "t", so each
 * case of the key table reads into a type of its own. Entries flattens a name/value list so a
 * whole list compares in one expectation. The other tests show that blocks reopen by name and
 * continue, that lines outside a block are dropped, and that a block left open at the end of the
 * file is still kept.
 */
#include "defs/turret_types.h"

#include "core/vec3.h"
#include "defs/turret_animations.h"
#include "loaders_fixture.h"

namespace {

constexpr char kTypesFile[] = "data/turret_types.dat";
constexpr char kAnimationsFile[] = "data/turret_anim.dat";

class TurretTypesTest : public LoadersTest {
 protected:
  // The block header and end line are added here, so callers pass only key lines; the returned
  // reference points into turret_types.TurretTypes.
  TurretType& LoadBlock(const std::string& lines) {
    Load(kTypesFile, "turret_type=t\n" + lines + "\nend_turret_type\n", LoadTurretTypes);
    return Get(turret_types.TurretTypes, "t");
  }

  // Copies each entry out as a pair, so EXPECT_EQ can compare the whole list and print it on
  // failure.
  static std::vector<std::pair<std::string, float>> Entries(List<NameValue>& list) {
    std::vector<std::pair<std::string, float>> entries;
    for (const NameValue& entry : Items(list)) entries.emplace_back(entry.name, entry.value);
    return entries;
  }
};

TEST_F(TurretTypesTest, KeyLinesSetTheirFields) {
  const std::vector<KeyCase<TurretType>> cases = {
      {"defence=7.9\nmaxlife=250.5\n\tSCALE=1.5\nview_dist = 9",
       [](TurretType& t) {
         // 7.9 reads 7 and 250.5 reads 250, so these whole-number fields drop their fraction. The
         // key "SCALE" still sets scale despite its case and leading tab.
         EXPECT_EQ(t.defence, 7.0f);
         EXPECT_EQ(t.maxlife, 250);
         EXPECT_EQ(t.scale, 1.5f);
         EXPECT_EQ(t.view_dist, 0.0f);  // a blank before "=" makes the key unknown
       }},
      {"destr_base=none\ndestr_base=NONE\ndestr_base=\ndestr_top=a,b,c\ndestr_top=d",
       [](TurretType& t) {
         // "none" in any letter case and an empty value add nothing. Each destr_top line appends
         // its comma-separated names to the ones before.
         EXPECT_TRUE(t.destr_base.Empty());
         EXPECT_EQ(Items(t.destr_top), (Texts{"a", "b", "c", "d"}));
       }},
      {"destr_exp=exp_1,0.5;exp_2,1\ndestr_exp=None",
       [](TurretType& t) {
         // Entries are split on ";" and each one on ",". The later "None" line leaves the two
         // earlier entries in place.
         EXPECT_EQ(Entries(t.destr_exp),
                   (std::vector<std::pair<std::string, float>>{{"exp_1", 0.5f}, {"exp_2", 1.0f}}));
       }},
      {"light_coord=5,5,5\nlight_type=point\nlight_type=spot\nlight_coord=1,2,3\n"
       "light_color=255,128,0\nlight_dist_atten=40,0.5\nlight_dis_shadow=257\n"
       "light_type=none\nlight_type=\nlight_coord=7,8,9",
       [](TurretType& t) {
         // light_type starts a new light. The 5,5,5 before any light leaves no trace, so the first
         // light keeps 0,0,0. The "none" and empty types add no light, so 7,8,9 lands on the spot
         // light.
         std::vector<TurretLight> lights = Items(t.light_type);
         ASSERT_EQ(lights.size(), 2u);
         EXPECT_EQ(lights[0].light_type, "point");
         EXPECT_EQ(lights[0].light_coord, (Vec3{0, 0, 0}));
         EXPECT_EQ(lights[1].light_type, "spot");
         EXPECT_EQ(lights[1].light_coord, (Vec3{7, 8, 9}));
         // The colour packs 255 + 128·256 + 0·65536 = 33023, and the shadow value 257 keeps its
         // low 8 bits, 1.
         EXPECT_EQ(lights[1].light_color, 33023);
         EXPECT_EQ(lights[1].light_dist_atten, (std::array<float, 2>{40, 0.5f}));
         EXPECT_EQ(lights[1].light_dis_shadow, 1);
       }},
      {"light_type=NONE", [](TurretType& t) { EXPECT_EQ(Items(t.light_type).size(), 1u); }},
      {"fire_pos=0,2.5,0,0.1\ngun_coord=1,2\ntitle=bar frame.png\nrespawn_delay=600",
       [](TurretType& t) {
         // gun_coord with two values leaves z at 0. title keeps its blank.
         EXPECT_EQ(t.fire_pos, (std::array<float, 4>{0, 2.5f, 0, 0.1f}));
         EXPECT_EQ(t.gun_coord, (Vec3{1, 2, 0}));
         EXPECT_EQ(t.title, "bar frame.png");
         EXPECT_EQ(t.respawn_delay, 600);
       }},
  };
  for (const KeyCase<TurretType>& c : cases) {
    // Labels any failure with the key lines of the case.
    SCOPED_TRACE(c.lines);
    c.check(LoadBlock(c.lines));
  }
}

TEST_F(TurretTypesTest, BlocksContinueByNameAndEndAtTheEndOfTheFile) {
  // "maxlife=5" comes before any block and is dropped, so maxlife reads 100. "end_turret_type=x"
  // is not an end line, so ammo goes into gun_1. The second gun_1 block adds e2 and scale to the
  // same type, and it counts even though the file ends without an end line.
  Load(kTypesFile,
       "maxlife=5\n"
       "turret_type=gun_1\n"
       "maxlife=100\n"
       "destr_emit=e1\n"
       "end_turret_type=x\n"  // an end line is the whole line
       "ammo=shell\n"
       "end_turret_type\n"
       "turret_type=gun_1\n"
       "destr_emit=e2\n"
       "scale=2\n",
       LoadTurretTypes);
  TurretType& type = Get(turret_types.TurretTypes, "gun_1");
  EXPECT_EQ(turret_types.TurretTypes.Size(), 1);
  EXPECT_EQ(type.maxlife, 100);
  EXPECT_EQ(type.ammo, "shell");
  EXPECT_EQ(type.scale, 2.0f);
  EXPECT_EQ(Items(type.destr_emit), (Texts{"e1", "e2"}));
}

TEST_F(TurretTypesTest, AnimationObjectsFillOnlyTheirOwnPartMove) {
  // "object=lost" and "condition=ignored" come before any object inside a type and are dropped,
  // and so is the move between the objects. Keys match in any case and without the tab. A move
  // keeps at most four values, padding with 0, so shake's fifth value is lost. The second
  // "type=spin" reopens the same type, and "base" is kept although the file ends inside it.
  Load(kAnimationsFile,
       "object=lost\n"
       "TYPE=spin\n"
       "condition=ignored\n"
       "object=top\n"
       "\tcondition=attack\n"
       "MOVE=rotate,0,2.5,0\n"
       "move_sound=whirr\n"
       "end_object\n"
       "move=ignored,1,1,1,1\n"
       "object=gun\n"
       "move=shake,1,2,3,4,5\n"
       "end_object\n"
       "end_type\n"
       "type=spin\n"
       "object=base\n"  // the file ends inside both blocks
       "condition=idle\n",
       LoadTurretAnimations);
  std::vector<TurretPartMove> parts = Items(Get(turret_animations.TurretAnimations, "spin").parts);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].object, "top");
  EXPECT_EQ(parts[0].condition, "attack");
  EXPECT_EQ(parts[0].move, "rotate");
  EXPECT_EQ(parts[0].move_values, (std::array<float, 4>{0, 2.5f, 0, 0}));
  EXPECT_EQ(parts[0].move_sound, "whirr");
  EXPECT_EQ(parts[1].object, "gun");
  EXPECT_EQ(parts[1].condition, "");
  EXPECT_EQ(parts[1].move_values, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(parts[2].object, "base");
  EXPECT_EQ(parts[2].condition, "idle");
  // Both type blocks name spin, so there is one animation with three parts.
  EXPECT_EQ(turret_animations.TurretAnimations.Size(), 1);
}

}  // namespace
