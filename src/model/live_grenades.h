// Grenades in flight that the hero threw: the world collisions set off one that may explode on
// impact at its first contact.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct LiveGrenade {
  std::string object_name;  // the grenade's key in ActiveObjects
  int64_t entity;
  int8_t fuse_only;  // 1: only its fuse sets it off; 0: also its first contact
};

struct LiveGrenadesState {
  List<LiveGrenade> LiveGrenades;
};
inline LiveGrenadesState live_grenades;
