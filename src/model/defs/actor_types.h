// Actor types: the per-type constants of the hero and of every other actor a scene places (models,
// physics shape, senses, life and energy, camera, movement, weapons and sounds), keyed by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct ActorTypeGun {
  std::string gun_name;  // key of GunTypes; empty or "none": no gun in the slot
  Vec3 gun_point;        // file units
};

struct ActorType {
  std::array<ActorTypeGun, 3> guns;
  float defence;
  float entity_scale;  // 0 means 1
  std::string body_entity;
  std::string phys_body;  // "cylinder", "cylinder_nob", "sphere" or "mesh"
  float phys_body_radius;
  float phys_body_height;
  float view_distance;  // file units
  int64_t life_max;
  float life_regen;
  int64_t energy_max;
  float energy_regen;
  int8_t camera;
  Vec3 camera_shift;
  float collide_dmg_race;
  int8_t block_cam_axe_x_rot;
  int8_t entity_loc_stagger;
  int8_t smart_terrain;
  int8_t camera_mode;            // 0 default, 1 free look, 2 separate
  float entity_to_body_shift_y;  // x world scale
  float speed_sprint_limit;
  std::string en_shield_type;
  int64_t view_angle;
  float turn_speed;
  float hear_dist;
  std::string destroy_type;
  float speed_rate;
  float speed_delta_rate;
  float rot_speed_rate;
  int64_t jump_time;
  float jump_speed;
  float fall_speed;
  Vec3 carry_object_shift;
  float pick_distance;  // 15.0 from the block start
  float pick_ang_kf;    // 15.0 from the block start
  std::string legs_entity;
  float legs_entity_to_body_shift_y;  // x world scale
  float gren_throw_imp_kf;
  int64_t actor_cam_max_angle_x;
  List<std::string> particle_move;  // each "move,script,x,y,z"
  List<std::string> snd_step;
  List<std::string> snd_jump_up;
  std::array<float, 4> particle_move_velocity;  // standing pair, then moving pair
  std::string move_sound_forward;
  std::string move_sound_rotate;
};

struct ActorTypesState {
  Map<ActorType> ActorTypes;
};
// Owner: defs/actor_types
inline ActorTypesState actor_types;
