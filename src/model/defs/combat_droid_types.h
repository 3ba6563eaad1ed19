// The combat-droid types of the droid battles, keyed by type name: models and attached parts,
// sounds, action points, initiative, armour, speeds, up to three guns, ammunition, destruction
// effects, icons, a spot light and a damage bonus.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"
#include "model/defs/definition_entries.h"

struct DroidGunMount {
  std::string gun_type;  // key of GunTypes; empty or "none": no gun in the slot
  float x, y, z;
};

struct DroidPartType {
  std::string object_type;
  Vec3 shift;
  std::string mount;  // "gun": rides on the top; empty: rides on the base
  int64_t moving_mode;
  Map<std::string> moving;
  std::string move_particle;
};

struct DroidLightSpot {
  Vec3 position;
  Vec3 aim;
  // Colour channels 0 to 255 (a signed byte would turn a bright 255 into -1).
  uint8_t red, green, blue;
  int64_t light_spot_kind;  // 3 spot, 1 otherwise
  float range;              // the light is made only above 0
  float attenuation;
  int64_t inner_angle;
  int64_t outer_angle;
  int8_t shadows_off;
};

struct CombatDroidType {
  NamePoint entity_base;  // object type and offset
  NamePoint entity_top;   // "none": no top
  std::string move_sound;
  std::string turn_sound;
  std::string top_turn_sound;
  int64_t active_point;
  float initiative;
  float defence;
  int64_t rep_part;  // what a unit of the type is worth for the score
  std::string shield_obj_type;
  float title_height;
  float move_speed;
  float turn_speed;
  float turn_top_speed;
  Vec3 shell_point;
  std::array<DroidGunMount, 3> gun;
  std::string ammo;
  List<DroidPartType> attach_gun;  // file order
  int64_t max_able_resp;
  std::string destr_temp_light;
  List<NameValue> destr_shadow;
  List<NamePointText> destr_emitter;
  std::array<std::string, 2> destr_act;  // the act ("explode_with_damage_radius") and a text
  float destr_act_radius;
  float destr_act_damage;
  std::string destr_sound;
  std::string destr_pieces_group;
  float idle_move_shift;
  float idle_move_speed;
  NamePoint idle_particle;
  List<NamePoint> destr_entity;  // offsets x world scale
  List<std::string> destr_pieces;
  List<NameValue> destr_exp;
  std::string ico;  // icon sprite file
  std::string name;
  std::string ico_type;
  float hear_dist;
  float view_distance;
  float view_angle;
  DroidLightSpot light_spot;
  NameValue bonus_damage;  // the name the bonus is for, and the bonus
};

struct CombatDroidTypesState {
  Map<CombatDroidType> CombatDroidTypes;
};
// Owner: defs/combat_droid_types
inline CombatDroidTypesState combat_droid_types;
