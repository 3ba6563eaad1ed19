// The activation key at an enhancement station, which opens the screen and holds the hero at the
// station's point, and a follow-up that starts a camera clip (or none, when the clip is missing).
#include "game/activation_screens.h"

#include "activation_fixture.h"
#include "core/number_pools.h"
#include "model/clip_playback.h"
#include "model/defs/camera_clips.h"
#include "model/enhancement_screen.h"
#include "model/player_control.h"

namespace {

// Tests the activation commands that open screens or start clips. The station command sets the
// enhancement screen opening with a countdown of 100 and records the station's entity and name. It
// also switches the station and its linked lamp on and anchors the hero at the station's point,
// scaled by 10 from file units, so 2,1,3 becomes 20,10,30. A start_clip follow-up naming an
// unknown clip leaves playback off. With a known clip it plays it, puts the clip camera on its
// first path point and counts one start.
class ActivationScreensTest : public ActivationTest {};

TEST_F(ActivationScreensTest, TheEnhancementStationOpensTheScreen) {
  Act("station_act").turn_on_act = "activate_enchant_menu";
  Act("lamp_act").turn_on_act = "change_texture";
  ActiveObject& station = Put("station", "station_act", 2, 0, 3);
  Put("lamp", "lamp_act", 4, 0, 4);
  station.point = {2, 1, 3};
  station.state_links.Append() = "lamp";
  Use("station");
  const EnhancementScreenState& fx = enhancement_screen;
  EXPECT_EQ(fx.enchant_menu_state, kEnchantOpening);
  EXPECT_EQ(fx.enchant_open_countdown, 100);
  EXPECT_EQ(fx.enchant_station_entity, station.entity);
  EXPECT_EQ(fx.enchant_station_name, "station");
  EXPECT_EQ(station.state, 1);
  EXPECT_EQ(Object("lamp").state, 1);
  const HeroMotionState& m = hero_motion;
  EXPECT_EQ(m.hero_anchor_x, 20.0f);
  EXPECT_EQ(m.hero_anchor_y, 10.0f);
  EXPECT_EQ(m.hero_anchor_z, 30.0f);
}

TEST_F(ActivationScreensTest, StartClipFlysTheNamedClipAndAMissingOneNothing) {
  // The clip's first path point, where the camera is expected after the start.
  ClipPathPoint& p = camera_clips.CameraClips.FindOrAdd("tour").path_points.Append();
  p.cam_position = {5, 6, 7};
  p.stay_on_point = 4;
  Act("bell_act").turn_on_act = "hide";
  // The hide command is needed for the use to act; the follow-up names a clip that was never
  // added.
  Act("bell_act").activate_act = "start_clip,nothing";
  Put("bell", "bell_act", 0, 0, 0);
  Use("bell");
  EXPECT_EQ(clip_playback.clip_playing, 0);

  // Only the follow-up changes; the second use plays the known clip.
  Act("bell_act").activate_act = "start_clip,tour";
  Use("bell");
  EXPECT_EQ(clip_playback.clip_playing, 1);
  EXPECT_EQ(clip_playback.start_clip, "tour");
  const int64_t camera = number_pools.clip_camera_number;
  EXPECT_EQ(CameraX(camera), 5.0f);
  EXPECT_EQ(CameraY(camera), 6.0f);
  EXPECT_EQ(CameraZ(camera), 7.0f);
  EXPECT_EQ(clip_playback.clips_started, 1);
}

}  // namespace
