// Sounds by name at the user's volumes; positional sounds fade with the distance to the hero and
// pan by where they lie from the hero's heading. Checked against the headless voices.
#include "services/sound_playback.h"

#include <algorithm>
#include <optional>

#include "model/data_model.h"
#include "model/defs/sound_light_defs.h"
#include "model/settings.h"
#include "platform/media/sounds.h"
#include "services/resource_cache.h"
#include "services_fixture.h"

namespace {

class SoundPlaybackTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    CopyFixture("media/fixtures/tone.wav", "resources/sounds/tone.wav");
  }
  // Configures and loads the name; returns its sound number.
  int64_t Load(const std::string& name, int64_t volume, float hear_dist) {
    sound_light_defs.SoundDefs.FindOrAdd(name) = {"tone.wav", volume, hear_dist};
    return FetchSound(name, 0);
  }
  // The one voice playing, if any; stops everything for the next case.
  static std::optional<SoundVoice> TakeVoice() {
    std::vector<SoundVoice> playing = sounds_playing();
    sound_stop_all();
    if (playing.size() != 1) return std::nullopt;
    return playing.front();
  }
};

TEST_F(SoundPlaybackTest, PositionalSoundsFadeWithDistanceAndPanByTheHeroHeading) {
  // Hearing distance 10 file units: heard within 100 world units.
  settings.sound_volume = 50;
  struct Case {
    const char* what;
    float hear_dist;
    float hero_rot_y;
    float x, y, z;
    bool played;
    int volume, pan;
  } cases[] = {
      {"at the hero", 10, 0, 0, 0, 0, true, 40, 0},
      {"close, to the left", 10, 0, -0.5f, 0, 0, true, 40, -70},
      {"close, ahead", 10, 0, 0, 0, -0.5f, true, 40, 0},
      {"half way, to the left", 10, 0, -50, 0, 0, true, 20, -70},
      {"half way, to the right", 10, 0, 50, 0, 0, true, 20, 70},
      {"ahead", 10, 0, 0, 0, -50, true, 20, 1},
      {"above, three quarters", 10, 0, 0, 25, 0, true, 30, 1},
      {"turned hero, left is +z", 10, 90, 0, 0, 50, true, 20, -70},
      {"at the hearing radius", 10, 0, 100, 0, 0, false, 0, 0},
      {"beyond it", 10, 0, 0, 0, 101, false, 0, 0},
      {"almost at the radius: volume 1", 10, 0, 97.5f, 0, 0, false, 0, 0},
      {"no hearing distance: everywhere, centred", 0, 0, 5000, 0, 0, true, 40, 0},
  };
  for (const Case& c : cases) {
    int64_t sound = Load("shot", 80, c.hear_dist);
    PlaceHero(0, 0, 0, c.hero_rot_y);
    PlayNamedSound3D("shot", c.x, c.y, c.z, 0);
    std::optional<SoundVoice> voice = TakeVoice();
    ASSERT_EQ(voice.has_value(), c.played) << c.what;
    if (!voice) continue;
    EXPECT_EQ(voice->sound, sound) << c.what;
    EXPECT_GE(voice->handle, kSoundCopyHandleBase) << c.what;  // a duplicate copy
    EXPECT_FALSE(voice->loop) << c.what;
    EXPECT_EQ(voice->volume, c.volume) << c.what;
    EXPECT_EQ(voice->pan, c.pan) << c.what;
  }
}

TEST_F(SoundPlaybackTest, PlayingWhileWalkingTheActorsLeavesTheWalkAlone) {
  Load("step", 80, 10);
  for (const char* name : {"guard", "scout", "turret keeper"}) actors.Actors.FindOrAdd(name);
  std::vector<std::string> visited;
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); Actor* actor = all.Next();) {
    visited.push_back(all.CurrentKey());
    PlayNamedSound3D("step", actor->x, actor->y, actor->z, 0);
  }
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(visited, (std::vector<std::string>{"Search droid", "guard", "scout", "turret keeper"}));
  EXPECT_EQ(sounds_playing().size(), 4u);
}

TEST_F(SoundPlaybackTest, TheSingleFormPlaysAndPansTheSoundItself) {
  settings.sound_volume = 100;
  int64_t sound = Load("hum", 60, 10);
  PlaceHero(10, 0, 10, 0);
  PlayNamedSound3DSingle("hum", 10, 0, 110, kSoundLoop);  // at the hearing radius
  EXPECT_FALSE(TakeVoice().has_value());
  PlayNamedSound3DSingle("hum", 60, 0, 10, kSoundLoop);
  std::optional<SoundVoice> voice = TakeVoice();
  ASSERT_TRUE(voice.has_value());
  EXPECT_EQ(voice->handle, sound);
  EXPECT_TRUE(voice->loop);
  EXPECT_EQ(voice->volume, 30);
  EXPECT_EQ(sound_state().sounds.at(sound).pan, 70);
}

TEST_F(SoundPlaybackTest, FlatSoundsAndMusicFollowTheirOwnVolume) {
  struct Case {
    int64_t volume, sound_volume, music_volume;
    int64_t reported;
    int sound_played, music_played;  // the volume, 0 when not started
  } cases[] = {
      // clang-format off
      {80, 50, 25, 40, 40, 20},
      {45, 70, 70, 32, 32, 32},  // 31.5 rounds to the even 32
      {15, 70, 70, 10, 10, 10},  // 10.5 rounds to the even 10
      {80, 0, 70, 0, 0, 56},     // no sound effects, music still plays
      {2, 50, 50, 1, 0, 0},      // exactly 1 is not started
      // clang-format on
  };
  for (const Case& c : cases) {
    settings.sound_volume = c.sound_volume;
    settings.music_volume = c.music_volume;
    Load("theme", c.volume, 0);
    PlayNamedSound("theme", 0);
    std::optional<SoundVoice> flat = TakeVoice();
    EXPECT_EQ(flat ? flat->volume : 0, c.sound_played) << c.volume << " " << c.sound_volume;
    EXPECT_EQ(GetNamedSoundVolume("theme"), c.reported) << c.volume;
    PlayNamedMusic("theme", kSoundLoop);
    std::optional<SoundVoice> music = TakeVoice();
    EXPECT_EQ(music ? music->volume : 0, c.music_played) << c.volume << " " << c.music_volume;
  }

  // The music volume follows the options menu; a name never loaded changes nothing.
  int64_t theme = Load("theme", 80, 0);
  settings.music_volume = 40;
  PlayNamedMusic("theme", kSoundLoop);
  settings.music_volume = 10;
  ApplyMusicVolume("theme");
  ApplyMusicVolume("never");
  StopNamedSound("never");
  PlayNamedMusic("never", kSoundLoop);
  EXPECT_EQ(GetNamedSoundVolume("never"), 0);
  std::vector<SoundVoice> playing = sounds_playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing.front().handle, theme);
  EXPECT_EQ(playing.front().volume, 8);
  StopNamedSound("theme");
  EXPECT_TRUE(sounds_playing().empty());
}

}  // namespace
