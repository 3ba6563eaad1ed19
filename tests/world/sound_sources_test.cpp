// Positional sound sources: their own copies of the sound, the update cadence, volume and pan by
// the hero's place and heading, the conditions of sources bound to objects, and one-shot sources.
#include "world/sound_sources.h"

#include <map>

#include "model/engine_config.h"
#include "world/moving_objects.h"
#include "world/switching.h"
#include "world_fixture.h"

namespace {

// Voice finds the playing voice whose handle matches the sound number behind the source's copy
// key. It returns a pointer to a function-static copy, so every call overwrites what an earlier
// pointer shows.
class SoundSourcesTest : public WorldTest {
 protected:
  // The looping voice of the source's own sound, by sound number; none when silent.
  static const SoundVoice* Voice(int64_t index) {
    static SoundVoice found;
    const int64_t number = SoundOf(SoundSourceAt(index)->sound);
    for (const SoundVoice& v : sounds_playing())
      if (v.handle == number) return &(found = v);
    return nullptr;
  }
};

// Ten "door" sources plus one "door1" show why the copy key carries " #n". Plain concatenation
// would make "door1" + "1" and "door" + "11" both "door11", but the test expects no such cache
// entry and distinct sound numbers. With these arguments a source gets volume 80 and hearing
// distance 400.
TEST_F(SoundSourcesTest, EachSourceOwnsACopyUnderAKeyNoOtherNameCanTake) {
  Sound("door");
  Sound("door1");
  AddSoundSource("door1", 0, 0, 0, "", 1, -1, "");
  for (int i = 0; i < 10; ++i) AddSoundSource("door", 0, 0, 0, "", 1, -1, "");
  auto sources = Items(sound_sources.SoundSources);
  ASSERT_EQ(sources.size(), 11u);
  EXPECT_EQ(sources[0].sound, "door1 #1");
  EXPECT_EQ(sources[10].sound, "door #11");
  EXPECT_NE(SoundOf(sources[0].sound), SoundOf(sources[10].sound));
  EXPECT_EQ(resource_cache.LoadedSounds.Find("door11"), nullptr);
  EXPECT_EQ(sources[1].volume, 80.0f);
  EXPECT_EQ(sources[1].hear_dist, 400.0f);
}

// With snd_update_max_cnt at 4, updates come at frames 1, 6 and 11. Frame 1 finds the hero exactly
// at the hearing distance of 100, so nothing starts. He moves into range at frame 2, but the
// source only starts at frame 6.
TEST_F(SoundSourcesTest, UpdatesComeInTheFirstFrameAndThenEveryCountPlusOneFrames) {
  engine_config.snd_update_max_cnt = 4;
  Sound("hum");
  Hero(0, 0, 0);
  AddSoundSource("hum", 10, 0, 0, "", 1, 10, "");  // 100 units away, heard within 100
  std::vector<int64_t> started;
  for (int64_t frame = 1; frame <= 12; ++frame) {
    if (frame == 2) PlaceHero(95, 0, 0);
    Frames(1);
    if (SoundSourceAt(0)->playing == 1 && started.empty()) started.push_back(frame);
  }
  EXPECT_EQ(started, (std::vector<int64_t>{6})) << "frame 1 found it out of range";
}

// The hum is 10 units away with a hearing distance of 40, so its closeness is 0.75 and its voice
// volume 0.75 × 40 = 30. The source volume of 40 matches the sound's 80 at a sound setting of 50.
TEST_F(SoundSourcesTest, VolumeFallsWithDistanceAndPanFollowsTheSide) {
  settings.sound_volume = 50;
  Sound("hum", 80, 4);  // heard within 40 world units
  Actor& hero = Hero(0, 0, 0);
  hero.rot_y = 0;                                 // looking toward -z
  AddSoundSource("hum", 1, 0, 0, "", 1, -1, "");  // 10 to the right
  Frames(1);
  ASSERT_NE(Voice(0), nullptr);
  EXPECT_EQ(Voice(0)->volume, 30) << "75 % of closeness times 40";
  EXPECT_EQ(Voice(0)->pan, 65);
  EXPECT_EQ(SoundSourceAt(0)->volume, 40.0f);
  // current_volume lags one update behind the voice: it is 0 after the update that starts it and
  // 30 after the next.
  EXPECT_EQ(SoundSourceAt(0)->current_volume, 0.0f) << "set at the update after it starts";
  Frames(1);
  EXPECT_FLOAT_EQ(SoundSourceAt(0)->current_volume, 30.0f);

  // Far ahead or behind the pan is 0; far to one side it comes close to 65.
  SoundSourceAt(0)->hear_dist = 400;
  // Widening the hearing distance to 400 lets the cases at 300 units play, while the case at x 400
  // sits exactly on the limit.
  struct Case {
    float x, z;
    int pan;
    bool playing;
  } cases[] = {{0, -300, 0, true}, {0, 300, 0, true}, {-300, 0, -65, true}, {400, 0, 0, false}};
  // The cases run on the same source one frame apart. With the hero looking toward -z, z -300 is
  // straight ahead and z 300 behind, both with pan 0, and x -300 is to his left with pan -65.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
    SoundSourceAt(0)->position = {c.x, 0, c.z};
    Frames(1);
    EXPECT_EQ(SoundSourceAt(0)->playing, c.playing ? 1 : 0);
    if (!c.playing) {
      EXPECT_EQ(Voice(0), nullptr) << "exactly at the hearing distance it stops";
      continue;
    }
    ASSERT_NE(Voice(0), nullptr);
    EXPECT_EQ(Voice(0)->pan, c.pan);
  }
}

