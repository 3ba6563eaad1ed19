#include "game/frame_loop.h"

#include <algorithm>

#include "actors/actors_per_frame.h"
#include "actors/aggressors.h"
#include "actors/explosions.h"
#include "actors/hero.h"
#include "actors/shots.h"
#include "actors/timed_removals.h"
#include "actors/townspeople_walk.h"
#include "actors/world_collisions.h"
#include "battle/battle_units_frame.h"
#include "battle/turn_loop.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "defs/saved_game.h"
#include "game/arrival.h"
#include "game/hero_actions.h"
#include "game/hero_control_dungeon.h"
#include "game/hero_control_race.h"
#include "game/hero_control_town.h"
#include "game/object_activation.h"
#include "game/player_control.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/camera_clips.h"
#include "model/defs/object_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "model/scene_settings.h"
#include "model/settings.h"
#include "model/town_windows.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scene/placed_objects.h"
#include "services/sound_playback.h"
#include "services/world_labels.h"
#include "town/town_window_keys.h"
#include "town/window_frame.h"
#include "ui/battle_panel.h"
#include "ui/droid_inventory_panel.h"
#include "ui/editor.h"
#include "ui/editor_developer_keys.h"
#include "ui/editor_menu.h"
#include "ui/enhancement_screen.h"
#include "ui/floating_text_layer.h"
#include "ui/hud.h"
#include "ui/hud_keys.h"
#include "ui/pause_menu.h"
#include "ui/race_display.h"
#include "ui/screen_effects.h"
#include "ui/technical_overlay.h"
#include "ui/window_dispatch.h"
#include "world/billboard_animation.h"
#include "world/clip_playback.h"
#include "world/environment.h"
#include "world/fog_drift.h"
#include "world/light_flicker.h"
#include "world/material_animation.h"
#include "world/movement_programs.h"
#include "world/particle_updates.h"
#include "world/physics_object_effects.h"
#include "world/sound_sources.h"
#include "world/triggers.h"
#include "world/water_waves.h"

