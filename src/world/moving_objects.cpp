/*
 * Registers moving objects, then switches their programs on and off or restores them.
 * RegisterMovingObject keeps only the usable names from a "|"-separated list and puts both strokes
 * at rest at the start. It stores the position in world units and spawns the type's particle
 * emitters at their offsets. SetMovingObjectState starts resting programs from the end they rest
 * at, or lets loops stop at their next end. RestoreMovingObjectState puts an object back at the
 * start or end of its stroke.
 */
#include "world/moving_objects.h"

#include <cmath>

#include "core/data_file.h"
#include "core/log.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/movement_defs.h"
#include "model/defs/object_types.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "services/sound_playback.h"
#include "world/keep_current.h"

namespace {

// These are the ten kinds the movement programs dispatch on; a definition of any other kind is
// logged and dropped at registration.
bool IsMovementKind(const std::string& kind) {
  for (const char* known :
       {"move_fix", "move_loop", "rotate_fix", "rotate_loop", "rotate_loop_fix", "turn",
        "scale_loop", "move_rnd", "rotate_loop_rnd", "rotate_loop_rnd_2"})
    if (kind == known) return true;
  return false;
}

// The strokes of these programs end only by arriving, which takes a positive speed.
bool NeedsSpeed(const std::string& kind) {
  return kind == "move_fix" || kind == "move_loop" || kind == "rotate_fix" ||
         kind == "rotate_loop" || kind == "rotate_loop_fix";
}

// A program that could never run or never come to rest would keep its object (and a lift's rider)
// busy for good: such a name is logged and left out.
bool UsableMovement(const std::string& name, const std::string& object_type) {
  const MovementDef* def = movement_defs.MovementDefs.Find(name);
  if (!def) {
    WriteLog("! Movement not configured : " + name + " (" + object_type + ") !");
    return false;
  }
  if (!IsMovementKind(def->kind)) {
    WriteLog("! Unknown movement kind : " + name + "," + def->kind + " (" + object_type + ") !");
    return false;
  }
  // Written as !(speed > 0) so that a NaN speed is rejected as well as a zero or negative one.
  if (NeedsSpeed(def->kind) && !(def->speed > 0.0f)) {
    WriteLog("! Movement without speed : " + name + " (" + object_type + ") !");
    return false;
  }
  return true;
}

// An object at rest at the far end sets out backwards (-1); any other state sets out forwards (1).
int8_t DirectionFrom(int64_t state) { return state == kMoveRestEnd ? -1 : 1; }

bool IsLoop(const std::string& kind) { return kind == "move_loop" || kind == "rotate_loop"; }

}  // namespace

void RegisterMovingObject(int64_t entity, const std::string& object_type,
                          const std::string& movement_names, float x, float y, float z, float rx,
                          float ry, float rz) {
  // The record is keyed by the entity number; registering an entity again reuses it and appends
  // the new names to the old ones.
  MovingObject& m = moving_objects.MovingObjects.FindOrAdd(std::to_string(entity));
  bool named = false;
  for (int64_t i = 1; i <= CountFields(movement_names, "|"); ++i) {
    const std::string name = TextField(movement_names, i, "|");
    if (name.empty()) continue;
    named = true;
    if (UsableMovement(name, object_type)) m.movements.Append() = name;
  }
  if (!named) WriteLog("! Moving object without movement : " + object_type + " !");

  const ObjectType& type = object_types.ObjectTypes.Read(object_type);
  // Both directions start at 0; SetMovingObjectState gives them 1 or -1 when it starts the object
  // from rest.
  m.move_direction = 0;
  m.rotate_direction = 0;
  m.move_state = kMoveRestStart;
  m.rotate_state = kMoveRestStart;
  m.act_type = type.action_type;
  m.entity = entity;

  const float ws = world_values.world_scale;
  m.rotation = m.start_rotation = {rx, ry, rz};
  m.position = m.start_position = {x * ws, y * ws, z * ws};
  m.scale = m.start_scale = {GetEntityAttribute(entity, 22), GetEntityAttribute(entity, 23),
                             GetEntityAttribute(entity, 24)};
  m.scale_direction = 1;

  // Several names match no definition, so their targets stay next to the start until the first
  // step draws new ones.
  const MovementDef& def = movement_defs.MovementDefs.Read(movement_names);
  for (size_t i = 0; i < 3; ++i)
    m.random_target[i] = m.start_position[i] + RollSignedFloat(std::fabs(def.vector[i])) * ws;
  for (size_t i = 0; i < 3; ++i)
    m.random_rotation_target[i] = m.start_rotation[i] + RollSignedFloat(std::fabs(def.vector[i]));

  // Field 1 of each particle line names the effect, and fields 2 to 4 give the emitter's offset
  // from the position; an emitter that comes back as 0 is not kept.
  for (const std::string& line : type.particles) {
    const int64_t emitter = SpawnParticleEffect("any", Field(line, 1), m.position[0], m.position[1],
                                                m.position[2], -1, 0);
    if (emitter == 0) continue;
    m.emitters.Append() = {emitter,
                           {FloatField(line, 2), FloatField(line, 3), FloatField(line, 4)}};
  }
  // The type's dynamic light is made once, by the active object the same line registers: it hangs
  // on the entity, so it follows every move and turn, and the switching and destruction reach it.
}

