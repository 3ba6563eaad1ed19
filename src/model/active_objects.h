// Active objects: every interactive object of the scene (door, lever, lamp, trap, grenade, loot,
// race control point), keyed by its name, tying its entity to its act type with its run-time
// state, links, container and the effects that follow it; and the hero's activation target that
// the trigger update picks each frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

struct ActiveObject {
  int64_t entity;
  std::string act_type;     // key of ActTypes
  int64_t material;         // the object's own material when it registered
  std::string object_type;  // key of ObjectTypes
  int64_t state;            // 0 off, 1 on
  float life;               // the object takes part in the frame only while above 0
  std::string name;         // equal to its key
  int64_t activate_countdown;
  int64_t deferred_on_countdown;
  int64_t switch_timer;
  int64_t fuse_countdown;
  int64_t work_countdown;
  int64_t light;  // dynamic light of the object type; 0 = none
  std::string linked_emitter_script;
  std::string linked_emitter;                  // key of ParticleEffects; empty = none
  std::array<float, 3> linked_emitter_offset;  // not scaled
  int64_t spot_light;                          // 0 = none
  int8_t has_body;
  std::array<float, 3> point;  // file units
  int8_t container_taken;
  std::string string_data;
  List<std::string> state_links;  // names of the linked objects
  List<std::string> container;    // item name, optionally "," and a count
  List<std::string> check_list;   // object name "," wanted state
  List<int64_t> linked_entities;  // shown, hidden and freed with the object
};

struct ActiveObjectsState {
  Map<ActiveObject> ActiveObjects;
  // The object under the cross-hair that the activation key would act on.
  int64_t target_object_usable = 0;  // 1 when it can be activated now
  std::string target_object_act;     // its activation command
};
inline ActiveObjectsState active_objects;
