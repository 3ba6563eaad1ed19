// The data model's own values: the number pools engine objects take their numbers from, the start
// values of the world, the hero, the droid battle, the town and the editor, the built-in tables of
// the hero's weapons and number keys, and the battle grids. The records of the other global
// containers live with the concepts that fill them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/containers.h"

// --- engine number pools ---
// A running counter hands out counter + 1 (it is raised before use), so "from 100" gives 101 first.
// A wrapping pool hands out first + 1 ... last and then starts again after first.
struct NumberPools {
  // Cameras.
  int64_t clip_camera_number = 0;  // camera flights and the battle shot camera
  int64_t main_camera_number = 1;  // the hero camera
  int64_t camera_number = 2;       // scene cameras; the scene teardown starts them again at 2
  int64_t actor_camera_number = 20;
  // Billboard groups.
  int64_t billboard_group_first = 10;
  int64_t billboard_group_next = 10;
  int64_t label_billboard_first = 200;
  int64_t label_billboard_next = 200;
  int64_t label_billboard_last = 300;
  // Materials and textures.
  int64_t interface_material_number = 2000;
  int64_t interface_texture_number = 2000;
  int64_t instance_material_first = 2500;
  int64_t instance_material_next = 2500;
  // 2999, not 3000: material 3000 is the carried object's highlight and must not be handed out.
  int64_t instance_material_last = 2999;
  int64_t carry_material = 3000;
  int64_t pick_highlight_material = 3001;
  // Shots and rings: entity, mesh, material and texture share one number.
  int64_t shot_number_first = 3001;
  int64_t shot_number_next = 3001;
  int64_t shot_number_last = 3500;
  int64_t ring_number_first = 3501;
  int64_t ring_number_next = 3501;
  int64_t ring_number_last = 4000;
  // Lights.
  int64_t teleport_light_number = 3999;
  int64_t temp_light_number_first = 5000;
  int64_t temp_light_number_next = 5000;
  int64_t temp_light_number_last = 6000;
  // Actor and weapon models.
  int64_t hero_model_entity_number = 8000;
  int64_t actor_material_number = 8000;
  int64_t hero_model_mesh_number = 8000;
  int64_t actor_light_number = 8000;
  // Scene objects: running counters that the scene teardown frees up to and starts again.
  int64_t entity_number = 1;
  int64_t material_number = 1;
  int64_t light_number = 0;
  // Particle emitters of the scene: 1 ... 4000, then 1 again.
  int64_t scene_emitter_number = 0;
  int64_t scene_emitter_last = 4000;
  // Scene nodes and camera effects.
  int64_t node_number = 0;
  int64_t effect_number = 0;
  // Sprites: running, with the fixed town-window sprites.
  int64_t sprite_number = 100;
  int64_t dialog_text_sprite = 400;
  int64_t npc_info_sprite = 401;
  int64_t diary_list_sprite = 402;
  int64_t diary_text_sprite = 403;
  int64_t item_list_sprite = 404;  // first of the item-list slot pictures, up to 449
  int64_t trade_total_sprite = 450;
  // Images and sounds.
  int64_t image_number = 50;
  int64_t message_base_image = 10;
  int64_t sound_number = 0;
};
extern NumberPools number_pools;

struct NumberRange {
  int64_t first, last;
};
// Raises a running counter and returns the new number, jumping over ranges that other objects of
// the same kind hold, so a growing counter never replaces them.
int64_t TakeRunningNumber(int64_t& counter, std::initializer_list<NumberRange> held);
// The next number of a wrapping pool (first + 1 ... last). A number whose object is still alive
// (alive(n) is true) is skipped while a free one exists; when all are alive the oldest is reused.
int64_t TakeWrappingNumber(int64_t& next, int64_t first, int64_t last,
                           bool (*alive)(int64_t) = nullptr);
// The running counters whose growth would reach fixed numbers of their kind.
int64_t TakeSpriteNumber();          // skips the town-window sprites 400 ... 450
int64_t TakeImageNumber();           // skips the screenshot image 1000
int64_t TakeBillboardGroupNumber();  // scene groups skip the world-label pool 200 ... 300
// The scene's entity, material and light counters skip the numbers of the fixed pools and of the
// actor models; the scene teardown leaves the same numbers alone.
std::vector<NumberRange> HeldEntityNumbers();
std::vector<NumberRange> HeldMaterialNumbers();
std::vector<NumberRange> HeldLightNumbers();
bool IsHeldNumber(int64_t n, const std::vector<NumberRange>& held);
int64_t TakeEntityNumber();
int64_t TakeMaterialNumber();
int64_t TakeLightNumber();

// --- world and presentation ---
struct WorldValues {
  std::string scene_name;  // the scene file in data\scene\, with its extension
  int64_t scene_type = 0;  // 1 small battle, 2 big battle, 3 town, 4 race, 5 dungeon, 0 none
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
  int64_t object_name_counter = 1;
  std::string hero_in_substance;
  float shadow_color_rate = 0.5f;
};
extern WorldValues world_values;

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

  int64_t lamp_on = 1;
  std::string hero_light_mode = "point";
  int64_t hud_visible = 1;
  float hero_speed_factor = 1.0f;
  float hero_turn_factor = 1.0f;
  float hero_spare_factor = 1.0f;
  int8_t hero_pitch_locked = 0;
  // Behaviour of the other actors, in frames.
  int64_t actor_patrol_delay = 100;
  int64_t actor_scan_period = 10;
};
extern HeroValues hero_values;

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

  // Unit columns of the command panel until the scene places them by the screen width.
  int64_t unit_panel_left_x = 9;
  int64_t unit_panel_left_shown_x = 9;
  int64_t unit_panel_left_hidden_x = -121;
  int64_t unit_panel_right_x = 885;
  int64_t unit_panel_right_shown_x = 885;
  int64_t unit_panel_right_hidden_x = 1015;
  int64_t unit_entry_row_height = 28;
  int64_t unit_entry_alpha = 200;
  int64_t unit_panel_step = 0;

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
extern BattleValues battle_values;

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
extern BattleGridState battle_grid;

// --- town, enhancement screen and editor ---
struct TownValues {
  int64_t jeep_condition = 0;
  int64_t jeep_battery = 0;
  int64_t jeep_capacity = 0;
  int64_t credits = 0;
  float jeep_repair_price = 5.3f;    // credits per missing condition point
  float jeep_recharge_price = 4.0f;  // credits per missing battery point
  int64_t diary_tab = 0;
  int64_t text_font = 5;
  int64_t trade_font = 6;

  int64_t enhancement_first_row = 1;
  int64_t enhancement_extra_rows = 8;
  int64_t enhancement_property_count = 12;

  float edit_fast_speed = 5.0f;  // the editor's fast move, rotate and scale step
  std::string editor_transform_mode = "move";
};
extern TownValues town_values;

// The data-model step of the start-up: the built-in tables and the engine configuration's built-in
// values. The scene type, the grids and the launch data set before it are kept.
void CreateDataModel();

// Back to the start values, for ResetGameState.
void ResetDataModel();
