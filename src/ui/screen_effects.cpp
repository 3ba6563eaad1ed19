/*
 * Draws the full-screen fades from the screen_effects state. UpdateScreenFades reads the hero's
 * life and passes it to the fade-in, the death fade and the exit fade, in that order. Each of
 * these draws the fade sprite over the screen at screen_fade_alpha. StartFadeIn and StartExitFade
 * only set the state that these steps then advance frame by frame.
 */
#include "ui/screen_effects.h"

#include <algorithm>

#include "core/data_file.h"
#include "model/actors.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "ui/exit_request.h"

namespace {

constexpr int64_t kOpaque = 255;
constexpr int64_t kExitFadeStep = 3;

void DrawScreenFade() {
  DrawOverScreen(interface_assets.screen_fade_sprite, screen_effects.screen_fade_alpha);
}

void FadeIn(float life) {
  ScreenEffectsState& fx = screen_effects;
  // The fade-in only runs while the hero is alive, no exit fade has started and some fade is still
  // showing.
  if (!(life > 0.0f) || fx.exit_fade_state != kExitFadeNone || fx.screen_fade_alpha < 1) return;
  fx.screen_fade_alpha = std::max<int64_t>(0, fx.screen_fade_alpha - world_values.screen_fade_step);
  DrawScreenFade();
}

void HeroDeath(float life) {
  // Only an exact life of 0 counts as death.
  if (life != 0.0f) return;
  const int64_t type = world_values.scene_type;
  if (type == kSceneDungeon) {
    int64_t& alpha = screen_effects.screen_fade_alpha;
    // In a dungeon the screen darkens by 1 a frame, so from 0 it takes 255 frames before the
    // respawn is requested.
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
  // From 0 the screen is black after 85 steps of 3. The min makes any start value end exactly on
  // 255.
  fx.screen_fade_alpha = std::min<int64_t>(kOpaque, fx.screen_fade_alpha + kExitFadeStep);
  DrawScreenFade();
  if (fx.screen_fade_alpha == kOpaque) {
    // Moving to the done state stops this step, so RequestLeave is issued once.
    fx.exit_fade_state = kExitFadeDone;
    RequestLeave();
  }
}

}  // namespace

void DrawOverScreen(int64_t sprite, int64_t alpha) {
  sprite_set_display_size(sprite, static_cast<int>(settings.screen_width),
                          static_cast<int>(settings.screen_height));
  sprite_draw(sprite, 0, 0, static_cast<int>(std::clamp<int64_t>(alpha, 0, kOpaque)));
}

void StartFadeIn() { screen_effects.screen_fade_alpha = kOpaque; }

void StartExitFade() { screen_effects.exit_fade_state = kExitFadeRunning; }

void UpdateScreenFades() {
  if (clip_playback.clip_playing != 0) return;
  // Scene type 0 has no hero: a lookup that never creates one reads life 0.
  const float life = actors.Actors.Read(actors.hero_actor_name).life;
  FadeIn(life);
  HeroDeath(life);
  ExitFade();
}
