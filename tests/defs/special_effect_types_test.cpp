/*
 * Checks the loader of data/spec_types.dat for water planes, billboards, ribbons, lens flares and
 * suns. Each test writes the file through Load and reads one named record back. Keys are
 * lower-cased and tabs dropped, while blanks inside a block stay, and a block closes only on its
 * own end key. Values are split on commas into fixed fields, cut to integers, packed into colour
 * words, or kept whole as text.
 */
#include "defs/special_effect_types.h"

#include "core/vec3.h"
#include "support/game_test.h"

namespace {

class SpecialEffectTypesTest : public GameTest {
 protected:
  // Writes the text as spec_types.dat and loads it, so each test sees only the records it wrote.
  void Load(const std::string& text) {
    WriteFile("data/spec_types.dat", text);
    LoadSpecialEffectTypes();
  }
};

// The blend word alpha becomes 3, rotate is read as a three-float vector, and flag as an integer.
TEST_F(SpecialEffectTypesTest, WaterPlaneReadsEveryKey) {
  Load(
      "water_plane_type = pond\n"
      "subdivide=16,12.9\n"
      "wave_period=3,4\n"
      "wave_speed=1.5\n"
      "wave_high=0.25\n"
      "alpha=alpha\n"
      "rotate=0,45,0\n"
      "flag=1\n"
      "end_water_plane_type\n");
  const WaterPlaneType& pond = special_effect_types.WaterPlaneTypes.Read("pond");
  EXPECT_EQ(pond.subdivide, (std::array<int64_t, 2>{16, 12}));  // a fraction cut off
  EXPECT_EQ(pond.wave_period, (std::array<int64_t, 2>{3, 4}));
  EXPECT_FLOAT_EQ(pond.wave_speed, 1.5f);
  EXPECT_FLOAT_EQ(pond.wave_high, 0.25f);
  EXPECT_EQ(pond.alpha, 3);
  EXPECT_EQ(pond.rotate, (Vec3{0, 45, 0}));
  EXPECT_EQ(pond.flag, 1);
}

// For the billboard, the upper-case ALPHA_MODE key still matches, and its later alpha replaces add
// with 3; for the water plane, the unknown word leaves the earlier 3.
TEST_F(SpecialEffectTypesTest, BlendWordIsComparedExactlyWhileTheKeyIsLowerCased) {
  Load(
      "water_plane_type=pond\nalpha=alpha\nALPHA=Add\nend_water_plane_type\n"
      "sfx_bilbord_type=glow\nalpha_mode=add\nALPHA_MODE=alpha\nend_bilbord_type\n");
  const SpecialEffectTypesState& s = special_effect_types;
  EXPECT_EQ(s.WaterPlaneTypes.Read("pond").alpha, 3) << "\"Add\" leaves the field as it was";
  EXPECT_EQ(s.BillboardTypes.Read("glow").alpha_mode, 3);
}

// The leading tab is stripped but the blank in "a b" survives; the unmatched size line is skipped,
// so the later line alone sets the pair.
TEST_F(SpecialEffectTypesTest, LinesInsideABlockLoseTabsButKeepTheirBlanks) {
  Load(
      "sfx_bilbord_type=glow\n"
      "\tmaterial=a b\n"
      "size = 9,9\n"  // the key is "size ": no row holds it
      "size=12.7,3\n"
      "end_bilbord_type\n");
  const BillboardType& glow = special_effect_types.BillboardTypes.Read("glow");
  EXPECT_EQ(glow.material, "a b");
  EXPECT_EQ(glow.size, (std::array<float, 2>{12, 3}));  // read as integers
}

// Because the wrong end line does not close glow, move lands in it; the upper-case
// END_BILBORD_TYPE closes it, and the ribbon block that follows is read.
TEST_F(SpecialEffectTypesTest, BlockEndsOnlyAtItsOwnEndLineInAnyLetterCase) {
  Load(
      "sfx_bilbord_type=glow\n"
      "end_sfx_bilbord_type\n"  // not this block's end line
      "move=still_in_glow\n"
      "END_BILBORD_TYPE\n"
      "ribbon_type=trail\nchains=2\nend_ribbon_type\n");
  const SpecialEffectTypesState& s = special_effect_types;
  EXPECT_EQ(s.BillboardTypes.Read("glow").move, "still_in_glow");
  EXPECT_EQ(s.RibbonTypes.Read("trail").chains, 2);
}

// sfx splits into a kind word and four floats, while material, din_light and move stay whole as
// text; mat_emissive 0,0,255 gives 255 × 65536 = 16711680.
TEST_F(SpecialEffectTypesTest, BillboardReadsEveryKeyAndSplitsItsEffect) {
  Load(
      "sfx_bilbord_type=glow\n"
      "sfx=alpha,50,200,5,1\n"
      "material=texture,glow.png\n"
      "mat_emissive=0,0,255\n"
      "din_light=lamp,0,1,0\n"
      "move=day_orbit,0,0,100,100\n"
      "work_time=50\n"
      "end_bilbord_type\n");
  const BillboardType& glow = special_effect_types.BillboardTypes.Read("glow");
  EXPECT_EQ(glow.sfx_kind, "alpha");
  EXPECT_EQ((std::array<float, 4>{glow.sfx_p1, glow.sfx_p2, glow.sfx_p3, glow.sfx_p4}),
            (std::array<float, 4>{50, 200, 5, 1}));
  EXPECT_EQ(glow.material, "texture,glow.png");
  EXPECT_EQ(glow.mat_emissive, 16711680);  // blue in the third byte
  EXPECT_EQ(glow.din_light, "lamp,0,1,0");
  EXPECT_EQ(glow.move, "day_orbit,0,0,100,100");
  EXPECT_EQ(glow.work_time, 50);
}

// Each billboard block sets work_time to -1 before reading. So b, without the key, reads -1, and
// c, opened again without work_time, loses the 50 from its first block while taking alpha_mode
// from the unclosed last block.
TEST_F(SpecialEffectTypesTest, BillboardWorkTimeStartsAtMinusOneInEachBlock) {
  Load(
      "sfx_bilbord_type=a\nwork_time=50\nend_bilbord_type\n"
      "sfx_bilbord_type=b\nend_bilbord_type\n"
      "sfx_bilbord_type=c\nwork_time=50\nend_bilbord_type\n"
      "sfx_bilbord_type=c\nalpha_mode=alpha\n");  // named again, open at the end of the file
  const SpecialEffectTypesState& s = special_effect_types;
  EXPECT_EQ(s.BillboardTypes.Read("a").work_time, 50);
  EXPECT_EQ(s.BillboardTypes.Read("b").work_time, -1);
  EXPECT_EQ(s.BillboardTypes.Read("c").work_time, -1);
  EXPECT_EQ(s.BillboardTypes.Read("c").alpha_mode, 3);
}

// Colours pack four bytes with alpha in the top byte: 255,255,255,255 gives 4294967295, all 32
// bits set, and 0,0,0,10 gives 10 × 16777216.
TEST_F(SpecialEffectTypesTest, RibbonPacksItsColoursWithAlpha) {
  Load(
      "ribbon_type=trail\n"
      "material=trail_mat\n"
      "chains=2\n"
      "elements=20\n"
      "length=300\n"
      "color=255,255,255,255\n"
      "fade_color=0,0,0,10\n"
      "width=1.5\n"
      "fadewidth=0.25\n"
      "end_ribbon_type\n");
  const RibbonType& trail = special_effect_types.RibbonTypes.Read("trail");
  EXPECT_EQ(trail.material, "trail_mat");
  EXPECT_EQ((std::array<int64_t, 3>{trail.chains, trail.elements, trail.length}),
            (std::array<int64_t, 3>{2, 20, 300}));
  EXPECT_EQ(trail.color, 4294967295LL);
  EXPECT_EQ(trail.fade_color, 10LL * 16777216);
  EXPECT_FLOAT_EQ(trail.width, 1.5f);
  EXPECT_FLOAT_EQ(trail.fadewidth, 0.25f);
}

// The three materials are stored exactly as written, commas and all, and the two sizes as
// integers.
TEST_F(SpecialEffectTypesTest, LensFlareKeepsItsMaterialsAsWritten) {
  Load(
      "lens_flare_type=flare\n"
      "mat_hallo=halo.png,add,200\n"
      "mat_circle=circle.png,alpha,0\n"
      "mat_burst=burst.png,color,1\n"
      "size_burst=80\n"
      "size_hallo=120\n"
      "end_lens_flare_type\n");
  const LensFlareType& flare = special_effect_types.LensFlareTypes.Read("flare");
  EXPECT_EQ(flare.mat_hallo, "halo.png,add,200");
  EXPECT_EQ(flare.mat_circle, "circle.png,alpha,0");
  EXPECT_EQ(flare.mat_burst, "burst.png,color,1");
  EXPECT_EQ(flare.size_burst, 80);
  EXPECT_EQ(flare.size_hallo, 120);
}

// light splits into a kind word, three integer colour channels, a look_at vector with integer
// parts, and shadows_off; orbit holds five floats.
TEST_F(SpecialEffectTypesTest, SunSplitsItsLightAndReadsTheLookAtAsIntegers) {
  Load(
      "sun_type=sun\n"
      "object=sun_disc\n"
      "angle_add=90.5\n"
      "obj_rotate=0,0,15\n"
      "orbit=0,0,400,300,200\n"
      "lens_flare=flare\n"
      "light=direct,255,240,200,0,0.9,0,1\n"
      "end_sun_type\n");
  const SunType& sun = special_effect_types.SunTypes.Read("sun");
  EXPECT_EQ(sun.object, "sun_disc");
  EXPECT_FLOAT_EQ(sun.angle_add, 90.5f);
  EXPECT_EQ(sun.obj_rotate, (Vec3{0, 0, 15}));
  EXPECT_EQ(sun.orbit, (std::array<float, 5>{0, 0, 400, 300, 200}));
  EXPECT_EQ(sun.lens_flare, "flare");
  EXPECT_EQ(sun.light_kind, "direct");
  EXPECT_EQ(sun.light_color, (std::array<int64_t, 3>{255, 240, 200}));
  EXPECT_EQ(sun.look_at, (Vec3{0, 0, 0}));  // 0.9 read as an integer
  EXPECT_EQ(sun.shadows_off, 1);
}

}  // namespace