namespace {

inline void Step(const char* name) {
  if (frame_step_recorder) frame_step_recorder->push_back(name);
}

// A step of another concept, reached by its name.
#define RUN_STEP(procedure) (Step(#procedure), procedure())

int64_t SceneType() { return world_values.scene_type; }
bool IsBattleScene() { return SceneType() == kSceneSmallBattle || SceneType() == kSceneBigBattle; }
bool HasHudLayers() {
  int64_t t = SceneType();
  return t == kSceneNone || t == kSceneTown || t == kSceneRace || t == kSceneDungeon;
}
bool HasRespawn() {
  int64_t t = SceneType();
  return t == kSceneTown || t == kSceneRace || t == kSceneDungeon;
}

// The hero, never created by a lookup: scene type 0 has none.
const Actor& Hero() { return actors.Actors.Read(actors.hero_actor_name); }

// 1. The scene's start clip, after its delay.
void UpdateStartClip() {
  Step("StartClip");
  if (scene_settings.start_clip_delay < 1) return;
  --scene_settings.start_clip_delay;
  if (scene_settings.start_clip_delay < 1) StartCameraClip(scene_settings.start_clip);
}

// 2. The first automatic save of a game start.
void UpdateFirstAutoSave() {
  Step("FirstAutoSave");
  if (frame_loop.auto_save_pending != 1) return;
  --frame_loop.auto_save_countdown;
  if (frame_loop.auto_save_countdown >= 0) return;
  SaveGame();
  WriteLog("New auto save done.");
  frame_loop.auto_save_pending = 0;
}

// The end of a pick ray: from the start along the view, raised by the pitch over the type's
// factor.
void RayEnd(float& x, float& y, float& z, float yaw, float pitch, float distance, float ang_kf) {
  MoveByAngle3D(x, y, z, yaw, pitch, distance);
  y += hero_motion.hero_pitch / ang_kf;
}

void MissBothRays() {
  frame_loop.pick_hit_entity = -1;
  frame_loop.catch_target_valid = 0;
  frame_loop.pick_entity = -1;
  frame_loop.aim_ray_entity = -1;
}

void CastCatchRay(const Actor& hero, const ActorType& type, float sx, float sy, float sz) {
  FrameLoopState& f = frame_loop;
  OrbitAroundPoint(f.pick_orbit_x, f.pick_orbit_y, 0.3f, 0.8f, 0.0f, 0.0f);
  float x = sx, y = sy, z = sz;
  RayEnd(x, y, z, -hero_motion.hero_yaw + f.pick_orbit_x, hero_motion.hero_pitch + f.pick_orbit_y,
         type.pick_distance, type.pick_ang_kf);
  f.pick_hit_entity = RayCollide(sx, sy, sz, x, y, z);
  if (f.pick_hit_entity < 0) f.catch_target_valid = 0;
  if (f.pick_hit_entity >= 1 && hero.carried_entity == 0) {
    const int64_t hit = f.pick_hit_entity;
    f.catch_distance = Distance3D(EntityX(hit), EntityY(hit), EntityZ(hit), sx, sy, sz);
    static const std::string kNoType;
    const PlacedObject* placed = FindPlacedObject(hit);
    const std::string& type_name = placed ? placed->object_type : kNoType;
    const ObjectType& object_type = object_types.ObjectTypes.Read(type_name);
    if (object_type.phys_type >= 2 && f.catch_distance < engine_config.carry_object_take_dist) {
      f.catch_target_valid = 1;
      f.catch_target_entity = hit;
    } else {
      f.catch_target_valid = 0;
    }
    f.picked_object_type = type_name;
  }
  f.pick_entity = f.pick_hit_entity;
}

void CastAimRay(const ActorType& type, float sx, float sy, float sz) {
  FrameLoopState& f = frame_loop;
  float x = sx, y = sy, z = sz;
  RayEnd(x, y, z, -hero_motion.hero_yaw, hero_motion.hero_pitch, 120.0f, type.pick_ang_kf);
  f.aim_ray_entity = RayCollide(sx, sy, sz, x, y, z);
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); Turret* turret = all.Next();) {
    if (turret->life > 0.0f &&
        (turret->base_entity == f.aim_ray_entity || turret->head_entity == f.aim_ray_entity)) {
      f.aimed_turret_entity = turret->base_entity;
      f.aimed_turret_timer = 35;
      ShowCrosshair();
      break;
    }
  }
}

// 3. The catch ray and the aim ray from the main camera, once every seven passes.
void UpdatePickRays() {
  Step("PickRays");
  FrameLoopState& f = frame_loop;
  if (--f.pick_ray_countdown >= 0) return;
  f.pick_ray_countdown = 6;
  f.picked_object_type.clear();
  const Actor& hero = Hero();
  const ActorType& type = actor_types.ActorTypes.Read(hero.actor_type);
  // Without a hero, or with a type that gives no factor, the rays have no direction to go.
  if (type.pick_ang_kf == 0.0f) {
    MissBothRays();
    return;
  }
  const int64_t camera = number_pools.main_camera_number;
  const float sx = CameraX(camera), sy = CameraY(camera), sz = CameraZ(camera);
  CastCatchRay(hero, type, sx, sy, sz);
  CastAimRay(type, sx, sy, sz);
}

// 4.
void UpdateAimedTurretTimer() {
  Step("AimedTurretTimer");
  if (--frame_loop.aimed_turret_timer < 1) {
    frame_loop.aimed_turret_timer = 0;
    frame_loop.aimed_turret_entity = 0;
  }
}

void ReadMousePosition() {
  int x = 0, y = 0;
  mouse_position(x, y);
  frame_loop.mouse_pos_x = static_cast<float>(x);
  frame_loop.mouse_pos_y = static_cast<float>(y);
}

