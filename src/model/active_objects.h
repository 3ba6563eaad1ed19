// Active objects: every interactive object of the scene (door, lever, lamp, trap, grenade, loot,
// race control point), keyed by its name, tying its entity to its act type with its run-time
// state, links, container and the effects that follow it; and the hero's activation target that
// the trigger update picks each frame.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct ActiveObject {
  int64_t entity;
  std::string act_type;           // key of ActTypes
  int64_t material;               // the object's own material when it registered
  std::string object_type;        // key of ObjectTypes
  int64_t state;                  // 0 off, 1 on
  float life;                     // the object takes part in the frame only while above 0
  std::string name;               // equal to its key
  int64_t activate_countdown;     // frames until the trigger's action may fire again
  int64_t deferred_on_countdown;  // 1 or more: frames until a delayed switch-on
  int64_t switch_timer;           // countdown of the timed switching modes
  int8_t links_in_line;           // 1 once the box switching has set its links
  int64_t fuse_countdown;         // fuse of the "timer" trigger
  int64_t work_countdown;         // frames left before the object switches itself off
  int64_t light;                  // dynamic light of the object type; 0 = none
  std::string linked_emitter_script;
  std::string linked_emitter;  // key of ParticleEffects; empty = none
  Vec3 linked_emitter_offset;  // world units, not scaled
  int64_t spot_light;          // 0 = none
  int8_t has_body;
  Vec3 point;  // file units
  int8_t container_taken;
  std::string string_data;
  List<std::string> state_links;  // names of the linked objects
  List<std::string> container;    // item name, optionally "," and a count
  List<std::string> check_list;   // object name "," wanted state
  List<int64_t> linked_entities;  // shown, hidden and freed with the object
  // 1 once destroyed. Callers that take the last life bring `life` to 0 before destroying, so
  // the life alone cannot tell a finished object from one about to be finished.
  int8_t destroyed;
};

struct ActiveObjectsState {
  Map<ActiveObject> ActiveObjects;
  // The object under the cross-hair that the activation key would act on.
  int64_t target_object_entity = 0;  // 0 = none
  int64_t target_object_usable = 0;  // 1 when it can be activated now
  std::string target_object_act;     // its activation command
  std::string target_object_name;
  // The world clock as the day-light switching reads it.
  int64_t clock_hour = 0;
  int64_t clock_minute = 0;
  // The minute of the day the previous trigger pass saw; -1 before the first pass of a scene.
  int64_t clock_previous_minute = -1;
  // The running number of the names given to objects made while the game runs.
  int64_t object_name_counter = 1;
  // The act types of this scene's objects already checked: each faulty one is logged once.
  Map<int8_t> CheckedActTypes;
};
// Owner: world/, scene/placed_objects, scene/object_wiring
inline ActiveObjectsState active_objects;
