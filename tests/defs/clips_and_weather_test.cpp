/*
 * Writes camera clip and weather definition files, loads them, and checks the parsed records and
 * the logged errors. Clip path points are flattened into PointView rows so that a whole clip
 * compares in one assertion. The clip-rate test runs each case in its own directory and counts the
 * errors in the log it writes there.
 */
#include "core/vec3.h"
#include "defs/camera_clips.h"
#include "defs/weather_types.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

// A flat copy of one ClipPathPoint whose defaulted equality lets whole point lists be compared;
// speeds packs three scalars into a Vec3 to reuse its equality.
struct PointView {
  Vec3 position, angles, look_at;
  Vec3 speeds;  // move_speed, move_boost, shadow_spd
  int64_t stay;
  bool operator==(const PointView&) const = default;
};

// FindOrAdd adds an empty clip for an unknown name, so calling this with a new name would raise
// CameraClips.Size().
std::vector<PointView> Points(const std::string& clip) {
  std::vector<PointView> out;
  List<ClipPathPoint>& points = camera_clips.CameraClips.FindOrAdd(clip).path_points;
  // Reset and then Next until null walks the points in their stored order.
  for (points.Reset(); ClipPathPoint* p = points.Next();)
    out.push_back({p->cam_position,
                   p->cam_angles,
                   p->cam_look_at,
                   {p->move_speed, p->move_boost, p->shadow_spd},
                   p->stay_on_point});
  return out;
}

TEST_F(DefinitionsTest, ClipsCollectPathPointsInFileOrderWithScaledPositions) {
  WriteFile("data/clip_types.dat",
            "frame_spr_height_rate = 7.5\n"
            "CLIP=ignored\n"
            "clip=intro\n"
            "Receive_Damage=Yes\n"
            "sound=wind\n"
            "add_path_point\n"
            "cam_position=1,2,3\n"
            "cam_angles=1,2,3\n"
            "cam_look_at=0.5,0,-1\n"
            "move_speed=2\n"
            "move_boost=0.5\n"
            "shadow_spd=-4\n"
            "stay_on_point=30.9\n"
            "end_clip\n"  // not the end of a point block
            "END_PATH_POINT=with a value\n"
            "add_path_point\n"
            "move_speed=1\n"
            "end_path_point\n"
            "end_clip\n"
            "clip=intro\n"
            "receive_damage=no\n"
            "add_path_point\n"
            "stay_on_point=5\n");  // both blocks open at the end of the file
  LoadCameraClips();
  EXPECT_FLOAT_EQ(camera_clips.frame_spr_height_rate, 7.5f);
  const CameraClip& intro = camera_clips.CameraClips.Read("intro");
  EXPECT_EQ(intro.receive_damage, 0);
  EXPECT_EQ(intro.sound, "wind");
  // Position and look-at are multiplied by 10 (0.5,0,-1 becomes 5,0,-10) while angles stay as
  // read, and stay 30.9 becomes 30. The third point comes from the reopened intro block.
  EXPECT_EQ(Points("intro"), (std::vector<PointView>{
                                 {{10, 20, 30}, {1, 2, 3}, {5, 0, -10}, {2, 0.5f, -4}, 30},
                                 {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0},
                                 {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 5},
                             }));
  // Only intro exists; the CLIP=ignored line adds no clip.
  EXPECT_EQ(camera_clips.CameraClips.Size(), 1);
  // Both blocks still open at the end are reported with the last line, the inner point block
  // first.
  EXPECT_EQ(ErrorLines(),
            (Texts{"! The file ends inside a block : end_path_point never comes, the block keeps "
                   "what it read ! (data\\clip_types.dat line 23) ",
                   "! The file ends inside a block : end_clip never comes, the block keeps what it "
                   "read ! (data\\clip_types.dat line 23) "}));
}

TEST_F(DefinitionsTest, ClipRateMissingOrNotAboveZeroIsReportedOnceAndReplaced) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    size_t errors;     // the missing file adds its own warning
  } cases[] = {
      {"no file", nullptr, 2},
      {"no rate", "clip=a\nend_clip\n", 1},
      {"zero", "frame_spr_height_rate=0\n", 1},
      {"negative", "frame_spr_height_rate=-3\n", 1},
      {"not a number", "frame_spr_height_rate=NaN\n", 1},
      {"infinite", "frame_spr_height_rate=+Infinity\n", 1},
  };
  for (const Case& c : cases) {
    // A fresh directory, working directory and game state per case keep one case's file and log
    // from reaching the next.
    TempDir dir;
    ScopedCwd cwd(dir.path());
    ResetGameState();
    if (c.text) dir.Write("data/clip_types.dat", c.text);
    LoadCameraClips();
    EXPECT_FLOAT_EQ(camera_clips.frame_spr_height_rate, kFallbackFrameSprHeightRate) << c.name;
    std::string log = dir.Read("kestrov.log");
    size_t errors = 0;
    // Each "! !" found in the log counts as one error; the search restarts one character past the
    // last match.
    for (size_t at = log.find("! !"); at != std::string::npos; at = log.find("! !", at + 1))
      ++errors;
    EXPECT_EQ(errors, c.errors) << c.name;
  }
}

TEST_F(DefinitionsTest, WeatherBlocksReadTimesSoundsAndWholeEmitterValues) {
  WriteFile("data/weather.dat",
            "weather = rain\n"
            "Ambient_Sound=rain_loop\n"
            "light_dicrease=40,40,60\n"
            "emitter=rain_drops,0,50,0\n"
            "emitter=mist,1,2,3,fog,4,5,6\n"
            "time=300,900\n"
            "rnd_sound=120:thunder_a,thunder_b\n"
            "rnd_sound=90:thunder_c\n"
            "END_WEATHER=1\n"
            "emitter=outside\n"
            "weather=rain\n"  // continues the record
            "emitter=puddles,0,0,0\n"
            "end_weather\n"
            "weather=calm\n"
            "rnd_sound=45\n");  // no ":" and open at the end of the file
  LoadWeatherTypes();
  WeatherType& rain = weather_types.WeatherTypes.FindOrAdd("rain");
  EXPECT_EQ(rain.ambient_sound, "rain_loop");
  // The three channels pack as 40 + 40*256 + 60*65536 = 3972440.
  EXPECT_EQ(rain.light_dicrease, 40 + 40 * 256 + 60 * 65536);
  // Emitter values are kept whole, commas and all. The emitter line between blocks is not taken,
  // and the second rain block adds to the same record.
  EXPECT_EQ(Items(rain.emitters),
            (Texts{"rain_drops,0,50,0", "mist,1,2,3,fog,4,5,6", "puddles,0,0,0"}));
  EXPECT_EQ(rain.time_min, 300);
  EXPECT_EQ(rain.time_max, 900);
  // The interval is taken from the latest rnd_sound line, while the sound names pile up across
  // lines.
  EXPECT_EQ(rain.rnd_sound_interval, 90);
  EXPECT_EQ(Items(rain.rnd_sounds), (Texts{"thunder_a", "thunder_b", "thunder_c"}));
  WeatherType& calm = weather_types.WeatherTypes.FindOrAdd("calm");
  EXPECT_EQ(calm.rnd_sound_interval, 45);
  // Without a ":", 45 is read as the interval and one empty sound name is added.
  EXPECT_EQ(Items(calm.rnd_sounds), (Texts{""}));
  EXPECT_EQ(weather_types.WeatherTypes.Size(), 2);
}

}  // namespace
