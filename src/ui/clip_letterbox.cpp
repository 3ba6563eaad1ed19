#include "ui/clip_letterbox.h"

#include <algorithm>

#include "core/data_file.h"
#include "model/clip_playback.h"
#include "model/defs/camera_clips.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "ui/screen_effects.h"

namespace {

constexpr float kDark = 255.0f;

// How fast the clip darkens: the shadow speed of the path point the clip flies to.
float ClipShadowSpeed() {
  CameraClip* clip = camera_clips.CameraClips.Find(clip_playback.start_clip);
  const ClipPathPoint* point = clip ? clip->path_points.Current() : nullptr;
  return point ? point->shadow_spd : 0.0f;
}

}  // namespace

void DrawClipLetterbox() {
  if (clip_playback.clip_playing != 1) return;
  ClipLetterboxState& l = clip_letterbox;
  float& alpha = l.clip_fade_alpha;
  if (l.clips_seen != clip_playback.clips_started) {
    l.clips_seen = clip_playback.clips_started;
    alpha = kDark;
  }
  alpha = std::clamp(alpha + ClipShadowSpeed(), 0.0f, kDark);
  if (alpha > 0.0f) DrawOverScreen(interface_assets.clip_fade_sprite, RoundHalfEven(alpha));
  const int64_t bars = interface_assets.clip_letterbox_sprite;
  const float rate = camera_clips.frame_spr_height_rate;
  sprite_draw_opaque(bars, 0, 0);
  // The bar height divides by the rate; the clip file's reader replaces a missing one.
  if (rate > 0.0f) {
    const float h = static_cast<float>(settings.screen_height);
    sprite_draw_opaque(bars, 0, RoundToInt(h - h / rate));
  }
}
