/*
 * Runs the flash-and-arrive sequence that teleports and respawns share. BeginArrival or
 * BeginLitArrival records the kind and marks the teleport as under way. After that, UpdateArrival
 * runs once a frame and grows the white flash, plus the teleport light when one exists. Once the
 * alpha reaches 255, Arrive places the hero, plays the arrival effects for some kinds, frees the
 * light and clears the state and the kind. The shared arrival record carries the state, kind,
 * alpha, step and light range from frame to frame.
 */
#include "game/arrival.h"

#include <algorithm>

#include "actors/actor_update.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "game/game_start.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/interface_assets.h"
#include "model/player_control.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "scene/hero_start.h"
#include "scene/particles.h"
#include "services/sound_playback.h"
#include "ui/screen_effects.h"

namespace {

constexpr float kFullFlash = 255.0f;
constexpr int64_t kFlashColour = 0xFFFFFF;
constexpr int64_t kLightRangeStart = 20;
constexpr int64_t kLightGrowth = 30;
constexpr int64_t kLightRangeMax = 1000;

void GrowFlash() {
  ArrivalState& a = arrival;
  // The alpha is clamped at 255: a step of 20 from 240 gives 255, not 260, so UpdateArrival's >=
  // test meets full exactly.
  a.teleport_flash_alpha = std::min(kFullFlash, a.teleport_flash_alpha + a.teleport_flash_step);
  const int64_t sprite = interface_assets.teleport_flash_sprite;
  sprite_set_display_size(sprite, static_cast<int>(settings.screen_width),
                          static_cast<int>(settings.screen_height));
  sprite_draw(sprite, 0, 0, RoundToInt(a.teleport_flash_alpha));
  const int64_t light = number_pools.teleport_light_number;
  // Only a lit arrival created this light; a plain BeginArrival has none to grow.
  if (IsLight(light)) {
    int64_t& range = a.teleport_light_range;
    // The range grows by 30 per frame from 20 (50, 80, …) and is capped at 1000 on the 33rd frame.
    range = std::min(range + kLightGrowth, kLightRangeMax);
    LightAttenuation(light, static_cast<float>(range), 0.0f);
  }
  // Within the scene the flash is full at once.
  if (a.arrival_kind == kArrivalWithinScene) a.teleport_flash_alpha = kFullFlash;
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
  ArrivalState& a = arrival;
  const int64_t kind = a.arrival_kind;
  // While the game restart and the effects run, the state reads arriving rather than under way.
  a.teleport_state = kTeleportArriving;
  StartFadeIn();
  if (kind == kArrivalIntoScene) RestartGame();
  if (kind == kArrivalIntoScene || kind == kArrivalRespawn) ArrivalEffects();
  // The alpha goes back to 0 so that next frame's full-flash test does not arrive a second time.
  a.teleport_flash_alpha = 0.0f;
  a.teleport_state = kTeleportNone;
  hero_motion.hero_pitch = 0.0f;
  hero_motion.hero_yaw = hero_start.hero_start_yaw;
  const int64_t light = number_pools.teleport_light_number;
  if (IsLight(light)) FreeLight(light);
  // Within-scene and respawn arrivals go to the teleport target; an arrival into a scene goes to
  // the new scene's start, after the restart.
  if (kind == kArrivalWithinScene || kind == kArrivalRespawn) {
    PlaceHeroAtTeleportTarget();
    // The actor update leaves a rotation of all zeros alone: the model, and the camera on it,
    // would still face the way they did before.
    const HeroMotionState& m = hero_motion;
    TurnActor(actors.hero_actor_name, m.hero_pitch, m.hero_yaw, m.hero_roll);
  }
  if (kind == kArrivalIntoScene) PlaceHeroAtStart();
  // The kind is cleared last; the placements above read the local copy.
  a.arrival_kind = kArrivalNone;
}

}  // namespace

void BeginArrival(int64_t kind) {
  arrival.teleport_state = kTeleportUnderWay;
  arrival.arrival_kind = kind;
}

void BeginLitArrival(int64_t kind, int64_t entity) {
  BeginArrival(kind);
  const int64_t light = number_pools.teleport_light_number;
  CreateLight3(light, kFlashColour, EntityX(entity), EntityY(entity) + 1.0f, EntityZ(entity), 1);
  arrival.teleport_light_range = kLightRangeStart;
  LightAttenuation(light, static_cast<float>(kLightRangeStart), 0.0f);
}

// Only the kind is cleared: an under-way flash still grows, and Arrive then runs only the steps
// common to all kinds.
void CancelArrival() { arrival.arrival_kind = kArrivalNone; }

void UpdateArrival() {
  if (arrival.teleport_state == kTeleportUnderWay) GrowFlash();
  // This test sits outside the under-way test, so a within-scene flash, which is set to full at
  // once, arrives in the same frame.
  if (arrival.teleport_flash_alpha >= kFullFlash) Arrive();
}
