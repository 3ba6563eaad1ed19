// The interface assets' handles: every 2-D picture, font, work sprite and interface texture the
// interface loads once at start. A handle of -1 is "none": the picture is missing, or belongs to
// another scene type (sprite 0 is the menu logo).
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// Fixed sprite numbers of the pause-menu pictures.
constexpr int64_t kMenuLogoSprite = 0;
constexpr int64_t kMenuContinueSprite = 10;
constexpr int64_t kMenuLoadGameSprite = 11;
constexpr int64_t kMenuOptionsSprite = 12;
constexpr int64_t kMenuExitSprite = 13;
constexpr int64_t kMenuPointerSprite = 20;
constexpr int64_t kMenuSoundSprite = 21;
constexpr int64_t kMenuMusicSprite = 22;
constexpr int64_t kMenuBrightnessSprite = 23;
constexpr int64_t kMenuSettingBarSprite = 25;
constexpr int64_t kMenuBackSprite = 26;

// The 49 characters that have glyph sprites.
inline constexpr char kGlyphCharset[] = "qwertyuiopasdfghjklzxcvbnm 1234567890_\\/:+-=,;.$%";

struct InterfaceAssetsState {
  float ui_scale = 1.0f;
  float menu_logo_x = 0.0f;
  float menu_logo_y = 0.0f;

  // Fonts.
  int64_t label_font = 2;
  int64_t glyph_build_font = 1;  // scratch font of the glyph rendering, freed afterwards

  // Interface engine textures and materials, numbered from interface_texture_number and
  // interface_material_number; they outlive every scene.
  int64_t actor_texture_template = -1;   // name-plate frame (texture 2001)
  int64_t shot_material_template = -1;   // material 2001 on texture 2002
  int64_t flash_material_template = -1;  // material 2002 on texture 2003

  // Work sprites.
  int64_t editor_menu_sprite = -1;
  int64_t editor_select_bar_sprite = -1;
  int64_t screen_fade_sprite = -1;
  int64_t clip_fade_sprite = -1;
  int64_t teleport_flash_sprite = -1;
  int64_t clip_letterbox_sprite = -1;

  // Pictures of every scene type.
  int64_t sprite_cross_hair_gun_1 = -1;
  int64_t sprite_cross_hair_gun_2 = -1;
  int64_t sprite_cross_hair_gun_3 = -1;
  int64_t sprite_cross_hair_gun_4 = -1;
  int64_t sprite_int_ico_act_base_1 = -1;
  int64_t sprite_int_ico_act_1 = -1;
  int64_t sprite_mouse_1 = -1;
  int64_t sprite_int_ico_act_2_1 = -1;
  int64_t sprite_int_ico_act_2_2 = -1;
  int64_t sprite_int_ico_act_3 = -1;
  int64_t sprite_int_ico_txt_carry_1 = -1;
  int64_t sprite_int_ico_txt_activate_1 = -1;
  int64_t sprite_stat_noise_1 = -1;
  int64_t sprite_stat_noise_2 = -1;
  int64_t sprite_stat_noise_3 = -1;
  int64_t sprite_poison_noise_1 = -1;
  int64_t sprite_int_life_base = -1;
  int64_t sprite_int_life_bar = -1;
  int64_t sprite_int_life_heart = -1;
  int64_t sprite_int_gun_temp_base = -1;
  int64_t sprite_int_gun_temp_bar = -1;
  int64_t sprite_int_gun_temp_sym = -1;
  int64_t sprite_int_frame = -1;
  int64_t sprite_int_compas_base = -1;
  int64_t sprite_int_compas_arrow = -1;
  int64_t sprite_int_light_base = -1;
  int64_t sprite_int_light_rays = -1;
  int64_t sprite_int_light_base_2 = -1;
  int64_t sprite_int_artefact_base = -1;
  int64_t sprite_int_targ_arrow = -1;
  int64_t sprite_int_energy_base = -1;
  int64_t sprite_int_energy_middle = -1;
  int64_t sprite_weapon_panel = -1;
  int64_t sprite_wep_pan_ico_1 = -1;
  int64_t sprite_wep_pan_ico_2 = -1;
  int64_t sprite_wep_pan_ico_3 = -1;
  int64_t sprite_wep_pan_ico_4 = -1;
  int64_t sprite_ico_grenade_1 = -1;
  int64_t sprite_danger_ico_fire = -1;
  int64_t sprite_danger_ico_water = -1;
  int64_t sprite_danger_ico_electro = -1;
  int64_t sprite_danger_ico_nuclear = -1;
  int64_t sprite_danger_ico_frost = -1;
  int64_t sprite_danger_ico_explosive = -1;
  int64_t sprite_int_item_repair_1 = -1;
  int64_t sprite_int_item_shield_1 = -1;
  int64_t sprite_int_item_battery_1 = -1;
  int64_t sprite_int_item_heal_1 = -1;
  int64_t sprite_gui_droid_stats = -1;
  int64_t sprite_gui_droid_enchance_frame = -1;
  int64_t sprite_gui_droid_enchance_sel_frame = -1;
  int64_t sprite_gui_droid_inventory = -1;
  int64_t sprite_ms_cursor_1 = -1;

  int64_t crosshair_sprite = -1;  // the current weapon's cross-hair
  int64_t crosshair_half_width = 0;
  int64_t act_icon_half_width = 0;
  int64_t targ_arrow_width = 0;

