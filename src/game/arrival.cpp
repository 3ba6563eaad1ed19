#include "game/arrival.h"

#include <algorithm>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "game/game_start.h"
#include "model/data_model.h"
#include "model/game_start.h"
#include "model/interface_assets.h"
#include "model/player_control.h"
#include "model/scene_settings.h"
#include "model/settings.h"
#include "model/teleport_flash.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "scene/particles.h"
#include "services/sound_playback.h"

namespace {

// The values of arrival_kind.
constexpr int64_t kNoArrival = -1;
constexpr int64_t kWithinScene = 0;
constexpr int64_t kIntoScene = 1;
constexpr int64_t kRespawn = 2;

constexpr float kFullFlash = 255.0f;
constexpr int64_t kLightGrowth = 30;
constexpr int64_t kLightRangeMax = 1000;

void GrowFlash() {
  TeleportFlashState& flash = teleport_flash;
  flash.teleport_flash_alpha =
      std::min(kFullFlash, flash.teleport_flash_alpha + flash.teleport_flash_step);
  const int64_t sprite = interface_assets.teleport_flash_sprite;
  sprite_set_display_size(sprite, static_cast<int>(settings.screen_width),
                          static_cast<int>(settings.screen_height));
  sprite_draw(sprite, 0, 0, RoundToInt(flash.teleport_flash_alpha));
  const int64_t light = number_pools.teleport_light_number;
  if (IsLight(light)) {
    int64_t& range = screen_effects.teleport_light_range;
    range = std::min(range + kLightGrowth, kLightRangeMax);
    LightAttenuation(light, static_cast<float>(range), 0.0f);
  }
  // Within the scene the flash is full at once.
  if (scene_settings.arrival_kind == kWithinScene) flash.teleport_flash_alpha = kFullFlash;
}

void ArrivalEffects() {
  const bool race = world_values.scene_type == kSceneRace;
  const float offset = world_values.scene_type == kSceneTown ? 0.5f : 0.2f;
  const HeroStartState& s = hero_start;
  PlayNamedSound("teleport_arive", 0);
  SpawnParticleEffect("any", race ? "teleport_arrive_1_1" : "teleport_arrive_1", s.hero_start_x,
                      s.hero_start_y + offset, s.hero_start_z, 200, 1);
  SpawnParticleEffect("any", race ? "teleport_arrive_2_1" : "teleport_arrive_2", s.hero_start_x,
                      s.hero_start_y + offset, s.hero_start_z, 200, 1);
}

void Arrive() {
  ScreenEffectsState& fx = screen_effects;
  const int64_t kind = scene_settings.arrival_kind;
  fx.teleport_state = 2;
  fx.screen_fade_alpha = 255;
  if (kind == kIntoScene) {
    game_start.game_start_mode = 0;
    StartGame();
  }
  if (kind == kIntoScene || kind == kRespawn) ArrivalEffects();
  teleport_flash.teleport_flash_alpha = 0.0f;
  fx.teleport_state = 0;
  hero_motion.hero_pitch = 0.0f;
  hero_motion.hero_yaw = hero_start.hero_start_yaw;
  const int64_t light = number_pools.teleport_light_number;
  if (IsLight(light)) FreeLight(light);
  if (kind == kWithinScene || kind == kRespawn) hero_start.hero_turn_frames = 3;
  if (kind == kIntoScene) hero_start.hero_place_frames = 3;
  scene_settings.arrival_kind = kNoArrival;
}

}  // namespace

void UpdateArrival() {
  if (screen_effects.teleport_state == 1) GrowFlash();
  if (teleport_flash.teleport_flash_alpha >= kFullFlash) Arrive();
}
