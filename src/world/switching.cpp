/*
 * Switches active objects and applies what their act type says for that direction.
 * SetActiveObjectState finds the object, sets its state, sets or clears the quest event and plays
 * the switching sound. It then hands the act text to PerformAction, which dispatches on the text's
 * first field to helpers for material, texture, visibility and body, the linked emitter, the light
 * and movement. SetLinkedObjectsState applies the switch to each object listed in state_links,
 * with KeepCurrent guarding the walk position of the maps it searches.
 */
#include "world/switching.h"

#include <vector>

#include "core/data_file.h"
#include "core/vec3.h"
#include "defs/event_flags.h"
#include "model/defs/act_types.h"
#include "model/defs/movement_defs.h"
#include "model/defs/object_types.h"
#include "model/moving_objects.h"
#include "model/particles.h"
#include "model/placed_objects.h"
#include "platform/engine.h"
#include "scene/billboard_effects.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "services/sound_playback.h"
#include "world/keep_current.h"
#include "world/material_effects.h"

namespace {

void ChangeTexture(const ActiveObject& object, bool on) {
  // When switching off an object with no placed record, material 0 is used.
  int64_t material = 0;
  if (on) {
    material = TextureChangeMaterial(object.object_type);
  } else if (const PlacedObject* placed = FindPlacedObject(object.entity)) {
    material = placed->material_mark;
  }
  SetEntityMaterial(object.entity, MaterialID(material));
  // The material effect is moved so it follows the newly set material.
  MoveEntityMaterialEffect(object.entity, material);
}

void HideAndDisable(const ActiveObject& object, int64_t value) {
  HideEntity(object.entity, value);
  // A nonzero value hides the object and frees its body. 0 shows it and rebuilds the body from the
  // object type's physics values.
  if (value != 0) {
    FreeEntityBody(object.entity);
  } else if (object.has_body == 1) {
    // Only an object placed with a body gets one back.
    const ObjectType& type = object_types.ObjectTypes.Read(object.object_type);
    CreateEntityBody3(object.entity, type.phys_type, type.phys_weight, type.phys_elast,
                      type.phys_frict);
  }
  // The placed record's flag follows the same value, which the far-object culling checks before
  // showing an object.
  HidePlacedObject(object.entity, static_cast<int8_t>(value));
}

// Returns 0 when there is no linked name, no such effect, or its emitter is gone; callers treat 0
// as none.
int64_t LinkedEmitter(const ActiveObject& object) {
  if (object.linked_emitter.empty()) return 0;
  Map<ParticleEffect>& effects = particles.ParticleEffects;
  KeepCurrent<ParticleEffect> keep(effects);
  const ParticleEffect* effect = effects.Find(object.linked_emitter);
  return effect && IsParticleEmitter(effect->emitter) ? effect->emitter : 0;
}

// A burst of 200 frames takes over the linked emitter's name; the emitter that held the name is
// freed rather than left running where nothing can reach it.
void AddParticle(const ActiveObject& object) {
  if (object.linked_emitter.empty()) return;
  // The old emitter is freed before the new effect takes its name.
  if (const int64_t old = LinkedEmitter(object)) FreeParticleEmitter(old);
  KeepCurrent<ParticleEffect> keep(particles.ParticleEffects);
  const Vec3& at = object.linked_emitter_offset;
  SpawnParticleEffect(object.linked_emitter, object.linked_emitter_script, at[0], at[1], at[2], 200,
                      0);
}

// An object resting at its end point moves back (-1); any other state moves forward (+1).
int8_t DirectionFrom(int64_t state) { return state == kMoveRestEnd ? -1 : 1; }

// "move": the movement named by the act text's second field steers the object's moving record.
void SwitchMovement(const ActiveObject& object, const std::string& act, bool on) {
  Map<MovingObject>& all = moving_objects.MovingObjects;
  KeepCurrent<MovingObject> keep(all);
  // The moving record is keyed by the entity number as a decimal string; an object without one is
  // ignored.
  MovingObject* m = all.Find(std::to_string(object.entity));
  if (!m) return;
  const std::string kind = movement_defs.MovementDefs.Read(Field(act, 2)).kind;
  if (kind == "turn") {
    m->active = on ? 1 : 0;
    m->turn_flag = on ? 1 : 0;
  } else if (kind == "move_fix" || (kind == "move_loop" && on)) {
    // Either switch sends a one-way movement to its other end.
    m->active = 1;
    // A direction is chosen only when the movement rests; a running movement keeps the direction
    // it has.
    if (m->move_state <= kMoveRestEnd) {
      m->move_direction = DirectionFrom(m->move_state);
      m->rotate_direction = DirectionFrom(m->rotate_state);
    }
    m->move_state = kMoveRunning;
    m->rotate_state = kMoveRunning;
  } else if (kind == "move_loop") {
    m->active = 0;  // the loop freezes where it is
  } else if (kind == "rotate_fix" || kind == "rotate_loop") {
    m->active = 1;
    // Switching off restarts the rotation in its current direction; only switching on picks a new
    // direction from its rest state.
    if (on) m->rotate_direction = DirectionFrom(m->rotate_state);
    m->rotate_state = kMoveRunning;
  } else {
    m->active = on ? 1 : 0;
  }
}

void PerformAction(ActiveObject& object, const std::string& act, bool on) {
  // The act text's first field names the action; its second field is the integer some actions
  // take.
  const std::string word = Field(act, 1);
  const int64_t value = IntegerField(act, 2);
  if (word == "change_self_sfx") {
    SwitchEntityMaterialEffect(object.entity, on, false);
  } else if (word == "set_self_sfx") {
    SwitchEntityMaterialEffect(object.entity, on, true);
  } else if (word == "sfx_billboard_on_off") {
    SwitchObjectBillboards(object.entity, value);
  } else if (word == "change_texture") {
    ChangeTexture(object, on);
  } else if (word == "hide_and_disable") {
    HideAndDisable(object, value);
  } else if (word == "hide_particle") {
    if (const int64_t emitter = LinkedEmitter(object)) HideParticleEmitter(emitter, value);
  } else if (word == "disable_particle") {
    if (const int64_t emitter = LinkedEmitter(object)) {
      HideParticleEmitter(emitter, 0);
      DisableParticleEmitter(emitter, value);
    }
  } else if (word == "add_particle") {
    AddParticle(object);
  } else if (word == "onoff_dinlight") {
    // The dynamic light is hidden when switched off and shown when switched on.
    if (IsLight(object.light)) HideLight(object.light, on ? 0 : 1);
  } else if (word == "move") {
    SwitchMovement(object, act, on);
  }
}

}  // namespace

