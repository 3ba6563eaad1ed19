// Fog groups: drifting patches of mist, each a billboard group of a fog-group type that the frame
// fills with billboards, moves, fades and respawns.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct FogGroup {
  std::string fog_type;
  int64_t group;
  Vec3 position;
  Vec3 origin;
  int64_t material;
  float heading;  // drift direction, degrees
  float y_drift;  // vertical drift angle, degrees
  int8_t y_move_flag;
  float alpha;
  int8_t alpha_direction;  // 1: fading in
  float alpha_speed;
  int64_t spawn_countdown;
  List<int64_t> billboards;
};

struct FogGroupsState {
  Map<FogGroup> FogGroups;  // key: the type name + the group's material number
};
// Owner: scene/fog_groups, world/fog_groups
inline FogGroupsState fog_groups;
