// Townspeople of the scene: one record per townsperson a scene places, keyed by the person's name
// (the key of its NpcType too).
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct Npc {
  int64_t entity;
  float heading;         // degrees, kept in 0 ... 360
  float target_heading;  // whole degrees
  int8_t turn_dir;       // +1, -1 or 0
  int64_t path_index;    // the path point being walked to (1 after placing)
  std::string script;    // key of NpcScripts
  int8_t step;           // the walking state (0 after placing)
  std::string action;    // the animation being played
  int64_t delay;
  int64_t key_point_countdown;
  int64_t nameplate;  // billboard group of the name plate; 0 = none
};

struct TownspeopleState {
  Map<Npc> Npcs;
};
// Owner: actors/
inline TownspeopleState townspeople;
