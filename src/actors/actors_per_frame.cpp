#include "actors/actors_per_frame.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_behaviour.h"
#include "actors/actor_update.h"
#include "actors/camera_quake.h"
#include "actors/carried_object.h"
#include "actors/faction_roster.h"
#include "actors/fall_guard.h"
#include "actors/patrol_points.h"
#include "actors/turret_update.h"
#include "actors/walk_progress.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/actors.h"
#include "model/actors_per_frame.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/enhancement_screen.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/scene_settings.h"
#include "model/town_windows.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/hero_start.h"
#include "services/sound_playback.h"

namespace {

constexpr float kHuntStep = 0.25f;
constexpr float kHoldReach = 0.16f;
constexpr float kHoldStep = 0.25f;

HeroMotionState& Motion() { return hero_motion; }

// 1. What the control asked for fades by scene type while nothing drives it.
void DampHeroMovement() {
  HeroMotionState& m = Motion();
  auto damp_speed = [&m](float factor) {
    m.hero_speed *= factor;
    if (std::fabs(m.hero_speed) < 0.5f) m.hero_speed = 0.0f;
  };
  auto damp_move = [](float& value, float factor) {
    value *= factor;
    if (std::fabs(value) < 0.1f) value = 0.0f;
  };
  switch (world_values.scene_type) {
    case kSceneSmallBattle:
    case kSceneBigBattle:
      if (m.hero_move_state == 0 || m.hero_move_state == 2) damp_speed(0.975f);
      break;
    case kSceneTown:
      if (m.hero_move_code == 0) damp_speed(0.65f);
      break;
    case kSceneRace: {
      // A held key brakes the old movement while the control adds the new one; without one the
      // flyer coasts.
      const float factor = m.hero_move_code != 0 ? 0.75f : 0.95f;
      damp_move(m.hero_move_x, factor);
      damp_move(m.hero_move_y, factor);
      damp_move(m.hero_move_z, factor);
      break;
    }
    default:
      if (m.hero_move_state == 0) damp_speed(0.85f);
      break;
  }
}

// 2. Once any limit is set all six hold, in data units.
void KeepHeroInBounds(const Actor& hero) {
  const SceneSettings& s = scene_settings;
  const float sum = s.camera_scene_limit_x_min + s.camera_scene_limit_x_max +
                    s.camera_scene_limit_y_min + s.camera_scene_limit_y_max +
                    s.camera_scene_limit_z_min + s.camera_scene_limit_z_max;
  if (sum == 0.0f) return;
  const float ws = world_values.world_scale;
  auto clamp = [](float v, float lo, float hi) { return std::max(std::min(v, hi), lo); };
  const int64_t body = hero.phys_entity;
  const float x = clamp(EntityX(body) / ws, s.camera_scene_limit_x_min, s.camera_scene_limit_x_max);
  const float y = clamp(EntityY(body) / ws, s.camera_scene_limit_y_min, s.camera_scene_limit_y_max);
  const float z = clamp(EntityZ(body) / ws, s.camera_scene_limit_z_min, s.camera_scene_limit_z_max);
  MoveEntity2(body, x * ws, y * ws, z * ws, kSpaceWorld);
}

// 3. Walk while a movement key is held, else idle; a finished run starts again.
void AnimateHero(const Actor& hero) {
  const char* animation = Motion().hero_move_code != 0 ? "Walk" : "Idle";
  if (EntityAnimationStatus(hero.model_entity, animation) != 2) return;
  StartEntityAnimation2(hero.legs_model_entity, animation, 0);
  StartEntityAnimation2(hero.model_entity, animation, 0);
}

// 4. The strafing roll returns to level.
void ReturnRoll(const ActorType& type) {
  HeroMotionState& m = Motion();
  const float step = engine_config.actor_cam_shift_angle_z;
  if (m.hero_move_state < 2 && std::fabs(m.hero_roll_shift) > step)
    m.hero_roll_shift += m.hero_roll_shift > 0.0f ? -step : step;
  if (type.entity_loc_stagger == 1) m.hero_roll_shift = 0.0f;
}

// 5. A hero standing still rises a little with the render rate; a divisor of 0 gives nothing to
// rise by.
void AlignHeroHeight(const Actor& hero, const ActorType& type) {
  HeroMotionState& m = Motion();
  const float divisor = engine_config.actor_height_alignment_kf;
  if (!(hero.life > 0.0f) || type.body_entity == "empty_1" || m.hero_move_y != 0.0f) return;
  if (divisor == 0.0f) return;
  m.hero_move_y = static_cast<float>(frame_loop.render_rate) / divisor;
}

void PutHero(const std::string& name, float x, float y, float z) {
  const HeroMotionState& m = Motion();
  UpdateActor(name, x, y, z, m.hero_pitch, m.hero_yaw, m.hero_roll, kActorMoveTo);
}

// 6. After a scene load, an arrival or a camera flight the hero is held at its start or at the
// teleport target for a few frames.
void PlaceHero(const std::string& name) {
  const HeroStartState& s = hero_start;
  const float ws = world_values.world_scale;
  if (TakeHeroStartFrame())
    PutHero(name, s.hero_start_x * ws, s.hero_start_y * ws, s.hero_start_z * ws);
  if (TakeTeleportTargetFrame())
    PutHero(name, s.teleport_target_x * ws, s.teleport_target_y * ws, s.teleport_target_z * ws);
}

// 7. An explosion's spin, once.
void SpinHero() {
  HeroMotionState& m = Motion();
  if (m.hero_spin_angle < 1) return;
  m.hero_pitch += static_cast<float>(RollSigned(m.hero_spin_angle));
  m.hero_yaw += static_cast<float>(RollSigned(m.hero_spin_angle));
  m.hero_spin_angle = 0;
}

// 9. A ground-following hero: five rays under its body give the ground's mean and highest
// height; it sinks toward the mean and settles just above the highest.
void HoverHero(const std::string& name, const Actor& hero, const ActorType& type) {
  HeroMotionState& m = Motion();
  if (type.smart_terrain != 1 || m.hero_jump_strength >= 1) return;
  ActorsFrameState& f = actors_frame;
  const int64_t body = hero.phys_entity;
  const float h = hero.body_height * 2.0f;
  const float px = EntityX(body), py = EntityY(body) - hero.body_height, pz = EntityZ(body);
  const float w = EntityBoundingBox(body, kBoxMaxX) * 1.1f;
  const float offsets[5][2] = {{0.0f, 0.0f}, {w, 0.0f}, {-w, 0.0f}, {0.0f, w}, {0.0f, -w}};
  FixedArray<GroundRay>& rays = actors.ActorGroundRays;
  float sum = 0.0f;
  int hits = 0;
  float highest = -1000000.0f;
  for (int i = 0; i < 5; ++i) {
    const float x = px + offsets[i][0], z = pz + offsets[i][1];
    const GroundRay ray{RayCollide(x, py + h, z, x, py - 2.0f * h, z), PickY()};
    if (i < rays.Size()) rays[i] = ray;
    if (ray.hit != -1) {
      sum += ray.height;
      ++hits;
    }
    highest = std::max(highest, ray.height);
  }
  if (hits > 0) f.hover_average = sum / static_cast<float>(hits);
  if (m.hero_jump_strength == 0) {
    const float above = py - f.hover_average;
    m.hero_move_y = above > 0.65f ? -type.fall_speed : -std::fabs(above);
  }
  if (std::fabs(highest - py) < 2.5f && m.hero_jump_frames == 0) {
    PutHero(name, px, highest + hero.body_height + 0.08f, pz);
    f.hover_freeze_frames = 20;
  }
}

// 10. The jump: it lifts the hero while its strength lasts and holds the hovering off for its
// frames.
void RunJump(const ActorType& type) {
  HeroMotionState& m = Motion();
  ActorsFrameState& f = actors_frame;
  if (m.hero_jump_frames >= 1) {
    f.hover_freeze_frames = 0;
    --m.hero_jump_frames;
  }
  if (m.hero_jump_strength >= 1) {
    m.hero_move_y += type.jump_speed;
    --m.hero_jump_strength;
  }
  if (f.hover_freeze_frames >= 1) {
    m.hero_move_y = 0.0f;
    --f.hover_freeze_frames;
  }
}

// 11. and 12. The hero moves by this frame's movement and the quake's shake; the speed it moved
// at is kept for the collisions.
void MoveHero(const std::string& name) {
  const HeroMotionState& m = Motion();
  const ActorsFrameState& f = actors_frame;
  UpdateActor(name, m.hero_move_x + f.quake_offset_x, m.hero_move_y + f.quake_offset_y,
              m.hero_move_z + f.quake_offset_z, m.hero_pitch, m.hero_yaw, m.hero_roll,
              kActorMoveBy);
  actors_frame.hero_speed_effective = m.hero_speed * hero_values.hero_speed_factor;
}

// 13. The distance covered between the two previous samples, averaged over five frames.
void SampleHeroSpeed(const Actor& hero) {
  ActorsFrameState& f = actors_frame;
  f.sample_distance +=
      Distance3D(f.previous_x, f.previous_y, f.previous_z, f.sample_x, f.sample_y, f.sample_z);
  f.previous_x = f.sample_x;
  f.previous_y = f.sample_y;
  f.previous_z = f.sample_z;
  f.sample_x = EntityX(hero.phys_entity);
  f.sample_y = EntityY(hero.phys_entity);
  f.sample_z = EntityZ(hero.phys_entity);
  if (++f.sample_frames < 5) return;
  Motion().hero_speed_avg = f.sample_distance / 5.0f;
  f.sample_distance = 0.0f;
  f.sample_frames = 0;
}

// 14. While a town window or the enhancement screen is open, or a lift carries the hero, it is
// held at the anchor, drawn there when it is away.
void HoldHero(const std::string& name, const Actor& hero) {
  HeroMotionState& m = Motion();
  const bool held = enhancement_screen.enchant_menu_state != kEnchantClosed ||
                    m.hero_attached_to_object >= 1 || !town_windows.current_window.empty();
  if (!held) return;
  const float ax = m.hero_anchor_x, ay = m.hero_anchor_y, az = m.hero_anchor_z;
  if (IsInRange(hero.x, ax, kHoldReach) != 0 && IsInRange(hero.y, ay, kHoldReach) != 0 &&
      IsInRange(hero.z, az, kHoldReach) != 0) {
    PutHero(name, ax, ay, az);
    return;
  }
  float x = hero.x, y = hero.y, z = hero.z;
  MoveToward3D(x, y, z, ax, ay, az, kHoldStep);
  PutHero(name, x, y, z);
}

// The lift of an idle actor makes up for what gravity took from it since its last update, up to
// npc_idle_lift: the engine stops a body each time it is placed, so gravity takes far less than
// the lift in a frame, and a full lift would carry the actor up and away.
float IdleLift(const Actor& actor) {
  const float fallen = actor.y - EntityY(actor.phys_entity);
  return std::clamp(fallen, 0.0f, actors_frame.npc_idle_lift);
}

// Toward the hunt point, or round what stops the hunter; a hunter that finds no way gives up the
// chase and stands, as after losing its target, before it goes back to its round.
void Hunt(const std::string& name, Actor& actor) {
  float to_x = actor.hunt_x, to_z = actor.hunt_z;
  if (!HuntWay(name, actor, to_x, to_z)) {
    DropActorTarget(actor);
    actor.ai_state = "turn";
    UpdateActor(name, 0.0f, IdleLift(actor), 0.0f, 0.0f, 0.0f, 0.0f, kActorMoveBy);
    return;
  }
  float x = actor.x, y = actor.y, z = actor.z;
  MoveToward3D(x, y, z, to_x, actor.hunt_y, to_z, kHuntStep);
  UpdateActor(name, x, y, z, 0.0f, 0.0f, 0.0f, kActorWalkTo);
}

void MoveOtherActors() {
  Map<Actor>& all = actors.Actors;
  TakeFactionRoster();
  for (Map<Actor>::Walk walk(all); Actor* actor = walk.Next();) {
    const std::string& name = all.CurrentKey();
    if (name == actors.hero_actor_name || !(actor->life > 0.0f)) continue;
    if (actor->ai_state == "hunt") {
      Hunt(name, *actor);
    } else if (actor->ai_state == "patrol" && !actor->patrol_points.Empty()) {
      Patrol(name, *actor);
    } else {
      UpdateActor(name, 0.0f, IdleLift(*actor), 0.0f, 0.0f, 0.0f, 0.0f, kActorMoveBy);
    }
  }
  DropFactionRoster();
}

// 17. Footsteps in town follow the hero's pace.
void PlayTownFootsteps(const Actor& hero, const ActorType& type) {
  if (world_values.scene_type != kSceneTown) return;
  ActorsFrameState& f = actors_frame;
  const HeroMotionState& m = Motion();
  if (--f.step_sound_countdown < 0) f.step_sound_countdown = 0;
  if (m.hero_move_code == 0 || m.hero_jump_frames >= 1 || type.snd_step.Empty()) return;
  f.step_sound_interval = m.hero_speed_avg >= 0.25f ? RoundHalfEven(16.0f / m.hero_speed_avg) : 41;
  if (f.step_sound_countdown >= 1) return;
  f.step_sound_countdown = f.step_sound_interval;
  const int64_t pick = rand_upto(type.snd_step.Size() - 1);
  int64_t i = 0;
  for (const std::string& sound : type.snd_step) {
    if (i++ == pick) {
      PlayNamedSound3D(sound, hero.x, hero.y, hero.z, 0);
      return;
    }
  }
}

// A hero of a type no file defines reads it as all zeros.
const ActorType& HeroType(const Actor& hero) {
  static const ActorType no_type{};
  const ActorType* found = actor_types.ActorTypes.Find(hero.actor_type);
  return found ? *found : no_type;
}

// Steps 1. to 15., on the hero.
void UpdateHero(const std::string& name, Actor& hero) {
  const ActorType& type = HeroType(hero);
  DampHeroMovement();
  KeepHeroInBounds(hero);
  AnimateHero(hero);
  ReturnRoll(type);
  AlignHeroHeight(hero, type);
  PlaceHero(name);
  SpinHero();
  ShakeCameraQuake();
  HoverHero(name, hero, type);
  RunJump(type);
  MoveHero(name);
  SampleHeroSpeed(hero);
  HoldHero(name, hero);
  CarryHeroObject(hero);
}

}  // namespace

void UpdateActors() {
  const std::string& name = actors.hero_actor_name;
  Actor* hero = actors.Actors.Find(name);
  if (hero) {
    UpdateHero(name, *hero);
  } else {
    // Without a hero the counters run down all the same.
    DampHeroMovement();
    PlaceHero(name);
    SpinHero();
    ShakeCameraQuake();
  }
  MoveOtherActors();
  CatchFallenActors();
  if (hero) PlayTownFootsteps(*hero, HeroType(*hero));
  UpdateTurrets();
}

void CreateGroundRays() {
  actors.NpcGroundRays.Create(5);
  actors.ActorGroundRays.Create(6);
}
