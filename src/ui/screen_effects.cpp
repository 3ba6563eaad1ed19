#include "ui/screen_effects.h"

#include <algorithm>

#include "core/data_file.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/camera_clips.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/scene_settings.h"
#include "model/settings.h"
#include "platform/screen.h"

namespace {

constexpr int64_t kOpaque = 255;
constexpr int64_t kExitFadeStep = 3;

// A fade picture stretched over the screen.
void DrawOverScreen(int64_t sprite, int64_t alpha) {
  sprite_set_display_size(sprite, static_cast<int>(settings.screen_width),
                          static_cast<int>(settings.screen_height));
  sprite_draw(sprite, 0, 0, static_cast<int>(std::clamp<int64_t>(alpha, 0, kOpaque)));
}

void DrawScreenFade() {
  DrawOverScreen(interface_assets.screen_fade_sprite, screen_effects.screen_fade_alpha);
}

// The respawn waits for the end of the pass; a leave asked for earlier in it goes first.
void RequestRespawn() {
  if (frame_loop.exit_flag != kExitLeave) frame_loop.exit_flag = kExitRespawn;
}

void FadeIn(float life) {
  ScreenEffectsState& fx = screen_effects;
  if (!(life > 0.0f) || fx.exit_fade_state != kExitFadeNone || fx.screen_fade_alpha < 1) return;
  fx.screen_fade_alpha = std::max<int64_t>(0, fx.screen_fade_alpha - world_values.screen_fade_step);
  DrawScreenFade();
}

void HeroDeath(float life) {
  if (life != 0.0f) return;
  const int64_t type = world_values.scene_type;
  if (type == kSceneDungeon) {
    int64_t& alpha = screen_effects.screen_fade_alpha;
    alpha = std::min<int64_t>(kOpaque, alpha + 1);
    DrawScreenFade();
    if (alpha == kOpaque) RequestRespawn();
  } else if (type == kSceneTown || type == kSceneRace) {
    RequestRespawn();
  }
}

void ExitFade() {
  ScreenEffectsState& fx = screen_effects;
  if (fx.exit_fade_state != kExitFadeRunning) return;
  fx.screen_fade_alpha = std::min<int64_t>(kOpaque, fx.screen_fade_alpha + kExitFadeStep);
  DrawScreenFade();
  if (fx.screen_fade_alpha == kOpaque) {
    fx.exit_fade_state = kExitFadeDone;
    frame_loop.exit_flag = kExitLeave;
  }
}

// How fast the clip darkens: the shadow speed of the path point the clip flies to.
float ClipShadowSpeed() {
  CameraClip* clip = camera_clips.CameraClips.Find(scene_settings.start_clip);
  const ClipPathPoint* point = clip ? clip->path_points.Current() : nullptr;
  return point ? point->shadow_spd : 0.0f;
}

}  // namespace

void UpdateExitReleaseWait() {
  if (frame_loop.exit_flag == kExitReleaseWait && frame_loop.mouse_left_button == 0)
    frame_loop.exit_flag = kExitRespawn;
}

void UpdateScreenFades() {
  if (screen_effects.clip_playing != 0) return;
  // Scene type 0 has no hero: a lookup that never creates one reads life 0.
  const float life = actors.Actors.Read(actors.hero_actor_name).life;
  FadeIn(life);
  HeroDeath(life);
  ExitFade();
}

void DrawClipLetterbox() {
  ScreenEffectsState& fx = screen_effects;
  if (fx.clip_playing != 1) return;
  fx.clip_fade_alpha = std::clamp(fx.clip_fade_alpha + ClipShadowSpeed(), 0.0f, 255.0f);
  if (fx.clip_fade_alpha > 0.0f)
    DrawOverScreen(interface_assets.clip_fade_sprite, RoundHalfEven(fx.clip_fade_alpha));
  const int64_t bars = interface_assets.clip_letterbox_sprite;
  const float rate = camera_clips.frame_spr_height_rate;
  sprite_draw_opaque(bars, 0, 0);
  // The bar height divides by the rate; the clip file's reader replaces a missing one.
  if (rate > 0.0f) {
    const float h = static_cast<float>(settings.screen_height);
    sprite_draw_opaque(bars, 0, RoundToInt(h - h / rate));
  }
}
