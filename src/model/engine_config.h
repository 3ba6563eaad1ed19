// The engine configuration in use: the tuning values of data\torvex3d.cfg (delays in frames,
// speeds, impulses, ranges, factors, switches, a few words and file names), each in the field of
// its key, with the built-in value it keeps when the file leaves the key out (even where that lies
// outside the key's range). A scene or a room replaces a few of them.
#pragma once

#include <cstdint>
#include <string>

struct EngineConfig {
  int64_t collide_snd_add_delay = 0;
  float collide_snd_min_impulse = 0;
  float actor_def_act_distance = 0;
  int64_t actor_max_under_fire = 0;
  int64_t collide_check_start_delay_cnt = 0;
  float gun_temper_fall_speed = 0;
  float energy_gun_temper_fall_speed = 0;
  float add_gun_temper_fall_spd = 0;
  int64_t actor_obj_activate_delay = 0;
  int64_t actor_cam_max_angle_x = 0;
  float actor_camera_range_min = 0;
  float actor_camera_range_max = 0;
  int64_t actor_camera_fov = 0;
  int64_t show_inventory_maxtime = 0;
  int64_t snd_update_max_cnt = 0;
  int64_t render_text_max_del_cnt = 0;
  int64_t scr_msg_win_x = 0;
  int64_t scr_msg_win_y = 0;
  int64_t scr_msg_show_max = 0;
  int64_t scr_msg_show_time = 0;
  int64_t scr_msg_def_color = 0;  // red + green * 256 + blue * 65536
  float actor_cam_speed_limit = 14.0f;
  float actor_cam_speed_delta = 0.3f;
  float actor_cam_rot_speed = 0.15f;
  float actor_cam_speed_up_kf = 0;
  float actor_cam_speed_down_kf = 0;
  float actor_cam_shift_angle_z = 0;
  float actor_cam_shift_max_angle_z = 0;
  float sprint_add_actor_cam_speed_limit = 0;
  float sprint_add_actor_cam_speed_up = 0;
  float energy_sprint_fall_speed = 0;
  float carry_object_take_dist = 0;
  int64_t carry_object_trans = 0;
  float carry_object_throw_imp = 0;
  float carry_object_release_imp = 0;
  float energy_carry_obj_fall_speed = 0;
  float carry_object_shift_x = 0;
  float carry_object_shift_y = 0;
  float carry_object_shift_z = 0;
  float actor_accur_max_shift = 0;
  float actor_height_alignment_kf = 0;
  int64_t actor_exp_losecontrol_time = 0;
  int64_t actor_exp_losecontrol_ang = 0;
  int64_t actor_quake_max_exp_time = 0;
  float actor_quake_rate = 0;
  float actor_quake_rate_fall = 0;   // divides the quake each frame; 0, and below 1 as read: none
  int64_t screen_antialiasing = 4;   // code of the word
  int64_t sprite_quality = 0;        // code of the word
  int64_t material_filter_mode = 3;  // code of the word
  int64_t material_filter_value = 8;
  int8_t stat_geometry_use = 0;
  int8_t stat_geometry_shadow = 0;
  int64_t stat_geometry_size_x = 0;
  int64_t stat_geometry_size_y = 0;
  int64_t stat_geometry_size_z = 0;
  int64_t entity_show_radius = 0;
  int64_t shadow_mode = 0;  // code of the word
  int64_t shadow_range = 0;
  int64_t shadow_tex_size = 0;
  int64_t shadow_color = 0;  // red + green * 256 + blue * 65536
  int64_t save_ogre_log = 0;
  float max_crit_dmg_add = 0;
  float max_crit_dmg_rate = 0;
  int64_t elapsed_physic_time = 0;
  std::string synchronization_mode;
  int64_t screen_frame_rate = 0;
  float show_aggress_obj_dist = 0;
  int64_t show_aggress_obj_time_del = 0;
  float gm_lvl_life_rate_easy = 0;
  float gm_lvl_life_rate_mid = 0;
  float gm_lvl_life_rate_hard = 0;
  std::string gm_lvl_hard = "normal";
  int64_t loot_delete_by_time = 0;
  int64_t pieces_delete_by_time = 0;
  int64_t enable_cg_prog = 0;
  int64_t build_mesh_tangents = 0;
  int64_t build_mesh_shadow_volume = 0;
  int64_t quite_low_fps_rate = 0;
  int64_t quite_low_fps_time = 0;
  int64_t quite_low_fps_check = 0;
  float env_time_speed = 0;
  float env_skytrans_rate = 0;
  float env_daycolor_bust = 0;
  int64_t cdrd_dstr_ent_del_by_time = 0;
  int64_t cdrd_show_tip_delay = 0;
  int64_t cdrd_camshot_add_y = 0;
  int64_t cdrd_max_types_in_battle = 0;
  int64_t cdrd_camshot_end_delay = 0;
  float cdrd_camshot_min_dist = 0;
  int64_t cdrd_camshot_rnd_freq_perc = 0;
  int64_t cdrd_spot_on_min_time = 0;
  int64_t cdrd_spot_on_max_time = 0;
  int64_t cdrd_wheel_emit_live_time = 0;
  int64_t cdrd_wheel_emit_add_delay = 0;
  float cdrd_move_speed_add_rate = 0;
  float cdrd_dstr_piece_add_xz_imp = 0;
  float cdrd_dstr_piece_add_y_imp = 0;
  int64_t npc_kp_check_delay = 0;
  int64_t edit_save_obj_list_when_exit = 0;
  int64_t edit_show_tech_info = 0;
  int64_t edit_edit_able = 0;
  int64_t edit_world_debug_able = 0;
  float edit_move_speed_normal = 0.1f;
  float edit_move_speed_slow = 0.01f;
  float edit_rotate_speed_normal = 1.0f;
  float edit_rotate_speed_slow = 0.1f;
  float edit_scale_speed_normal = 0.1f;
  float edit_scale_speed_slow = 0.01f;
  std::string edit_obj_list_filename;
  std::string edit_act_obj_list_filename;
  int64_t medkit_add_point = 0;
  int64_t repair_box_add_point = 0;
  int64_t grenade_max_num = 0;
  // 1 once the file gave grenade_max_num: without it the grenades have no upper limit.
  int8_t grenade_max_num_set = 0;
  int64_t race_lap_max_def = 0;
  int64_t race_prestart_delay = 0;
  int64_t race_after_resurect_delay = 0;
};
// Owner: defs/engine_config
inline EngineConfig engine_config;