// 5. Keyboard, mouse and the window's events: once per frame, every later test uses this state.
void ReadInput() {
  Step("Input");
  FrameLoopState& f = frame_loop;
  hero_motion.hero_speed_limit =
      RoundHalfEven(engine_config.actor_cam_speed_limit + hero_motion.sprint_speed_limit_add);
  // A close request of the window leaves the game the normal way: saved, with the result line.
  if (settings.fullscreen_mode == 0 && window_event_poll() == kWindowEventClose)
    f.exit_flag = kExitLeave;
  input_read();
  ReadMousePosition();
  f.mouse_wheel_delta = mouse_wheel();
  f.battle_camera_free = 1;
  f.mouse_left_button = mouse_button(1);
  f.mouse_right_button = mouse_button(2);
  f.mouse_middle_button = mouse_button(3);
}

// 6. Escape: the first of these that applies takes the key.
void UpdateEscapeKey() {
  Step("EscapeKey");
  // The pause menu reads the release later in the frame: the key test takes it only once.
  frame_loop.escape_released = key_released(kEscape);
  if (frame_loop.escape_released == 0) return;
  ScreenEffectsState& fx = screen_effects;
  if (fx.droid_inventory_open == 1) {
    fx.droid_inventory_open = 0;
  } else if (fx.clip_playing == 1) {
    // The clip is skipped: the hero goes back to where it stood when the clip began.
    EndCameraClip();
  } else if (fx.enhancement_window_open == 1) {
    fx.enchant_menu_state = 3;
  } else if (!town_windows.current_window.empty()) {
    CloseTownWindowByKey();
  } else if (frame_loop.exit_flag == kExitNone) {
    OpenPauseMenu();
    ReadMousePosition();
  }
}

// 7. and 8. The player's control of the world, behind the world-control gate; the hero's own
// actions also wait while the enhancement screen is in use.
void UpdatePlayerControl() {
  RUN_STEP(UpdateTownWindowKeys);
  const bool world_control = screen_effects.teleport_state == 0 &&
                             pause_menu.pause_menu_open == 0 && town_windows.current_window.empty();
  if (!world_control) return;
  RUN_STEP(UpdateMouseLook);
  RUN_STEP(UpdateBattleLook);
  RUN_STEP(UpdateBattleCamera);
  if (SceneType() == kSceneRace) RUN_STEP(UpdateRaceControl);
  const bool hands_free = screen_effects.enchant_menu_state == 0 && pause_menu.pause_menu_open == 0;
  if (hands_free) {
    if (SceneType() == kSceneDungeon) RUN_STEP(UpdateDungeonControl);
    if (SceneType() == kSceneTown) RUN_STEP(UpdateTownControl);
    RUN_STEP(UpdateObjectActivation);
    RUN_STEP(UpdateHeroActions);
  }
  RUN_STEP(UpdateEditorKeys);
  RUN_STEP(UpdateQuickSlots);
}

// 10. Far static objects are hidden and near ones shown again; static geometry replaces this.
void CullFarObjects() {
  Step("CullFarObjects");
  const int64_t radius = engine_config.entity_show_radius;
  if (radius < 1 || engine_config.stat_geometry_use != 0) return;
  const Actor& hero = Hero();
  TakeMovingBodyPlaces();
  for (const PlacedObjectRecord& record : placed_objects.PlacedObjectsByOrder) {
    const PlacedObject* object = record.get();
    if (!object || !IsEntity(object->entity)) continue;
    const ObjectType& type = object_types.ObjectTypes.Read(object->object_type);
    const float distance = Distance3D(hero.x, hero.y, hero.z, object->position[0],
                                      object->position[1], object->position[2]);
    if (distance > static_cast<float>(radius) && type.show_obj_nolimit == 0) {
      HideEntity(object->entity, 1);
    } else if (type.hide == 0) {
      const PlacedObject* registered = FindPlacedObject(object->entity);
      if (!registered || registered->hidden == 0) HideEntity(object->entity, 0);
    }
  }
}