  // Town.
  int64_t sprite_dialog_win = -1;
  int64_t sprite_dialog_win_diary = -1;
  int64_t sprite_dialog_win_inventory = -1;
  int64_t sprite_dialog_win_inventory_light = -1;
  int64_t sprite_dialog_win_trade = -1;
  int64_t sprite_dialog_win_trade_trader = -1;
  int64_t sprite_dialog_win_trade_yesno = -1;
  int64_t sprite_dialog_win_trade_txt_buy = -1;
  int64_t sprite_dialog_win_trade_txt_sale = -1;
  int64_t sprite_dialog_win_trade_close = -1;
  int64_t sprite_dialog_win_ico_creds = -1;
  int64_t sprite_dialog_win_ico_capacity = -1;
  int64_t sprite_jeep_info_win = -1;
  int64_t sprite_jeep_condition = -1;
  int64_t sprite_jeep_energy = -1;
  int64_t sprite_jeep_capacity = -1;
  int64_t sprite_jeep_capacity_over = -1;
  int64_t sprite_jeep_txt_warning = -1;
  int64_t sprite_town_inter_jeep_menu = -1;
  int64_t sprite_cross_hair_town_1 = -1;
  int64_t town_crosshair_half_width = 0;
  int64_t trade_slot_image = -1;

  // Race.
  int64_t sprite_race_count_digit_3 = -1;
  int64_t sprite_race_count_digit_2 = -1;
  int64_t sprite_race_count_digit_1 = -1;
  int64_t sprite_race_count_digit_0 = -1;
  int64_t race_digit_width = 0;
  int64_t race_digit_height = 0;

  // Droid battles.
  int64_t droid_title_image = -1;
  int64_t droid_title_energy_image = -1;
  int64_t droid_title_health_image = -1;
  int64_t sprite_btl_intro_panel = -1;
  int64_t sprite_btl_center_info_pan = -1;
  int64_t sprite_btl_center_info_arrow = -1;
  int64_t sprite_btl_center_info_mode1 = -1;
  int64_t sprite_btl_center_info_mode2 = -1;
  int64_t sprite_btl_ui_hide_cntr_pan_def = -1;
  int64_t sprite_btl_ui_hide_cntr_pan_sel = -1;
  int64_t sprite_btl_ui_hide_side_pan_def = -1;
  int64_t sprite_btl_ui_hide_side_pan_sel = -1;
  int64_t sprite_btl_ui_butt_auto_mv_def = -1;
  int64_t sprite_btl_ui_butt_auto_mv_sel = -1;
  int64_t sprite_btl_ui_butt_skip_def = -1;
  int64_t sprite_btl_ui_butt_skip_sel = -1;
  int64_t sprite_btl_ui_butt_auto_btl_def = -1;
  int64_t sprite_btl_ui_butt_auto_btl_sel = -1;
  int64_t sprite_btl_ui_butt_option_def = -1;
  int64_t sprite_btl_ui_butt_option_sel = -1;
  int64_t sprite_btl_ui_butt_esc_def = -1;
  int64_t sprite_btl_ui_butt_esc_sel = -1;
  int64_t sprite_btl_ui_opt_menu = -1;
  int64_t sprite_btl_ui_opt_menu_check = -1;
  int64_t sprite_btl_ui_drd_info_pan_l = -1;
  int64_t sprite_btl_ui_drd_info_pan_r = -1;
  int64_t sprite_btl_ui_info_pan_pan0 = -1;
  int64_t sprite_btl_ui_info_pan_pan1 = -1;
  int64_t sprite_btl_ui_info_pan_electro = -1;
  int64_t sprite_btl_ui_info_pan_gear = -1;
  int64_t sprite_btl_ui_info_pan_life1 = -1;
  int64_t sprite_btl_ui_info_pan_life2 = -1;
  int64_t sprite_btl_ui_info_pan_shield = -1;
  int64_t sprite_btl_ui_info_pan_splash = -1;
  int64_t sprite_btl_ms_curs_targ = -1;
  int64_t sprite_btl_ms_curs_buf = -1;
  int64_t sprite_btl_ms_curs_turn = -1;
  int64_t sprite_btl_cdrd_tip_1 = -1;
  int64_t sprite_btl_cdrd_tip_2 = -1;
  int64_t sprite_btl_cdrd_tip_bot_mid = -1;
  int64_t sprite_btl_cdrd_tip_bot_fin = -1;
  int64_t sprite_btl_statistic_win = -1;
  int64_t sprite_btl_statistic_escape = -1;
  int64_t sprite_btl_statistic_defeat = -1;
  int64_t sprite_btl_statistic_victory = -1;
  int64_t sprite_btl_ico_komander_pan_1 = -1;
  int64_t komander_pan_width = 0;
  int64_t komander_pan_height = 0;
  // Where the centre panel stands when shown, and where once slid out of sight.
  int64_t btl_center_panel_x = 0;
  float btl_center_panel_margin = 0.0f;
  int64_t btl_center_panel_shown_y = 0;
  int64_t btl_center_panel_hidden_y = 0;

  std::string glyph_charset = kGlyphCharset;
  int64_t glyph_char_count = sizeof kGlyphCharset - 1;

  // The icon image of each trade item that has one (lower-cased item name), and the picture image
  // of each commander skill that names one (skill code); a missing key reads 0.
  Map<int64_t> TradeItemIcons;
  Map<int64_t> CommanderSkillImages;
};
// Owner: services/interface_assets
inline InterfaceAssetsState interface_assets;