// Voice 0 sounds only while the position programs run, and voice 1 only while the object is on and
// alive. Switching on starts the "up" movement through turn_on_act, so both voices start in the
// same frame.
TEST_F(SoundSourcesTest, SourcesOfObjectsSoundWhileTheObjectIsOnOrMoving) {
  Sound("hum");
  Sound("whirr");
  Hero(0, 0, 0);
  Act("a").work_sound = "hum";
  Act("a").move_sound = "whirr";
  Act("a").turn_on_act = "move,up";
  Movement("up", "move_fix", {0, 2, 0}, 1.0f);
  ActiveType("machine", "a");
  const int64_t e = Place("machine,1,0,0,0,0,0,1,1,1,0,m");
  // 0: the moving sound, 1: the working sound.
  Frames(1);
  EXPECT_EQ(Voice(0), nullptr);
  EXPECT_EQ(Voice(1), nullptr);
  SetActiveObjectState("m", 1, 0);
  Frames(1);
  EXPECT_NE(Voice(0), nullptr) << "the position programs run";
  EXPECT_NE(Voice(1), nullptr) << "the object is on";
  while (Moving(e).active == 1) Frames(1);
  // The extra frame after the movement stops lets the source update see it stopped before the
  // moving voice is checked.
  Frames(1);
  EXPECT_EQ(Voice(0), nullptr);
  EXPECT_NE(Voice(1), nullptr);
  SetActiveObjectState("m", 0, 0);
  Frames(1);
  EXPECT_EQ(Voice(1), nullptr);
  SetActiveObjectState("m", 1, 0);
  Frames(1);
  EXPECT_NE(Voice(1), nullptr) << "it starts again at the next update";
  Object("m").life = 0;
  Frames(1);
  EXPECT_EQ(Voice(1), nullptr);
}

// The bell source is bound to object "b" under the "act_object_state" condition. Three frames in
// range with b off play nothing, switching b on plays it once and sets played, and five more
// frames do not play it again.
TEST_F(SoundSourcesTest, AOneShotSoundsOnceWhenInRangeAndAllowed) {
  Sound("bell");
  Hero(0, 0, 0);
  Act("a");
  ActiveType("bell_type", "a");
  Place("bell_type,1,0,0,0,0,0,1,1,1,0,b");
  AddSoundSource("bell", 1, 0, 0, "act_object_state", 0, -1, "b");
  const std::string key = SoundSourceAt(0)->sound;
  Frames(3);
  EXPECT_EQ(TimesPlaying(key), 0) << "in range, but its object is off";
  Object("b").state = 1;
  Frames(1);
  EXPECT_EQ(TimesPlaying(key), 1);
  EXPECT_EQ(SoundSourceAt(0)->played, 1);
  Frames(5);
  EXPECT_EQ(TimesPlaying(key), 1);
}

// With no hero placed, no source update runs, so playing stays 0.
TEST_F(SoundSourcesTest, WithoutAHeroNothingIsUpdatedAndTheTeardownFreesTheCopies) {
  Sound("hum");
  AddSoundSource("hum", 0, 0, 0, "", 1, -1, "");
  Frames(3);
  EXPECT_EQ(SoundSourceAt(0)->playing, 0);
  // The key and number are read before ClearSoundSources because the source is gone afterwards.
  // The teardown must free both the sound copy and its cache entry.
  const std::string key = SoundSourceAt(0)->sound;
  const int64_t number = SoundOf(key);
  ClearSoundSources();
  EXPECT_FALSE(sound_exists(number));
  EXPECT_EQ(resource_cache.LoadedSounds.Find(key), nullptr);
  EXPECT_EQ(SoundSourceAt(0), nullptr);
}

}  // namespace