// 11. The world's per-frame updaters, whatever is open.
void RunUpdaters() {
  if (screen_effects.clip_playing == 1)
    RUN_STEP(UpdateCameraClip);
  else
    RUN_STEP(UpdateActors);
  RUN_STEP(UpdateCollisions);
  RUN_STEP(UpdateParticleEffects);
  RUN_STEP(UpdateFogGroups);
  RUN_STEP(UpdateWaterPlanes);
  RUN_STEP(UpdateMovingObjects);
  RUN_STEP(UpdateActiveObjectTriggers);
  RUN_STEP(UpdateShots);
  RUN_STEP(UpdateSoundSources);
  RUN_STEP(UpdateMaterialEffects);
  RUN_STEP(UpdateFlickerLights);
  RUN_STEP(UpdateTempLights);
  RUN_STEP(UpdatePhysicsObjectEffects);
  RUN_STEP(UpdateBillboardGroups);
  RUN_STEP(UpdateWorldLabels);
  RUN_STEP(UpdatePendingHits);
  RUN_STEP(UpdateParticleSources);
  RUN_STEP(UpdateEffectAreas);
  RUN_STEP(UpdateTimedRemovals);
  RUN_STEP(UpdateAggressors);
  RUN_STEP(UpdateEnvironment);
  RUN_STEP(UpdateTownNpcs);
  if (IsBattleScene()) {
    RUN_STEP(UpdateDroidBattle);
    RUN_STEP(UpdateBattleUnits);
  }
}

// 12.
void Render() {
  Step("Render");
  if (engine_config.elapsed_physic_time >= 1)
    frame_loop.render_rate = RenderWorld2(static_cast<float>(engine_config.elapsed_physic_time));
  else
    frame_loop.render_rate = RenderWorld();
}

// 13. Too low a frame rate for too long ends the run the normal way. The figure is still the
// previous frame's.
void CheckLowFrameRate() {
  Step("LowFrameRateGuard");
  if (engine_config.quite_low_fps_check < 1) return;
  FrameLoopState& f = frame_loop;
  f.low_fps_warmup = std::min<int64_t>(f.low_fps_warmup + 1, 100);
  if (f.fps_average <= engine_config.quite_low_fps_rate && f.low_fps_warmup == 100) {
    ++f.low_fps_frames;
    if (f.low_fps_frames > engine_config.quite_low_fps_time) {
      WriteLog("!!! Too low FPS ! Program aborted!");
      f.exit_flag = kExitLeave;
    }
  } else {
    f.low_fps_frames = 0;
  }
}

// 14.
void UpdateFrameRateFigures() {
  Step("FrameRateFigures");
  FrameLoopState& f = frame_loop;
  f.fps_average = RoundHalfEven(Engine3DStatus(3));
  if (f.fps_min_warmup >= 1)
    --f.fps_min_warmup;
  else if (f.fps_average < f.fps_min)
    f.fps_min = f.fps_average;
}

// 15. The 2D layers, back to front.
void Draw2DLayers() {
  RUN_STEP(DrawEditorObjectMenu);
  RUN_STEP(UpdateArrival);
  if (HasHudLayers()) {
    RUN_STEP(DrawHud);
    RUN_STEP(UpdateEnhancementScreen);
    RUN_STEP(UpdateDroidInventoryPanel);
    RUN_STEP(UpdateExitReleaseWait);
  }
  RUN_STEP(DrawFloatingTextLayer);
  RUN_STEP(UpdateWindowDispatch);
  if (IsBattleScene()) RUN_STEP(UpdateBattleCommandPanel);
  RUN_STEP(UpdateScreenFades);
  if (pause_menu.pause_menu_open == 1) RUN_STEP(UpdateOptionsMenu);
  RUN_STEP(DrawClipLetterbox);
  RUN_STEP(DrawRaceDisplay);
  RUN_STEP(DrawTechnicalOverlay);
}