void SetActiveObjectState(const std::string& name, int8_t on, int8_t play_sound) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  KeepCurrent<ActiveObject> keep(all);
  ActiveObject* object = all.Find(name);
  if (!object || object->life <= 0.0f) return;
  Vec3 position{};
  // Without a placed record, the switching sound plays at the origin.
  if (const PlacedObject* placed = FindPlacedObject(object->entity)) position = placed->position;
  const ActType& type = act_types.ActTypes.Read(object->act_type);
  const bool switch_on = on == 1;
  // An empty event name or "0" means the act type sets no quest event.
  const bool has_event = !type.quest_event.empty() && type.quest_event != "0";
  object->state = switch_on ? 1 : 0;
  if (switch_on) {
    if (has_event) SetEventFlag(type.quest_event, type.quest_event_value);
    if (play_sound == 1) PlayNamedSound3D(type.sound_on, position[0], position[1], position[2], 0);
  } else {
    // Switching off writes the opposite flag: value 1 gives 0, and any other value gives 1. For
    // example, value 2 sets 2 when on and 1 when off.
    if (has_event) SetEventFlag(type.quest_event, type.quest_event_value == 1 ? 0 : 1);
    if (play_sound == 1) PlayNamedSound3D(type.sound_off, position[0], position[1], position[2], 0);
  }
  PerformAction(*object, switch_on ? type.turn_on_act : type.turn_off_act, switch_on);
  // The work countdown is armed only when switching on with a positive work_time; switching off
  // leaves it as it is.
  if (switch_on && type.work_time > 0) object->work_countdown = type.work_time;
}

void SetLinkedObjectsState(const std::string& name, int64_t on) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  KeepCurrent<ActiveObject> keep(all);
  ActiveObject* object = all.Find(name);
  if (!object) return;
  // The links are copied first, so the walk over state_links ends before any nested switching
  // runs.
  std::vector<std::string> links;
  for (object->state_links.Reset(); const std::string* link = object->state_links.Next();)
    links.push_back(*link);
  for (const std::string& link : links) {
    ActiveObject* linked = all.Find(link);
    if (!linked) continue;
    if (on == 1) {
      // Links that are already on are skipped.
      if (linked->state != 0) continue;
      const int64_t delay = act_types.ActTypes.Read(linked->act_type).turn_on_delay;
      if (delay > 0) {
        // The object stays off for now; only its deferred countdown is set.
        linked->deferred_on_countdown = delay;
      } else {
        linked->state = 1;
        SetActiveObjectState(link, 1, 1);
      }
    } else {
      // Switching off reaches every link, even those already off, and each one plays its off
      // sound.
      linked->state = on;
      SetActiveObjectState(link, static_cast<int8_t>(on), 1);
    }
  }
}
