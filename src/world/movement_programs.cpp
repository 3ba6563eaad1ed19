#include "world/movement_programs.h"

#include <algorithm>
#include <cmath>

#include "actors/hero_motion.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/movement_defs.h"
#include "model/moving_objects.h"
#include "model/placed_objects.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"
#include "world/keep_current.h"
#include "world/sound_sources.h"

namespace {

// The eased step never falls below this share of the speed: a step that shrank to nothing would
// leave the stroke (and a lift's rider) short of its end for good.
constexpr float kLeastEasedStep = 0.1f;
// How far below the hero's feet a lift he stands on may be (world units).
constexpr float kStandReach = 3.0f;

// Per axis: out, v >= 0 and c >= start + v or v < 0 and c <= start + v; back, v <= 0 and
// c >= start or v > 0 and c <= start. All three axes must have arrived.
bool Arrived(const Vec3& c, const Vec3& start, const Vec3& v, bool out) {
  for (size_t i = 0; i < 3; ++i) {
    const bool axis = out ? (v[i] >= 0 ? c[i] >= start[i] + v[i] : c[i] <= start[i] + v[i])
                          : (v[i] <= 0 ? c[i] >= start[i] : c[i] <= start[i]);
    if (!axis) return false;
  }
  return true;
}

Vec3 StrokeTarget(const Vec3& start, const Vec3& v, int8_t direction) {
  if (direction == -1) return start;
  return {start[0] + v[0], start[1] + v[1], start[2] + v[2]};
}

void Step(Vec3& point, const Vec3& target, float step) {
  MoveToward3D(point[0], point[1], point[2], target[0], target[1], target[2], step);
}

const ActType& ActOf(const MovingObject& m) { return act_types.ActTypes.Read(m.act_type); }

bool CarriesHero(const MovingObject& m) {
  return Field(ActOf(m).activate_act, 1) == "atach_actor_to_object";
}

// The entity, its emitters and its light go to the position.
void PlaceFollowers(MovingObject& m) {
  const Vec3& p = m.position;
  MoveEntity2(m.entity, p[0], p[1], p[2], kSpaceWorld);
  for (m.emitters.Reset(); const AttachedEmitter* e = m.emitters.Next();)
    MoveParticleEmitter2(e->emitter, p[0] + e->offset[0], p[1] + e->offset[1], p[2] + e->offset[2],
                         kSpaceWorld);
  if (m.light != 0) MoveLight2(m.light, p[0], p[1], p[2], kSpaceWorld);
}

// A lift takes the hero only when he stands on it: inside its box, or with the ray down from his
// feet meeting it first. A lift moved by its timer far from him leaves him where he is.
bool HeroStandsOn(int64_t entity) {
  const Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero || !IsEntity(entity)) return false;
  if (IsPointInEntityBox(entity, hero->x, hero->y, hero->z) != 0) return true;
  const float feet = hero->y - hero->body_height;
  return RayCollide(hero->x, feet, hero->z, hero->x, feet - kStandReach, hero->z) == entity;
}

// Step 7 of the position programs: the followers, the rider and the moving sound.
void FollowPosition(MovingObject& m) {
  PlaceFollowers(m);
  const float ws = world_values.world_scale;
  if (CarriesHero(m) && (m.carrying_hero == 1 || HeroStandsOn(m.entity))) {
    if (const ActiveObject* object = FindActiveObjectByEntity(m.entity)) {
      m.carrying_hero = 1;
      CarryHeroOnLift(object->point[0] * ws + m.position[0], object->point[1] * ws + m.position[1],
                      object->point[2] * ws + m.position[2]);
    }
  }
  if (m.sound_source > 0) MoveSoundSource(m.sound_source - 1, m.position);
}

// A lift lets its rider go when it comes to rest; a lift that carries nobody lets nobody go.
void ReleaseRider(MovingObject& m) {
  if (m.carrying_hero == 0) return;
  m.carrying_hero = 0;
  ReleaseHeroFromLift();
}

