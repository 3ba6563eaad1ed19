#include "game/frame_loop.h"

#include <algorithm>

#include "actors/actors_per_frame.h"
#include "actors/aggressors.h"
#include "actors/explosions.h"
#include "actors/shots.h"
#include "actors/timed_removals.h"
#include "actors/townspeople_walk.h"
#include "actors/world_collisions.h"
#include "battle/battle_units_frame.h"
#include "battle/turn_loop.h"
#include "core/background_writes.h"
#include "core/data_file.h"
#include "core/log.h"
#include "defs/saved_game.h"
#include "game/arrival.h"
#include "game/battle_camera.h"
#include "game/hero_actions.h"
#include "game/hero_control_dungeon.h"
#include "game/hero_control_race.h"
#include "game/hero_control_town.h"
#include "game/mouse_look.h"
#include "game/object_activation.h"
#include "game/pick_rays.h"
#include "game/respawn.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/pause_menu.h"
#include "model/player_control.h"
#include "model/settings.h"
#include "model/town_windows.h"
#include "platform/engine.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "services/frame_input.h"
#include "services/world_labels.h"
#include "town/town_window_keys.h"
#include "town/window_dispatch.h"
#include "town/window_frame.h"
#include "ui/battle_panel.h"
#include "ui/clip_letterbox.h"
#include "ui/droid_inventory_panel.h"
#include "ui/editor.h"
#include "ui/editor_developer_keys.h"
#include "ui/editor_menu.h"
#include "ui/enhancement_screen.h"
#include "ui/exit_request.h"
#include "ui/floating_text_layer.h"
#include "ui/hud.h"
#include "ui/hud_keys.h"
#include "ui/pause_menu.h"
#include "ui/race_display.h"
#include "ui/screen_effects.h"
#include "ui/technical_overlay.h"
#include "world/billboard_effects.h"
#include "world/camera_clips.h"
#include "world/effect_areas.h"
#include "world/environment.h"
#include "world/flicker_lights.h"
#include "world/fog_groups.h"
#include "world/material_effects.h"
#include "world/movement_programs.h"
#include "world/particles.h"
#include "world/physics_object_effects.h"
#include "world/placed_objects.h"
#include "world/sound_sources.h"
#include "world/temp_lights.h"
#include "world/triggers.h"
#include "world/water_planes.h"

