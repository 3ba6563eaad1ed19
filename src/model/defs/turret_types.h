// Turret types: the fixed guns of a scene with their models, light, pop-up movement, health bar,
// wreck and debris, and the delay before a destroyed turret comes back; keyed by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"
#include "model/defs/definition_entries.h"

struct TurretLight {
  std::string light_type;  // light kind, such as "point"
  Vec3 light_coord;
  int64_t light_color;                    // red + green * 256 + blue * 65536
  std::array<float, 2> light_dist_atten;  // range, attenuation
  int8_t light_dis_shadow;
};

struct TurretType {
  std::string gun_type;  // key of GunTypes; empty or "none": the turret cannot shoot
  Vec3 gun_coord;
  std::string ammo;
  float defence;  // always a whole number
  std::string base_obj_type;
  std::string top_obj_type;
  Vec3 top_obj_coord;
  std::string int_name;
  float view_dist;
  float scale;
  int64_t maxlife;
  std::string orientation;  // "up", "down" (hangs from a ceiling), else fixed
  List<std::string> destr_base;
  List<NameValue> destr_exp;
  std::string destr_sound;
  List<std::string> destr_emit;
  List<std::string> destr_pieces;
  List<std::string> destr_top;
  List<std::string> destr_top2;
  List<TurretLight> light_type;
  std::string destr_temp_light;
  std::array<float, 4> fire_pos;  // pop-up offset x, y, z and deploy speed (0: no pop-up)
  std::string fire_pos_mv_sound;
  std::string title;  // health-bar texture; empty: no health bar
  float title_height;
  int64_t respawn_delay;
  std::string animation;  // key of TurretAnimations; empty: none
};

struct TurretTypesState {
  Map<TurretType> TurretTypes;
};
// Owner: defs/turret_types
inline TurretTypesState turret_types;