// A one-way slide at rest at the start (state 0) or the far end (state 1).
void MoveFixArrived(MovingObject& m, int64_t state) {
  ActiveObject* object = FindActiveObjectByEntity(m.entity);
  if (object) object->state = state;
  const ActType& act = ActOf(m);
  if (!act.move_end_sound.empty())
    PlayNamedSound3D(act.move_end_sound, m.position[0], m.position[1], m.position[2], 0);
  ReleaseRider(m);
  if (!object || object->state_links.Empty()) return;
  if (act_types.ActTypes.Read(object->act_type).activate_act != "set_link_objects_state") return;
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  KeepCurrent<ActiveObject> keep(all);
  for (object->state_links.Reset(); const std::string* link = object->state_links.Next();)
    if (ActiveObject* linked = all.Find(*link)) linked->deferred_on_countdown = 3;
}

void SetObjectState(const MovingObject& m, int64_t state) {
  if (ActiveObject* object = FindActiveObjectByEntity(m.entity)) object->state = state;
}

// "move_fix" and "move_loop"; returns whether the program rests.
bool RunMove(MovingObject& m, const MovementDef& def, bool loop) {
  if (m.move_state < kMoveRunning) return true;
  const float ws = world_values.world_scale;
  const Vec3 v{def.vector[0] * ws, def.vector[1] * ws, def.vector[2] * ws};
  float speed = def.speed;
  const float length = Length(v);
  if (def.easing != 0.0f && length > 0.0f) {
    const Vec3& s = m.start_position;
    const float covered = Distance(s, m.position);
    const float done = m.move_direction == -1 ? length - covered : covered;
    speed = std::max(def.speed - def.easing * std::fabs(done / (length / 100.0f)),
                     def.speed * kLeastEasedStep);
  }
  Step(m.position, StrokeTarget(m.start_position, v, m.move_direction), speed);
  bool rests = false;
  if (m.move_direction == -1 && Arrived(m.position, m.start_position, v, false)) {
    m.move_direction = 1;
    if (!loop) {
      m.move_state = kMoveRestStart;
      rests = true;
      MoveFixArrived(m, 0);
    } else if (m.move_state == kMoveStopping) {
      m.move_state = kMoveRestStart;
      rests = true;
      ReleaseRider(m);
    }
  }
  if (m.move_direction == 1 && Arrived(m.position, m.start_position, v, true)) {
    m.move_direction = -1;
    if (!loop) {
      m.move_state = kMoveRestEnd;
      MoveFixArrived(m, 1);
    } else if (m.move_state == kMoveStopping) {
      m.move_state = kMoveRestEnd;
      ReleaseRider(m);
    }
  }
  if (m.move_state > kMoveRestEnd) FollowPosition(m);
  return rests;
}

// "rotate_fix", "rotate_loop" and "rotate_loop_fix"; returns whether the program rests.
bool RunRotate(MovingObject& m, const MovementDef& def) {
  if (m.rotate_state < kMoveRunning) return true;
  const Vec3& v = def.vector;
  Step(m.rotation, StrokeTarget(m.start_rotation, v, m.rotate_direction), def.speed);
  bool rests = false;
  if (m.rotate_direction == -1 && Arrived(m.rotation, m.start_rotation, v, false)) {
    m.rotate_direction = 1;
    if (def.kind == "rotate_loop" && m.rotate_state != kMoveStopping) {
      // a running loop turns round
    } else {
      m.rotate_state = kMoveRestStart;
      if (def.kind != "rotate_loop") m.move_state = kMoveRestStart;
      if (def.kind == "rotate_fix") SetObjectState(m, 0);
      rests = true;
    }
  }
  if (m.rotate_direction == 1 && Arrived(m.rotation, m.start_rotation, v, true)) {
    m.rotate_direction = -1;
    if (def.kind == "rotate_fix") {
      m.rotate_state = kMoveRestEnd;
      m.move_state = kMoveRestEnd;
      SetObjectState(m, 1);
    } else if (def.kind == "rotate_loop" && m.rotate_state == kMoveStopping) {
      m.rotate_state = kMoveRestEnd;
    }
  }
  if (m.rotate_state > kMoveRestEnd) {
    RotateEntity2(m.entity, m.rotation[0], m.rotation[1], m.rotation[2], kSpaceWorld);
    TurnPlacedObject(m.entity, m.rotation);
  }
  return rests;
}

