// Camera flights: the clip camera flies from point to point with its speed and boost, turns the
// short way to each point's angles, holds, moves on, and after the last point hands the view back
// with the hero put where it stood.
#include "world/camera_clips.h"

#include <cmath>

#include "ambience_fixture.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/clip_playback.h"
#include "model/defs/camera_clips.h"
#include "model/game_start.h"

namespace {

class CameraClipsTest : public AmbienceTest {
 protected:
  void SetUp() override {
    AmbienceTest::SetUp();
    actors.hero_actor_name = "hero";
    Actor& hero = actors.Actors.FindOrAdd("hero");
    hero.x = 30, hero.y = 40, hero.z = 50;
  }

  static ClipPathPoint& Point(const std::string& clip, Vec3 at, float speed, int64_t stay,
                              Vec3 angles = {0, 0, 0}) {
    ClipPathPoint& p = camera_clips.CameraClips.FindOrAdd(clip).path_points.Append();
    p.cam_position = at;
    p.cam_angles = angles;
    p.move_speed = speed;
    p.stay_on_point = stay;
    return p;
  }

  static int64_t Camera() { return number_pools.clip_camera_number; }
  static Vec3 CameraAt() { return {CameraX(Camera()), CameraY(Camera()), CameraZ(Camera())}; }
  static bool Playing() { return clip_playback.clip_playing == 1; }
};

TEST_F(CameraClipsTest, TheCameraReachesEachPointHoldsThereAndHandsTheViewBack) {
  Point("tour", {0, 0, 0}, 0, 2);
  Point("tour", {10, 0, 0}, 1, 3);
  Point("tour", {10, 5, 0}, 1, 0);
  StartCameraClip("tour");
  ASSERT_TRUE(Playing());
  EXPECT_EQ(clip_playback.start_clip, "tour");

  // Frame by frame: the point flown to, and where the camera was put when it moved on.
  std::vector<int> advances;
  std::vector<Vec3> put_at;
  int frames = 0;
  while (Playing() && frames < 100) {
    const int64_t index = clip_playback.clip_state.point_index;
    UpdateCameraClip();
    ++frames;
    if (Playing() && clip_playback.clip_state.point_index != index) {
      advances.push_back(frames);
      put_at.push_back(clip_playback.clip_state.cam_position);
    }
    if (Playing() && clip_playback.clip_state.point_index == 1 && frames == 8) {
      // The letterbox reads the clip and the point flown to as the current elements.
      CameraClip* clip = camera_clips.CameraClips.Current();
      ASSERT_EQ(clip, camera_clips.CameraClips.Find("tour"));
      EXPECT_EQ(clip->path_points.Current()->cam_position, (Vec3{10, 0, 0}));
      EXPECT_NEAR(CameraX(Camera()), 6, 1e-4) << "one unit a frame since frame 3";
    }
  }
  // Held 2 frames at the start; 9 frames of flight and 3 of hold at the second point; 4 frames of
  // flight to the last, whose hold of 0 ends the clip the frame it arrives.
  EXPECT_EQ(advances, (std::vector<int>{2, 14}));
  EXPECT_EQ(put_at, (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}));
  EXPECT_EQ(frames, 19);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(IsCamera(Camera()), 0);
  EXPECT_EQ((Vec3{hero_start.hero_start_x, hero_start.hero_start_y, hero_start.hero_start_z}),
            (Vec3{3, 4, 5}));
  EXPECT_EQ(hero_start.hero_place_frames, 3);
}

TEST_F(CameraClipsTest, ANegativeSpeedJumpsToThePointAndFliesOn) {
  Point("jump", {0, 0, 0}, 0, 0);
  Point("jump", {50, 0, 0}, -1, 0);
  Point("jump", {50, 0, 10}, 2, 0);
  StartCameraClip("jump");
  UpdateCameraClip();
  EXPECT_EQ(clip_playback.clip_state.point_index, 1);
  UpdateCameraClip();
  EXPECT_EQ(clip_playback.clip_state.point_index, 2);
  const Vec3 at = CameraAt();
  EXPECT_EQ(at[0], 50.0f);
  EXPECT_NEAR(at[2], 2.0f, 1e-4) << "on the point, then 2 units on";
}

TEST_F(CameraClipsTest, TheBoostIsAddedToTheSpeedEveryFrame) {
  Point("boost", {0, 0, 0}, 0, 0);
  Point("boost", {100, 0, 0}, 1, 0).move_boost = 0.1f;
  StartCameraClip("boost");
  std::vector<float> x;
  for (int i = 0; i < 5; ++i) {
    UpdateCameraClip();
    x.push_back(CameraX(Camera()));
  }
  for (size_t i = 2; i < x.size(); ++i)
    EXPECT_NEAR((x[i] - x[i - 1]) - (x[i - 1] - x[i - 2]), 0.1f, 1e-4) << i;
}

TEST_F(CameraClipsTest, AnglesTurnTheShortWayRoundAndArriveAcross360) {
  Point("pan", {0, 0, 0}, 0, 0, {0, 350, 0});
  Point("pan", {0, 0, 0}, 0, 0, {0, 10, 0});
  StartCameraClip("pan");
  int frames = 0;
  while (Playing() && frames < 1000) {
    UpdateCameraClip();
    ++frames;
  }
  EXPECT_LE(frames, 103) << "20 degrees at 0.2 a frame, through 360";
  EXPECT_NEAR(clip_playback.clip_state.cam_angles[1], 370, 0.25);
}

TEST_F(CameraClipsTest, ANewClipStartsFromRestWhateverTheLastOneEndedWith) {
  Point("dash", {0, 0, 0}, 0, 0);
  Point("dash", {0, 0, 0}, -1, 0);
  StartCameraClip("dash");
  while (Playing()) UpdateCameraClip();
  EXPECT_LT(clip_playback.clip_state.speed, 0.0f);

  Point("slow", {0, 0, 0}, 0, 5);
  Point("slow", {100, 0, 0}, 1, 0);
  StartCameraClip("slow");
  for (int i = 0; i < 4; ++i) UpdateCameraClip();
  EXPECT_EQ(clip_playback.clip_state.point_index, 0) << "the first point's hold is kept";
  UpdateCameraClip();
  EXPECT_EQ(clip_playback.clip_state.point_index, 1);
}

TEST_F(CameraClipsTest, AClipThatIsGoneHandsTheViewBack) {
  Point("brief", {0, 0, 0}, 0, 50);
  StartCameraClip("brief");
  UpdateCameraClip();
  camera_clips.CameraClips.Delete("brief");
  UpdateCameraClip();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(IsCamera(Camera()), 0);
  EXPECT_EQ(hero_start.hero_place_frames, 3);
}

}  // namespace
