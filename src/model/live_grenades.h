// Thrown grenades still in the air: the collision update sets one off at its first contact.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct LiveGrenade {
  std::string active_object;  // key of the grenade's active object
  int64_t entity;
  // 1: only the object's own fuse explodes it; 0: its first contact with anything does.
  int8_t timer_only;
};

struct LiveGrenadesState {
  List<LiveGrenade> LiveGrenades;
};
// Owner: actors/
inline LiveGrenadesState live_grenades;
