// The data model's own values: the start values of the world, the hero, the droid battle and the
// town, the built-in tables of the hero's weapons and number keys, and the battle grids.
// The records of the other global containers live with the concepts that fill them.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// --- world and presentation ---
// The values of scene_type.
inline constexpr int64_t kSceneNone = 0;
inline constexpr int64_t kSceneSmallBattle = 1;
inline constexpr int64_t kSceneBigBattle = 2;
inline constexpr int64_t kSceneTown = 3;
inline constexpr int64_t kSceneRace = 4;
inline constexpr int64_t kSceneDungeon = 5;

struct WorldValues {
  std::string scene_name;           // the scene file in data\scene\, with its extension
  int64_t scene_type = kSceneNone;  // one of the kScene values
  std::string scene_type_name = "town";
  std::string load_fon;  // loading picture of the scene

  float world_scale = 10.0f;       // data-file units to world units
  float world_scale_copy = 60.0f;  // six times the world scale: the actor and turret distance unit
  float sound_hear_dist_koef = 1.0f;
  // World labels and floating numbers.
  int64_t label_billboard_width = 24;
  int64_t label_billboard_height = 6;
  float label_scale_max = 1.35f;
  float label_scale_min = 0.44f;
  float label_fade_distance = 350.0f;
  float label_fade_rate = 2.0f;  // alpha lost per frame by flash billboards
  float label_grow_rate = 0.1f;  // growth per frame of flash billboards
  // Turret muzzle flashes.
  float flash_billboard_size = 9.0f;
  float flash_billboard_height = 0.45f;

  int64_t debris_entity_max = 30;
  int64_t screen_fade_step = 5;  // the black screen fade clears by this per frame
  float shadow_color_rate = 0.5f;
};
// Owner: scene/scene_values, scene/scene_file
inline WorldValues world_values;

// --- hero and controls ---
struct HeroWeapon {
  std::string gun;  // empty: the slot is not owned yet
  std::string ammo;
  int64_t ammo_count;  // -1 = unlimited
};

struct NumberKeyAction {
  std::string action;  // "set_weapon", "repair", "shield" or "battery"
  std::string gun;
  std::string ammo;
};

// The built-in tables: slots 1 to 4 of the hero's weapons, and the number keys' quick actions.
FixedArray<HeroWeapon> BuiltInHeroWeapons();
Map<NumberKeyAction> BuiltInNumberKeyActions();

struct HeroValues {
  int64_t hero_weapon_slot = 1;
  FixedArray<HeroWeapon> HeroWeapons = BuiltInHeroWeapons();
  Map<NumberKeyAction> NumberKeyActions = BuiltInNumberKeyActions();  // key: one digit
  int64_t fire_delay = 0;  // frames before the fire button acts again

  float hero_speed_factor = 1.0f;
  float hero_turn_factor = 1.0f;
  float hero_spare_factor = 1.0f;
  int8_t hero_pitch_locked = 0;
  // Behaviour of the other actors, in frames.
  int64_t actor_patrol_delay = 100;
  int64_t actor_scan_period = 10;
};
// Owner: actors/
inline HeroValues hero_values;

// --- droid battle ---
struct BattleValues {
  float battle_cell_size = 3.515f;  // cell edge before the world scale
  float droid_title_height = -0.145f;
  float commander_spawn_y = 20.0f;
  int64_t droid_name_counter = 1000;
  int64_t unit_hide_time = 350;

  int64_t battle_over = 0;
  int64_t show_move_frames = 1;
  int8_t show_unit_titles = 1;
  int8_t show_battle_markers = 0;
  int8_t show_battle_damage = 1;
  int8_t show_unit_tips = 1;

  int64_t electro_stun_frames = 540;
  int64_t electro_stun_spread = 80;
  int64_t emi_stun_spread = 60;
  int64_t anti_energy_shield = 2000;
  int64_t anti_shock_shield = 2000;
  int64_t anti_impact_shield = 2000;
  int64_t skill_effect_time = 60;

  std::string turn_control_mode = "manual";
  std::string battle_control_mode = "manual";
  int64_t manual_turn_time = 1500;
  int64_t manual_idle_frames = 0;

  // Selection and attack frames, in world units.
  float selframe_drop = 2.0f * 10.0f;
  float selframe_drop_start = 2.0f * 10.0f;
  float selframe_drop_step = 1.0f;
  float selframe_scale_min = 3.515f * 10.0f;
  float selframe_scale = 3.515f * 10.0f;
  float selframe_scale_max = (3.515f + 0.4f) * 10.0f;
  float selframe_scale_step = 0.2f;
  float attack_frame_scale_min = 3.515f * 10.0f;
  float attack_frame_scale = 3.515f * 10.0f;
  float attack_frame_scale_max = (3.515f + 0.4f) * 10.0f;
  float attack_frame_scale_step = 0.2f;
};
// Owner: battle/
inline BattleValues battle_values;

// The battle grids, sized by the scene type at start: 8 x 8 cells in a small battle, 16 x 16 in a
// big one, none elsewhere.
struct BattleGridState {
  int64_t battle_grid_width = 0;
  int64_t battle_grid_height = 0;
  int64_t battle_grid_half = 0;    // height / 2
  int64_t battle_grid_stride = 0;  // width + 1
  // (width + 1) x (height + 1) cells: 0 free, else a unit number or a blocked-cell value.
  Array2D<int64_t> BattleGridBlank;
  Array2D<int64_t> BattleGrid;
  // width x height bytes for the path search: 1 = blocked.
  Array2D<uint8_t> PathGrid;
};
// Owner: battle/battle_grid
inline BattleGridState battle_grid;

// --- town ---
struct TownValues {
  int64_t jeep_condition = 0;
  int64_t jeep_battery = 0;
  int64_t jeep_capacity = 0;
  int64_t credits = 0;
  float jeep_repair_price = 5.3f;    // credits per missing condition point
  float jeep_recharge_price = 4.0f;  // credits per missing battery point
  int64_t jeep_repair_cost = 0;      // the last computed cost
  int64_t jeep_recharge_cost = 0;
  int64_t diary_tab = 0;
  int64_t text_font = 5;
  int64_t trade_font = 6;
};
// Owner: town/
inline TownValues town_values;

// The data-model step of the start-up: the built-in tables and the engine configuration's built-in
// values. The scene type, the grids and the launch data set before it are kept.
void CreateDataModel();