namespace {

inline void Step(const char* name) {
  if (frame_step_recorder) frame_step_recorder->push_back(name);
}

// Runs one step of the pass, recorded under its procedure's name. The groups (player control,
// updaters, 2D layers) only gather steps and are not recorded themselves.
#define RUN_STEP(procedure) (Step(#procedure), procedure())

int64_t SceneType() { return world_values.scene_type; }
bool IsBattleScene() { return SceneType() == kSceneSmallBattle || SceneType() == kSceneBigBattle; }
bool HasHudLayers() {
  int64_t t = SceneType();
  return t == kSceneNone || t == kSceneTown || t == kSceneRace || t == kSceneDungeon;
}

// The first automatic save of a game start.
void UpdateFirstAutoSave() {
  // The outcomes of saves written since the last frame.
  ReportBackgroundWrites();
  if (frame_loop.auto_save_pending != 1) return;
  --frame_loop.auto_save_countdown;
  if (frame_loop.auto_save_countdown >= 0) return;
  SaveGame([](bool) { WriteLog("New auto save done."); });
  frame_loop.auto_save_pending = 0;
}

// Keyboard, mouse and the window's events: once per frame, every later test uses this state.
void ReadInput() {
  hero_motion.hero_speed_limit =
      RoundHalfEven(engine_config.actor_cam_speed_limit + hero_motion.sprint_speed_limit_add);
  // A close request of the window, or SIGTERM, SIGINT or SIGHUP, leaves the game the normal way:
  // saved, with the result line.
  if (settings.fullscreen_mode == 0 && window_event_poll() == kWindowEventClose) RequestLeave();
  if (termination_requested()) RequestLeave();
  ReadFrameInput();
}

// Escape: the first of these that applies takes the key.
void UpdateEscapeKey() {
  // The pause menu reads the release later in the frame: the key test takes it only once.
  if (!TakeEscapeRelease()) return;
  if (droid_inventory_panel.droid_inventory_open == 1) {
    CloseDroidInventoryPanel();
  } else if (clip_playback.clip_playing == 1) {
    // The clip is skipped: the hero goes back to where it stood when the clip began.
    EndCameraClip();
  } else if (enhancement_screen.enhancement_window_open == 1) {
    CloseEnhancementScreen();
  } else if (!town_windows.current_window.empty()) {
    CloseTownWindowByKey();
  } else if (exit_request.exit_flag == kExitNone) {
    OpenPauseMenu();
    ReadMousePosition();
  }
}

// The player's control of the world, behind the world-control gate; the hero's own actions also
// wait while the enhancement screen is in use.
void UpdatePlayerControl() {
  RUN_STEP(UpdateTownWindowKeys);
  const bool world_control = arrival.teleport_state == kTeleportNone &&
                             pause_menu.pause_menu_open == 0 && town_windows.current_window.empty();
  if (!world_control) return;
  RUN_STEP(UpdateMouseLook);
  RUN_STEP(UpdateBattleMouseLook);
  RUN_STEP(UpdateBattleCamera);
  if (SceneType() == kSceneRace) RUN_STEP(UpdateRaceControl);
  const bool hands_free =
      enhancement_screen.enchant_menu_state == kEnchantClosed && pause_menu.pause_menu_open == 0;
  if (hands_free) {
    if (SceneType() == kSceneDungeon) RUN_STEP(UpdateDungeonControl);
    if (SceneType() == kSceneTown) RUN_STEP(UpdateTownControl);
    RUN_STEP(UpdateObjectActivation);
    RUN_STEP(UpdateHeroActions);
  }
  RUN_STEP(UpdateEditorKeys);
  RUN_STEP(UpdateHeroActionKeys);
}

// The world's per-frame updaters, whatever is open.
void RunUpdaters() {
  if (clip_playback.clip_playing == 1)
    RUN_STEP(UpdateCameraClip);
  else
    RUN_STEP(UpdateActors);
  RUN_STEP(UpdateCollisions);
  RUN_STEP(UpdateParticleEffects);
  RUN_STEP(UpdateFogGroups);
  RUN_STEP(UpdateWaterPlanes);
  RUN_STEP(UpdateMovementPrograms);
  RUN_STEP(UpdateActiveObjectTriggers);
  RUN_STEP(UpdateShots);
  RUN_STEP(UpdateSoundSources);
  RUN_STEP(UpdateMaterialEffects);
  RUN_STEP(UpdateFlickerLights);
  RUN_STEP(UpdateTempLights);
  RUN_STEP(UpdatePhysicsObjectEffects);
  RUN_STEP(UpdateBillboardEffects);
  RUN_STEP(UpdateWorldLabels);
  RUN_STEP(UpdateExplosions);
  RUN_STEP(UpdateParticleSources);
  RUN_STEP(UpdateEffectAreas);
  RUN_STEP(UpdateTimedRemovals);
  RUN_STEP(UpdateAggressors);
  RUN_STEP(UpdateEnvironment);
  RUN_STEP(UpdateTownspeopleWalk);
  if (IsBattleScene()) {
    RUN_STEP(UpdateTurnLoop);
    RUN_STEP(UpdateBattleUnits);
  }
}

// The 3D view, with the physics step when one is configured.
void Render() {
  if (engine_config.elapsed_physic_time >= 1)
    frame_loop.render_rate = RenderWorld2(static_cast<float>(engine_config.elapsed_physic_time));
  else
    frame_loop.render_rate = RenderWorld();
}

// Too low a frame rate for too long ends the run the normal way. The figure is still the
// previous frame's.
void CheckLowFrameRate() {
  if (engine_config.quite_low_fps_check < 1) return;
  FrameLoopState& f = frame_loop;
  f.low_fps_warmup = std::min<int64_t>(f.low_fps_warmup + 1, 100);
  if (f.fps_average <= engine_config.quite_low_fps_rate && f.low_fps_warmup == 100) {
    ++f.low_fps_frames;
    if (f.low_fps_frames > engine_config.quite_low_fps_time) {
      WriteLog("!!! Too low FPS ! Program aborted!");
      RequestLeave();
    }
  } else {
    f.low_fps_frames = 0;
  }
}

// The engine's average frame rate, and the lowest since the warm-up for the shutdown's line.
void UpdateFrameRateFigures() {
  FrameLoopState& f = frame_loop;
  f.fps_average = RoundHalfEven(Engine3DStatus(kStatusAverageFps));
  if (f.fps_min_warmup >= 1)
    --f.fps_min_warmup;
  else if (f.fps_average < f.fps_min)
    f.fps_min = f.fps_average;
}

// The 2D layers, back to front.
void Draw2DLayers() {
  RUN_STEP(DrawEditorObjectMenu);
  RUN_STEP(UpdateArrival);
  if (HasHudLayers()) {
    RUN_STEP(DrawHud);
    RUN_STEP(UpdateEnhancementScreen);
    RUN_STEP(UpdateDroidInventoryPanel);
    RUN_STEP(UpdateExitRequest);
  }
  RUN_STEP(DrawFloatingTextLayer);
  RUN_STEP(UpdateWindowDispatch);
  if (IsBattleScene()) RUN_STEP(UpdateBattleCommandPanel);
  RUN_STEP(UpdateScreenFades);
  if (pause_menu.pause_menu_open == 1) RUN_STEP(UpdatePauseMenu);
  RUN_STEP(DrawClipLetterbox);
  RUN_STEP(DrawRaceDisplay);
  RUN_STEP(DrawTechnicalOverlay);
}

// The finished frame goes to the screen.
void Flip() { screen_flip(); }

}  // namespace

void RunFramePass() {
  RUN_STEP(UpdateStartClip);
  RUN_STEP(UpdateFirstAutoSave);
  RUN_STEP(UpdatePickRays);
  RUN_STEP(ReadInput);
  RUN_STEP(UpdateEscapeKey);
  UpdatePlayerControl();
  RUN_STEP(UpdateHudKeys);
  RUN_STEP(UpdateDeveloperKeys);
  RUN_STEP(CullFarPlacedObjects);
  RunUpdaters();
  RUN_STEP(Render);
  RUN_STEP(CheckLowFrameRate);
  RUN_STEP(UpdateFrameRateFigures);
  Draw2DLayers();
  RUN_STEP(Flip);
  RUN_STEP(UpdateRespawn);
}

int64_t FrameRateMinimum() {
  const FrameLoopState& f = frame_loop;
  return f.fps_min_warmup >= 1 ? std::min(f.fps_min, f.fps_average) : f.fps_min;
}

void RunFrameLoop() {
  for (;;) {
    platform_begin_pass();
    RunFramePass();
    if (platform_frames_done()) RequestLeave();
    if (exit_request.exit_flag == kExitLeave) break;
  }
}
