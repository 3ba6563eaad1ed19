// The camera clip's darkening by the shadow speed of its point, from fully dark at each clip's
// start, and the black bars.
#include "ui/clip_letterbox.h"

#include <cmath>
#include <vector>

#include "model/clip_playback.h"
#include "model/defs/camera_clips.h"
#include "ui_fixture.h"
#include "world/camera_clips.h"

namespace {

using ClipLetterboxTest = UiTest;

TEST_F(ClipLetterboxTest, EachClipStartsDarkThenClearsByItsPointAndShowsItsBars) {
  LoadDemo("town.scn");
  ClipPathPoint point{};
  point.shadow_spd = -100.0f;
  camera_clips.CameraClips.FindOrAdd("flight").path_points.Add() = point;
  StartCameraClip("flight");
  DrawClipLetterbox();
  screen_flip();
  EXPECT_FLOAT_EQ(clip_letterbox.clip_fade_alpha, 155.0f);
  EXPECT_EQ(DrawsOf(interface_assets.clip_fade_sprite)[0].alpha, 155);
  const std::vector<SpriteDraw> bars = DrawsOf(interface_assets.clip_letterbox_sprite);
  ASSERT_EQ(bars.size(), 2u);
  const float rate = camera_clips.frame_spr_height_rate;
  EXPECT_EQ(bars[0].y, 0);
  EXPECT_EQ(bars[1].y, static_cast<int>(std::lround(768.0f - 768.0f / rate)));
  EXPECT_EQ(bars[1].mode, SpriteDrawMode::kOpaque);
  DrawClipLetterbox();
  screen_flip();
  EXPECT_FLOAT_EQ(clip_letterbox.clip_fade_alpha, 55.0f);
  DrawClipLetterbox();
  screen_flip();
  EXPECT_FLOAT_EQ(clip_letterbox.clip_fade_alpha, 0.0f);
  EXPECT_FALSE(Drawn(interface_assets.clip_fade_sprite));
  // The same clip again, started while the first plays: dark again.
  StartCameraClip("flight");
  DrawClipLetterbox();
  EXPECT_FLOAT_EQ(clip_letterbox.clip_fade_alpha, 155.0f);
}

}  // namespace
