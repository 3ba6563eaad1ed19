// The interactive objects of the scene, keyed by object name, and the hero's activation target
// that the trigger update picks each frame.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct ActiveObject {
  int64_t entity;
  std::string act_type;  // key of ActTypes
  std::string object_type;
  int64_t state;               // 0 off, 1 on
  float life;                  // 0 = destroyed
  std::string linked_emitter;  // key of ParticleEffects; empty when none
};

struct ActiveObjectsState {
  Map<ActiveObject> ActiveObjects;
  // The object under the cross-hair that the activation key would act on.
  int64_t target_object_usable = 0;  // 1 when it can be activated now
  std::string target_object_act;     // its activation command
};
inline ActiveObjectsState active_objects;
