/*
 * Checks the loaders for sound definitions and light types against small files. Sound lines lose
 * all blanks and tabs and have their keys lower-cased, while light keys match only in the case
 * written. In both, naming a record again continues it instead of replacing it. The light tests
 * also map each kind's comma fields to record fields, show numbers cut to integers or bytes, and
 * check which problems are logged with file and line.
 */
#include "defs/sound_light_defs.h"

#include "core/vec3.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

// The file ends with an unclosed block and no final newline. file=outside.wav stands outside any
// block and changes nothing. The two substance_hit lines add to one list, and a name with nothing
// after the colon yields a single empty sound.
TEST_F(DefinitionsTest, SoundFileRemovesBlanksLowerCasesKeysAndContinuesNames) {
  WriteFile("data/snd_cfg.dat",
            "; sounds\n"
            "SOUND = door open\n"  // blanks removed, key lower-cased: opens "dooropen"
            "\tFile = door open.wav\n"
            "volume=80.9\n"
            ";end_sound\n"  // a comment never ends the block
            "hear_dist=12.5\n"
            "end_sound=anything\n"
            "file=outside.wav\n"
            "substance_hit=metal:hit_a,hit_b\n"
            "substance_hit=metal:hit_c\n"
            "collide_sound_type=crate:\n"
            "sound=dooropen\n"
            "volume=60\n"
            "end_sound\n"
            "sound=open_at_end\n"
            "file=last.wav");
  LoadSoundDefs();
  // The file value shows that the tab and the blanks inside the value are gone too. The second
  // dooropen block replaces the first block's 80.9 volume but keeps its hear_dist.
  const SoundDef& door = sound_light_defs.SoundDefs.Read("dooropen");
  EXPECT_EQ(door.file, "dooropen.wav");
  EXPECT_EQ(door.volume, 60);  // the second block continues the record
  EXPECT_FLOAT_EQ(door.hear_dist, 12.5f);
  EXPECT_EQ(sound_light_defs.SoundDefs.Read("open_at_end").file, "last.wav");
  EXPECT_EQ(sound_light_defs.SoundDefs.Size(), 2);
  EXPECT_EQ(Items(sound_light_defs.SubstanceHitSounds.FindOrAdd("metal").sounds),
            (Texts{"hit_a", "hit_b", "hit_c"}));
  EXPECT_EQ(Items(sound_light_defs.CollideSoundTypes.FindOrAdd("crate").sounds), (Texts{""}));
}

// Range and lower-case dinlighttype match nothing, yet blanks around '=' are still dropped, so
// time_before_fade reads 10. color cuts 128.9 to 128 while fade_color keeps fractions, and the
// reopened blast changes only life_time, from 40 to 50.
TEST_F(DefinitionsTest, LightFileKeysAreCaseSensitiveWithFieldOrdersOfEachKind) {
  WriteFile("data/light_types.dat",
            "temp_light=blast\n"
            "life_time=40\n"
            "time_before_fade = 10\n"
            "color=255,128.9,0\n"
            "fade_color=2.5,1.5,0.5\n"
            "Range=99\n"  // case-sensitive: unknown
            "range=30.5\n"
            "attenuation=0.5\n"
            "END_TEMP_LIGHT\n"
            "DinLightType=lamp,200,180,150,25.5,0,0,0.75,1\n"
            "dinlighttype=ignored,1,1,1,1,1,1,1,1\n"
            "DinLightType=torch,255,120,40,10,12,4,0.5,300\n"
            "DinLightType=short,9\n"
            "spot_light_type=beam,10,20,30,50,0.25,20,40,0,-1,0.5,1\n"
            "temp_light=blast\n"
            "life_time=50");
  LoadLightTypes();
  const TempLightType& blast = sound_light_defs.TempLightTypes.Read("blast");
  EXPECT_EQ(blast.life_time, 50);
  EXPECT_EQ(blast.time_before_fade, 10);
  EXPECT_EQ(blast.color, (Vec3{255, 128, 0}));
  EXPECT_EQ(blast.fade_color, (Vec3{2.5f, 1.5f, 0.5f}));
  EXPECT_FLOAT_EQ(blast.range, 30.5f);
  EXPECT_FLOAT_EQ(blast.attenuation, 0.5f);

  // DinLightType fields run name, red, green, blue, range, flicker period, flicker divisor,
  // attenuation, shadows_off. A short line leaves the rest at zero, and shadows_off keeps 300 as
  // 300 mod 256 = 44.
  struct DinCase {
    const char* name;
    int64_t red, green, blue, period, divisor;
    float range, attenuation;
    int8_t shadows_off;
  } dins[] = {
      {"lamp", 200, 180, 150, 0, 0, 25.5f, 0.75f, 1},
      {"torch", 255, 120, 40, 12, 4, 10.0f, 0.5f, 44},  // 300 kept as a byte
      {"short", 9, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const DinCase& c : dins) {
    const DinLightType& l = sound_light_defs.DinLightTypes.Read(c.name);
    EXPECT_EQ((std::array<int64_t, 5>{l.red, l.green, l.blue, l.flicker_period, l.flicker_divisor}),
              (std::array<int64_t, 5>{c.red, c.green, c.blue, c.period, c.divisor}))
        << c.name;
    EXPECT_FLOAT_EQ(l.range, c.range) << c.name;
    EXPECT_FLOAT_EQ(l.attenuation, c.attenuation) << c.name;
    EXPECT_EQ(l.shadows_off, c.shadows_off) << c.name;
  }
  EXPECT_EQ(sound_light_defs.DinLightTypes.Find("ignored"), nullptr);

  // spot_light_type fields run name, red, green, blue, range, attenuation, inner angle, outer
  // angle, direction x, y, z, then shadows_off.
  const SpotLightType& beam = sound_light_defs.SpotLightTypes.Read("beam");
  EXPECT_EQ((std::array<int64_t, 3>{beam.red, beam.green, beam.blue}),
            (std::array<int64_t, 3>{10, 20, 30}));
  EXPECT_EQ(
      (std::array<float, 4>{beam.range, beam.attenuation, beam.inner_angle, beam.outer_angle}),
      (std::array<float, 4>{50, 0.25f, 20, 40}));
  EXPECT_EQ(beam.direction, (Vec3{0, -1, 0.5f}));
  EXPECT_EQ(beam.shadows_off, 1);
  EXPECT_EQ(ErrorLines(),
            (Texts{"! The file ends inside a block : end_temp_light never comes, the block keeps "
                   "what it read ! (data\\light_types.dat line 16) ",
                   "! ! Last line has no line end : the file may be cut short ! "
                   "(data\\light_types.dat line 16) "}));
}

// The seventh field is the divisor. With 0 or -2 there, the period of 10 is read as 0, so these
// lights stay steady.
TEST_F(DefinitionsTest, FlickerWithoutAPositiveDivisorGivesASteadyLight) {
  WriteFile("data/light_types.dat",
            "DinLightType=zero,100,100,100,10,30,0,1,0\n"
            "DinLightType=negative,100,100,100,10,30,-2,1,0\n"
            "DinLightType=steady,100,100,100,10,0,0,1,0\n");
  LoadLightTypes();
  EXPECT_EQ(sound_light_defs.DinLightTypes.Read("zero").flicker_period, 0);
  EXPECT_EQ(sound_light_defs.DinLightTypes.Read("negative").flicker_period, 0);
  EXPECT_EQ(sound_light_defs.DinLightTypes.Read("steady").flicker_period, 0);
  // Only the two that asked for a flicker are reported.
  EXPECT_EQ(ErrorLines().size(), 2u);
}

}  // namespace