void RunScaleLoop(MovingObject& m, const MovementDef& def) {
  const float step = def.speed * static_cast<float>(m.scale_direction);
  bool over = false, under = false;
  for (size_t i = 0; i < 3; ++i) {
    m.scale[i] += step;
    over = over || m.scale[i] > m.start_scale[i] + def.vector[i];
    under = under || m.scale[i] < m.start_scale[i];
  }
  if (m.scale_direction == 1 && over)
    m.scale_direction = -1;
  else if (m.scale_direction == -1 && under)
    m.scale_direction = 1;
  ScaleEntity2(m.entity, m.scale[0], m.scale[1], m.scale[2], kSpaceWorld);
}

// Whether any (all = false) or every (all = true) axis lies strictly within half a step.
bool NearTarget(const Vec3& c, const Vec3& target, float speed, bool all) {
  int64_t near = 0;
  for (size_t i = 0; i < 3; ++i) near += IsInRange(c[i], target[i], speed / 2.0f);
  return all ? near == 3 : near > 0;
}

void RunMoveRandom(MovingObject& m, const MovementDef& def) {
  const float ws = world_values.world_scale;
  if (NearTarget(m.position, m.random_target, def.speed, false))
    for (size_t i = 0; i < 3; ++i)
      m.random_target[i] = m.start_position[i] + RollSignedFloat(def.vector[i] * ws);
  Step(m.position, m.random_target, def.speed);
  PlaceFollowers(m);
}

void RunRotateRandom(MovingObject& m, const MovementDef& def, bool all_axes) {
  if (NearTarget(m.rotation, m.random_rotation_target, def.speed, all_axes))
    for (size_t i = 0; i < 3; ++i)
      m.random_rotation_target[i] = m.start_rotation[i] + RollSignedFloat(def.vector[i]);
  for (size_t i = 0; i < 3; ++i) {
    const float d = m.random_rotation_target[i] - m.rotation[i];
    m.rotation[i] += def.speed * static_cast<float>((d > 0.0f) - (d < 0.0f));
  }
  RotateEntity2(m.entity, m.rotation[0], m.rotation[1], m.rotation[2], kSpaceWorld);
}

// One program of the object; returns whether it rests.
bool RunProgram(MovingObject& m, const MovementDef& def) {
  const std::string& kind = def.kind;
  if (kind == "move_fix") return RunMove(m, def, false);
  if (kind == "move_loop") return RunMove(m, def, true);
  if (kind == "rotate_fix" || kind == "rotate_loop" || kind == "rotate_loop_fix")
    return RunRotate(m, def);
  if (kind == "turn") {
    if (m.turn_flag != 1) return true;
    RotateEntity2(m.entity, def.vector[0], def.vector[1], def.vector[2], kSpaceOffset);
  } else if (kind == "scale_loop") {
    RunScaleLoop(m, def);
  } else if (kind == "move_rnd") {
    RunMoveRandom(m, def);
  } else if (kind == "rotate_loop_rnd") {
    RunRotateRandom(m, def, false);
  } else if (kind == "rotate_loop_rnd_2") {
    RunRotateRandom(m, def, true);
  }
  return false;
}

}  // namespace

void UpdateMovementPrograms() {
  Map<MovingObject>& all = moving_objects.MovingObjects;
  for (all.Reset(); MovingObject* m = all.Next();) {
    if (m->active != 1 || !IsEntity(m->entity)) continue;
    int64_t rested = 0;
    for (m->movements.Reset(); const std::string* name = m->movements.Next();)
      if (RunProgram(*m, movement_defs.MovementDefs.Read(*name))) ++rested;
    if (rested == m->movements.Size()) m->active = 0;
  }
}
