// Weapon definitions: ammunition (what a shot is, looks like and does on a hit), cartridge cases,
// guns, shields (which damage types they stop) and grenades, each kind keyed by name.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"
#include "model/defs/definition_entries.h"

// The explosion at a hit: a damage above 0 makes the hit explode.
struct HitDamageRadius {
  float radius;  // file units
  float damage;
};

struct AmmoType {
  std::string type;  // the damage type of the hit; "grenade": a thrown object
  float add_damage;
  std::string bullet_form;  // "cube", "sphere", "cylinder" or an object type; empty or "none": none
  float bullet_size;
  int8_t bullet_hide;
  List<NameValue> bullet_emitter;  // trail emitters: script and lag
  List<std::string> shot_emitter;
  std::string shell;  // key of ShellTypes; empty or "none": no casing
  List<std::string> hit_emitter;
  std::string shot_sound;
  std::string hit_sound;
  int64_t bullet_dif_color;  // red + green * 256 + blue * 65536
  int64_t bullet_emis_color;
  float add_speed;                 // x world scale
  std::string shot_flash_texture;  // empty: no muzzle flash
  float shot_flash_size;
  int64_t shot_flash_showtime;  // frames
  HitDamageRadius hit_damage_radius;
  float hit_impulse;
  std::string ribbon;
  std::string fake_exp_emitter;
  int64_t box_size;
};

struct ShellType {
  std::string object_type;
  int64_t angle_y;
  int64_t angle_xz;
  float speed;
  float imp_shift;
  float gravi_factor;
  int64_t lifetime;  // frames
  float velos_limit;
};

struct GunType {
  int64_t crit_chance;  // percent
  float temp_rise;
  float damage;
  int64_t max_dist;    // x world scale, rounded, within the 32-bit range
  float speed;         // per frame, x world scale
  int64_t delay;       // frames between two shots
  int64_t interf_ico;  // HUD icon sprite; -1 when its file cannot be loaded
  int64_t accuracy;    // percent
  Vec3 shell_point;
};

struct ShieldType {
  List<std::string> damage_type;  // the damage types the shield stops
  int64_t work_time;              // frames
  float defence;                  // percent of a stopped damage absorbed
  std::string entity_type;
};

struct GrenadeType {
  std::string object_type;
  int64_t throw_delay;  // frames
  float throw_impulse;
  std::string fly_particle;
  std::string shot_sound;
  int64_t box_size;  // grenades a box of this type gives
};

struct WeaponTypesState {
  Map<AmmoType> AmmoTypes;
  Map<ShellType> ShellTypes;
  Map<GunType> GunTypes;
  Map<ShieldType> ShieldTypes;
  Map<GrenadeType> GrenadeTypes;
};
// Owner: defs/weapon_types
inline WeaponTypesState weapon_types;