// 16.
void Flip() {
  Step("Flip");
  screen_flip();
}

void ResetRaceAfterRespawn(Actor& hero) {
  RaceValues& race = race_values;
  race.race_countdown = 4;
  race.race_message_alpha = 250;
  race.race_countdown_step = 60;
  race.race_countdown_frames = 0;
  race.race_prestart_countdown = engine_config.race_after_resurect_delay;
  race.race_point_last = 0;
  race.race_point_next = 1;
  race.race_finished = 0;
  race.race_laps_done = 0;
  screen_effects.race_clock = 0;
  const int64_t last = std::min(race.race_point_total, race.RaceCheckpoints.Size() - 1);
  for (int64_t i = 0; i <= last; ++i) race.RaceCheckpoints[i].passed = 0;
  if (sound_exists(hero.move_sound)) sound_stop(hero.move_sound);
  const ActorType& type = actor_types.ActorTypes.Read(hero.actor_type);
  hero.move_sound_volume =
      static_cast<float>(sound_light_defs.SoundDefs.Read(type.move_sound_forward).volume);
  sound_set_volume(hero.move_sound, RoundToInt(hero.move_sound_volume));
  hero.move_sound_on = 0;
  if (sound_exists(hero.turn_sound)) sound_stop(hero.turn_sound);
}

void Respawn() {
  FrameLoopState& f = frame_loop;
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  RestoreHeroLife();
  f.exit_flag = kExitNone;
  PlayNamedSound("sdroid_death", 0);
  screen_effects.teleport_state = 1;
  const int64_t light = number_pools.teleport_light_number;
  const int64_t model = hero ? hero->model_entity : 0;
  CreateLight3(light, 0xFFFFFF, EntityX(model), EntityY(model) + 1.0f, EntityZ(model), 1);
  screen_effects.teleport_light_range = 20;
  LightAttenuation(light, 20.0f, 0.0f);
  scene_settings.arrival_kind = 2;
  if (SceneType() == kSceneRace && hero) ResetRaceAfterRespawn(*hero);
}

// 17. The hero's death and respawn. Where a scene type has no respawn (no hero to bring back, or
// a droid battle), the wait for the button and the death are let go instead, so that exit_flag
// returns to kExitNone and Escape opens the menu again.
void UpdateRespawn() {
  Step("Respawn");
  FrameLoopState& f = frame_loop;
  if (HasRespawn()) {
    if (f.exit_flag == kExitRespawn) Respawn();
    return;
  }
  // The release wait of the 2D layers does not run in battle scenes.
  if (f.exit_flag == kExitReleaseWait && !HasHudLayers() && f.mouse_left_button == 0)
    f.exit_flag = kExitRespawn;
  if (f.exit_flag == kExitRespawn) f.exit_flag = kExitNone;
}

}  // namespace

void RunFramePass() {
  UpdateStartClip();
  UpdateFirstAutoSave();
  UpdatePickRays();
  UpdateAimedTurretTimer();
  ReadInput();
  UpdateEscapeKey();
  UpdatePlayerControl();
  RUN_STEP(UpdateHudKeys);
  RUN_STEP(UpdateDeveloperKeys);
  CullFarObjects();
  RunUpdaters();
  Render();
  CheckLowFrameRate();
  UpdateFrameRateFigures();
  Draw2DLayers();
  Flip();
  UpdateRespawn();
}

int64_t FrameRateMinimum() {
  const FrameLoopState& f = frame_loop;
  return f.fps_min_warmup >= 1 ? std::min(f.fps_min, f.fps_average) : f.fps_min;
}

void RunFrameLoop() {
  for (;;) {
    platform_begin_pass();
    RunFramePass();
    if (platform_frames_done()) frame_loop.exit_flag = kExitLeave;
    if (frame_loop.exit_flag == kExitLeave) break;
  }
}
