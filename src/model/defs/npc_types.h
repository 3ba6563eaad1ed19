// Townspeople types (model, walking path, role, trade group, the quests they offer) and their
// behaviour scripts (walking a path or standing idle, animations and pauses).
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct NpcPathPoint {
  float x, y, z;  // x world scale
};

struct NpcType {
  std::string model;  // object type of the model; a placed townsperson's entity is its Npc's
  float model_scale;  // the file's value divided by the world scale
  std::string script_def;
  List<NpcPathPoint> path;
  float move_speed;    // units per frame
  float rotate_speed;  // degrees per frame
  int8_t smart_terrain;
  std::string display_name;  // text,height,width of the name plate; empty: none
  int64_t ico;               // portrait sprite; -1 when its file cannot be loaded
  std::string race;
  std::string type;   // "mechanic", "electrician", "trader_resourse", "quest_giver", ...
  std::string group;  // outer key of Relations
  List<std::string> quests;
};

struct NpcScript {
  std::string type;  // "path_move" or "idle", compared lower-cased
  std::string main_anim;
  float main_anim_speed;
  std::string anim_pause_act;  // "delay,time_rnd,R,B"
  std::string path_move_type;
  std::string key_point_act_if;  // "random,P"
  List<std::string> key_point_act_list;
};

struct NpcTypesState {
  Map<NpcType> NpcTypes;
  Map<NpcScript> NpcScripts;
};
// Owner: defs/npc_types
inline NpcTypesState npc_types;