void SetMovingObjectState(int8_t on, int64_t entity) {
  Map<MovingObject>& all = moving_objects.MovingObjects;
  // A negative entity takes the record the map currently stands on.
  MovingObject* m = entity >= 0 ? all.Find(std::to_string(entity)) : all.Current();
  if (!m) return;
  const ActType& type = act_types.ActTypes.Read(m->act_type);
  if (m->active == 0) {
    const auto& p = m->position;
    // Only an inactive object plays a sound here: sound_on when it rests at the start, sound_off
    // when it rests at the end, and the name "none" plays nothing.
    if (m->move_state == kMoveRestStart && type.sound_on != "none")
      PlayNamedSound3D(type.sound_on, p[0], p[1], p[2], 0);
    if (m->move_state == kMoveRestEnd && type.sound_off != "none")
      PlayNamedSound3D(type.sound_off, p[0], p[1], p[2], 0);
  }
  // Switching off lets one-way strokes run to their end: loops are only told to stop at their next
  // end and turns lose their flag. active stays 1 until every program reports rest.
  if (on == 0 && m->active == 1) {
    for (m->movements.Reset(); const std::string* name = m->movements.Next();) {
      const std::string& kind = movement_defs.MovementDefs.Read(*name).kind;
      if (IsLoop(kind)) {
        m->move_state = kMoveStopping;
        m->rotate_state = kMoveStopping;
      } else if (kind == "turn") {
        m->turn_flag = 0;
      }
    }
  } else if (on == 1 && m->active == 0) {
    for (m->movements.Reset(); m->movements.Next();) {
      // An object that is not at rest keeps its direction and simply runs on.
      if (m->move_state <= kMoveRestEnd) {
        m->move_direction = DirectionFrom(m->move_state);
        m->rotate_direction = DirectionFrom(m->rotate_state);
      }
      m->move_state = kMoveRunning;
      m->rotate_state = kMoveRunning;
      m->turn_flag = 1;
    }
    m->active = 1;
  }
}

void RestoreMovingObjectState(const std::string& name, int8_t move_value, int8_t rotate_value) {
  const ActiveObject* object = active_objects.ActiveObjects.Find(name);
  if (!object) return;
  Map<MovingObject>& all = moving_objects.MovingObjects;
  KeepCurrent<MovingObject> keep(all);
  MovingObject* m = all.Find(std::to_string(object->entity));
  if (!m) return;
  // The movement named in field 2 of the act type's turn_on_act decides how the saved values are
  // applied.
  const std::string movement = Field(act_types.ActTypes.Read(object->act_type).turn_on_act, 2);
  const MovementDef& def = movement_defs.MovementDefs.Read(movement);
  m->move_state = move_value;
  m->rotate_state = rotate_value;
  const float ws = world_values.world_scale;
  if (def.kind == "move_fix" || def.kind == "move_loop") {
    m->rotate_direction = rotate_value == 1 ? -1 : 1;
    // A value of 1 places the object at the far end, heading back: with start (0,0,0), vector
    // (0,2,0) and world_scale 10 it goes to (0,20,0) with direction -1.
    m->move_direction = move_value == 1 ? -1 : 1;
    for (size_t i = 0; i < 3; ++i)
      m->position[i] = m->start_position[i] + (move_value == 1 ? def.vector[i] * ws : 0.0f);
    MoveEntity2(m->entity, m->position[0], m->position[1], m->position[2], kSpaceWorld);
    // A loop is set running again, and is made active only when its active object's state is 1.
    if (def.kind == "move_loop") {
      m->move_state = kMoveRunning;
      if (object->state == 1) m->active = 1;
    }
  } else if (def.kind == "rotate_fix") {
    m->move_direction = move_value == 1 ? -1 : 1;
    m->rotate_direction = rotate_value == 1 ? -1 : 1;
    for (size_t i = 0; i < 3; ++i)
      m->rotation[i] = m->start_rotation[i] + (rotate_value == 1 ? def.vector[i] : 0.0f);
    RotateEntity2(m->entity, m->rotation[0], m->rotation[1], m->rotation[2], kSpaceWorld);
  } else if (def.kind == "turn") {
    m->active = object->state == 1 ? 1 : 0;
    m->turn_flag = object->state == 1 ? 1 : 0;
  }
}
