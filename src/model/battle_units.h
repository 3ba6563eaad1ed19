// The combat droids and commanders of a droid battle, keyed by unit number, with their attached
// parts and skill effects; the roster columns of the battle panel; and the life totals of the two
// sides.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"
#include "model/battle_field.h"

// An attached moving part of a unit (wheels, barrels, antennas).
struct DroidPart {
  int64_t entity;
  Vec3 offset;                   // displacement of a sliding part from its mount
  Vec3 rotation;                 // accumulated rotation of a turning part
  Map<std::string> moving_keys;  // unit action -> MovementDefs key to play
  std::string move_particle;     // emitted while the unit walks; empty: none
  int64_t emit_countdown;
  int8_t moving;  // 1 while a motion plays
  std::string move_kind;
  int8_t move_dir;  // +1 outward, -1 back
  int64_t move_duration;
  int64_t move_frames;
  Vec3 shift;  // mount place in the parent's space
};

// An active commander-skill effect on a unit; the key in the unit's buffs is the skill kind.
struct UnitBuff {
  std::string skill_code;
  float value;  // 0: the effect is over
  int64_t duration;
  int64_t tick_countdown;
};

struct BattleUnitWeapon {
  std::string gun;  // key of GunTypes; empty or "none": no gun
  Vec3 position;
  int64_t casing_entity;  // slot 0 only: the casing model shots copy
  int64_t gun_point;      // hidden marker at the muzzle
};

// The values of BattleUnit::action.
inline constexpr char kActionNone[] = "none";
inline constexpr char kActionMoveForward[] = "move_forward";
inline constexpr char kActionMakeShot[] = "make_shot";

inline constexpr char kCommanderType[] = "komander_1";

// Angles are degrees; lengths are world units unless said otherwise.
struct BattleUnit {
  int64_t unit_number;     // unique for the run; its decimal text is the key
  std::string droid_type;  // key of CombatDroidTypes
  int64_t base_entity;     // 0: the type has no body
  int64_t top_entity;      // 0: the type has no top
  float top_yaw;
  float top_target_yaw;
  int8_t top_turn_dir;
  int64_t node;        // carries parts, gun points, light and shield
  std::string action;  // one of the kAction values: drives the part motions
  int8_t action_step;  // 0: no action running
  Vec3 idle_home;      // commanders: hover home
  // Combat droids: x and z in cell units; commanders: world x, height, world z.
  float world_x;
  float world_z;
  float world_y;
  float next_x;  // the cell a step heads for, or a commander's hover goal
  float next_z;
  float next_y;
  int64_t body_target_yaw;
  int8_t body_turn_dir;
  float body_yaw;
  int8_t team;  // 1 the player's side, 2 the computer's
  int64_t cell_x;
  int64_t cell_z;
  int64_t life_max;  // life at spawn, rounded
  float life;        // below 1.0: destroyed; the record stays
  int64_t target;    // unit number; 0 = none
  int64_t dest_x;
  int64_t dest_z;
  float ground_y;  // the node's height
  float height;
  float defence;
  int8_t action_points;
  int8_t action_points_left;  // -1 after a shot
  float initiative;
  std::string move_sound;
  std::string turn_sound;
  std::string top_turn_sound;
  int64_t shell_point;  // hidden marker at the casing ejection point; 0 = none
  std::array<BattleUnitWeapon, 3> weapons;
  std::string ammo;  // key of AmmoTypes
  List<DroidPart> parts;
  List<GridCell> path;  // cells still to walk, first step first
  float move_speed;     // cells per frame
  float turn_speed;
  float top_turn_speed;
  int8_t move_mode;  // one of the kMoveMode values
  Map<UnitBuff> buffs;
  int64_t title_group;
  int64_t title_texture;
  int64_t title_material;
  int8_t title_hidden;
  int8_t title_dirty;  // 1: redraw the title this frame
  int8_t hit_flash;
  int8_t hidden;
  int64_t emi_stun;  // frames; a unit with 1 or more does not act
  int64_t emi_effect_timer;
  int64_t shield_entity;  // 0: the type has no shield model
  int64_t shield_material;
  std::string shield_kind;
  int64_t shield_time;   // frames left; 0 = no shield
  int64_t shield_value;  // full duration
  std::array<int64_t, 3> shield_colour;
  std::string last_hit_type;
  int64_t light_target;  // hidden entity the spot light aims at
  int8_t light_on;
  int64_t light;  // 0: the type has no light
  int64_t readiness;
  int64_t readiness_step;
  int64_t idle_anchor;  // commanders: what the idle effect follows
  float idle_shift;
  float idle_speed;
  std::string idle_particle;
  int64_t idle_emitter;
  Vec3 idle_offset;  // before the world scale
};

struct BattleUnitsState {
  Map<BattleUnit> BattleUnits;  // key: the unit number as text
  // Sums of the current lives of each side's droids, commanders not counted; 0 outside battles.
  int64_t battle_units_side1 = 0;
  int64_t battle_units_side2 = 0;
  // The hour and minute of the world clock this frame; the droids' spot lights follow the hour.
  int64_t clock_hour = 0;
  int64_t clock_minute = 0;
};
// Owner: battle/
inline BattleUnitsState battle_units;
