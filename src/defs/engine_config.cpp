#include "defs/engine_config.h"

#include <span>
#include <string_view>
#include <vector>

#include "core/data_file.h"
#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"
#include "platform/files.h"

namespace {

const char kEngineConfigFile[] = "data\\torvex3d.cfg";

enum class Kind : uint8_t {
  kInteger,        // ParseFloatClamped, rounded half to even
  kReal,           // ParseFloatClamped
  kRealScaled,     // ParseFloatClamped, then times the world scale
  kFlag,           // an integer in [0, 1] kept as a byte
  kPlainReal,      // the float as written
  kRealTriple,     // three floats as written
  kIntegerTriple,  // three integers as written
  kColour,         // red, green, blue integers packed (ValueColour)
  kWord,           // lower-cased and looked up in a list; an unknown word changes nothing
  kText,           // as written (blanks already removed, case kept)
};

struct ConfigWord {
  std::string_view word;
  int64_t code;
};

struct Key {
  std::string_view key;
  Kind kind;
  float min = 0, max = 0;
  int64_t EngineConfig::*integers[3] = {};
  float EngineConfig::*reals[3] = {};
  int8_t EngineConfig::*flag = nullptr;
  std::string EngineConfig::*text = nullptr;
  std::span<const ConfigWord> words;
  int64_t* outside = nullptr;  // a key whose value another concept keeps
};

Key Make(std::string_view name, Kind kind, float min = 0, float max = 0) {
  Key k;
  k.key = name;
  k.kind = kind;
  k.min = min;
  k.max = max;
  return k;
}

Key Integer(std::string_view key, int64_t EngineConfig::*target, float min, float max) {
  Key k = Make(key, Kind::kInteger, min, max);
  k.integers[0] = target;
  return k;
}

Key IntegerOutside(std::string_view key, int64_t* target, float min, float max) {
  Key k = Make(key, Kind::kInteger, min, max);
  k.outside = target;
  return k;
}

Key Real(std::string_view key, float EngineConfig::*target, float min, float max) {
  Key k = Make(key, Kind::kReal, min, max);
  k.reals[0] = target;
  return k;
}

Key RealScaled(std::string_view key, float EngineConfig::*target, float min, float max) {
  Key k = Real(key, target, min, max);
  k.kind = Kind::kRealScaled;
  return k;
}

Key Flag(std::string_view key, int8_t EngineConfig::*target) {
  Key k = Make(key, Kind::kFlag, 0, 1);
  k.flag = target;
  return k;
}

Key PlainReal(std::string_view key, float EngineConfig::*target) {
  Key k = Make(key, Kind::kPlainReal);
  k.reals[0] = target;
  return k;
}

Key RealTriple(std::string_view key, float EngineConfig::*x, float EngineConfig::*y,
               float EngineConfig::*z) {
  Key k = Make(key, Kind::kRealTriple);
  k.reals[0] = x;
  k.reals[1] = y;
  k.reals[2] = z;
  return k;
}

Key IntegerTriple(std::string_view key, int64_t EngineConfig::*x, int64_t EngineConfig::*y,
                  int64_t EngineConfig::*z) {
  Key k = Make(key, Kind::kIntegerTriple);
  k.integers[0] = x;
  k.integers[1] = y;
  k.integers[2] = z;
  return k;
}

Key Colour(std::string_view key, int64_t EngineConfig::*target) {
  Key k = Make(key, Kind::kColour);
  k.integers[0] = target;
  return k;
}

Key Word(std::string_view key, int64_t EngineConfig::*target, std::span<const ConfigWord> words) {
  Key k = Make(key, Kind::kWord);
  k.integers[0] = target;
  k.words = words;
  return k;
}

Key Text(std::string_view key, std::string EngineConfig::*target) {
  Key k = Make(key, Kind::kText);
  k.text = target;
  return k;
}

// "6" gives 4, not 3: the engine's modes are 0, 1, 2 and 4.
constexpr ConfigWord kAntialiasingWords[] = {{"none", 0}, {"0", 0}, {"2", 1}, {"4", 2}, {"6", 4}};
constexpr ConfigWord kSpriteQualityWords[] = {{"none", 0}, {"bilinear", 1}};
constexpr ConfigWord kFilterModeWords[] = {
    {"none", 0}, {"bilinear", 1}, {"trilinear", 2}, {"anisotropic", 3}};
constexpr ConfigWord kShadowModeWords[] = {
    {"none", 0}, {"additive", 2}, {"modulative", 1}, {"textureadditive", 3}};

// The keys in the order they are compared.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      Integer("collide_snd_add_delay", &EngineConfig::collide_snd_add_delay, 0.0f, 50.0f),
      Real("collide_snd_min_impulse", &EngineConfig::collide_snd_min_impulse, 0.0f, 100.0f),
      RealScaled("actor_def_act_distance", &EngineConfig::actor_def_act_distance, 0.0f, 100.0f),
      Integer("actor_max_under_fire", &EngineConfig::actor_max_under_fire, 0.0f, 1500.0f),
      Integer("collide_check_start_delay_cnt", &EngineConfig::collide_check_start_delay_cnt, 0.0f,
              1000.0f),
      Real("gun_temper_fall_speed", &EngineConfig::gun_temper_fall_speed, 0.0f, 10.0f),
      Real("energy_gun_temper_fall_speed", &EngineConfig::energy_gun_temper_fall_speed, 0.0f,
           10.0f),
      Real("add_gun_temper_fall_spd", &EngineConfig::add_gun_temper_fall_spd, 0.0f, 10.0f),
      Integer("actor_obj_activate_delay", &EngineConfig::actor_obj_activate_delay, 0.0f, 100.0f),
      Integer("actor_cam_max_angle_x", &EngineConfig::actor_cam_max_angle_x, 0.0f, 360.0f),
      Real("actor_camera_range_min", &EngineConfig::actor_camera_range_min, 0.0f, 10.0f),
      Real("actor_camera_range_max", &EngineConfig::actor_camera_range_max, 0.0f, 10000.0f),
      Integer("actor_camera_fov", &EngineConfig::actor_camera_fov, 0.0f, 180.0f),
      Integer("show_inventory_maxtime", &EngineConfig::show_inventory_maxtime, 0.0f, 5000.0f),
      Integer("snd_update_max_cnt", &EngineConfig::snd_update_max_cnt, 0.0f, 50.0f),
      Integer("render_text_max_del_cnt", &EngineConfig::render_text_max_del_cnt, 0.0f, 50.0f),
      Integer("scr_msg_win_x", &EngineConfig::scr_msg_win_x, 0.0f, 2500.0f),
      Integer("scr_msg_win_y", &EngineConfig::scr_msg_win_y, 0.0f, 2500.0f),
      Integer("scr_msg_show_max", &EngineConfig::scr_msg_show_max, 0.0f, 10.0f),
      Integer("scr_msg_show_time", &EngineConfig::scr_msg_show_time, 0.0f, 1000.0f),
      Colour("scr_msg_def_color", &EngineConfig::scr_msg_def_color),
      Real("actor_cam_speed_limit", &EngineConfig::actor_cam_speed_limit, 0.0f, 100.0f),
      Real("actor_cam_speed_delta", &EngineConfig::actor_cam_speed_delta, 0.0f, 10.0f),
      Real("actor_cam_rot_speed", &EngineConfig::actor_cam_rot_speed, 0.0f, 10.0f),
      Real("actor_cam_speed_up_kf", &EngineConfig::actor_cam_speed_up_kf, 0.0f, 200.0f),
      Real("actor_cam_speed_down_kf", &EngineConfig::actor_cam_speed_down_kf, 0.0f, 200.0f),
      Real("actor_cam_shift_angle_z", &EngineConfig::actor_cam_shift_angle_z, 0.0f, 20.0f),
      Real("actor_cam_shift_max_angle_z", &EngineConfig::actor_cam_shift_max_angle_z, 0.0f, 180.0f),
      Real("sprint_add_actor_cam_speed_limit", &EngineConfig::sprint_add_actor_cam_speed_limit,
           0.0f, 14.0f),
      Real("sprint_add_actor_cam_speed_up", &EngineConfig::sprint_add_actor_cam_speed_up, 0.0f,
           7.0f),
      Real("energy_sprint_fall_speed", &EngineConfig::energy_sprint_fall_speed, 0.0f, 100.0f),
      Real("carry_object_take_dist", &EngineConfig::carry_object_take_dist, 0.0f, 100.0f),
      Integer("carry_object_trans", &EngineConfig::carry_object_trans, 0.0f, 255.0f),
      Real("carry_object_throw_imp", &EngineConfig::carry_object_throw_imp, 0.0f, 100.0f),
      Real("carry_object_release_imp", &EngineConfig::carry_object_release_imp, 0.0f, 100.0f),
      Real("energy_carry_obj_fall_speed", &EngineConfig::energy_carry_obj_fall_speed, 0.0f, 100.0f),
      RealTriple("carry_object_shift", &EngineConfig::carry_object_shift_x,
                 &EngineConfig::carry_object_shift_y, &EngineConfig::carry_object_shift_z),
      PlainReal("actor_accur_max_shift", &EngineConfig::actor_accur_max_shift),
      PlainReal("actor_height_alignment_kf", &EngineConfig::actor_height_alignment_kf),
      Integer("actor_exp_losecontrol_time", &EngineConfig::actor_exp_losecontrol_time, 0.0f,
              1000.0f),
      Integer("actor_exp_losecontrol_ang", &EngineConfig::actor_exp_losecontrol_ang, 0.0f, 360.0f),
      Integer("actor_quake_max_exp_time", &EngineConfig::actor_quake_max_exp_time, 0.0f, 1000.0f),
      Real("actor_quake_rate", &EngineConfig::actor_quake_rate, 0.0f, 100.0f),
      Real("actor_quake_rate_fall", &EngineConfig::actor_quake_rate_fall, 0.0f, 100.0f),
      Word("screen_antialiasing", &EngineConfig::screen_antialiasing, kAntialiasingWords),
      Word("sprite_quality", &EngineConfig::sprite_quality, kSpriteQualityWords),
      Word("material_filter_mode", &EngineConfig::material_filter_mode, kFilterModeWords),
      Integer("material_filter_value", &EngineConfig::material_filter_value, 1.0f, 8.0f),
      Flag("stat_geometry_use", &EngineConfig::stat_geometry_use),
      Flag("stat_geometry_shadow", &EngineConfig::stat_geometry_shadow),
      IntegerTriple("stat_geometry_size", &EngineConfig::stat_geometry_size_x,
                    &EngineConfig::stat_geometry_size_y, &EngineConfig::stat_geometry_size_z),
      Integer("entity_show_radius", &EngineConfig::entity_show_radius, 0.0f, 10000.0f),
      Word("shadow_mode", &EngineConfig::shadow_mode, kShadowModeWords),
      Integer("shadow_range", &EngineConfig::shadow_range, 0.0f, 3000.0f),
      Integer("shadow_tex_size", &EngineConfig::shadow_tex_size, 24.0f, 4096.0f),
      Colour("shadow_color", &EngineConfig::shadow_color),
      IntegerOutside("save_game_log", &log_state.save_game_log, 0.0f, 1.0f),
      Integer("save_ogre_log", &EngineConfig::save_ogre_log, 0.0f, 1.0f),
      PlainReal("max_crit_dmg_add", &EngineConfig::max_crit_dmg_add),
      PlainReal("max_crit_dmg_rate", &EngineConfig::max_crit_dmg_rate),
      Integer("elapsed_physic_time", &EngineConfig::elapsed_physic_time, 0.0f, 500.0f),
      Text("synchronization_mode", &EngineConfig::synchronization_mode),
      Integer("screen_frame_rate", &EngineConfig::screen_frame_rate, 0.0f, 250.0f),
      Real("show_aggress_obj_dist", &EngineConfig::show_aggress_obj_dist, 0.0f, 1000.0f),
      Integer("show_aggress_obj_time_del", &EngineConfig::show_aggress_obj_time_del, 0.0f, 1000.0f),
      Real("gm_lvl_life_rate_easy", &EngineConfig::gm_lvl_life_rate_easy, 0.01f, 100.0f),
      Real("gm_lvl_life_rate_mid", &EngineConfig::gm_lvl_life_rate_mid, 0.01f, 100.0f),
      Real("gm_lvl_life_rate_hard", &EngineConfig::gm_lvl_life_rate_hard, 0.01f, 100.0f),
      Text("gm_lvl_hard_def", &EngineConfig::gm_lvl_hard),
      Integer("loot_delete_by_time", &EngineConfig::loot_delete_by_time, 0.0f, 100000.0f),
      Integer("pieces_delete_by_time", &EngineConfig::pieces_delete_by_time, 0.0f, 100000.0f),
      Integer("enable_cg_prog", &EngineConfig::enable_cg_prog, 0.0f, 1.0f),
      Integer("build_mesh_tangents", &EngineConfig::build_mesh_tangents, 0.0f, 1.0f),
      Integer("build_mesh_shadow_volume", &EngineConfig::build_mesh_shadow_volume, 0.0f, 1.0f),
      Integer("quite_low_fps_rate", &EngineConfig::quite_low_fps_rate, 0.0f, 100.0f),
      Integer("quite_low_fps_time", &EngineConfig::quite_low_fps_time, 0.0f, 200.0f),
      Integer("quite_low_fps_check", &EngineConfig::quite_low_fps_check, 0.0f, 1.0f),
      Real("env_time_speed", &EngineConfig::env_time_speed, 0.0f, 1000.0f),
      Real("env_skytrans_rate", &EngineConfig::env_skytrans_rate, 0.0f, 100.0f),
      Real("env_daycolor_bust", &EngineConfig::env_daycolor_bust, 0.0f, 100.0f),
      Integer("cdrd_dstr_ent_del_by_time", &EngineConfig::cdrd_dstr_ent_del_by_time, 0.0f,
              10000.0f),
      Integer("cdrd_show_tip_delay", &EngineConfig::cdrd_show_tip_delay, 0.0f, 1000.0f),
      Integer("cdrd_camshot_add_y", &EngineConfig::cdrd_camshot_add_y, 0.0f, 1000.0f),
      Integer("cdrd_max_types_in_battle", &EngineConfig::cdrd_max_types_in_battle, 0.0f, 100.0f),
      Integer("cdrd_camshot_end_delay", &EngineConfig::cdrd_camshot_end_delay, 0.0f, 1000.0f),
      Real("cdrd_camshot_min_dist", &EngineConfig::cdrd_camshot_min_dist, 0.0f, 100.0f),
      Integer("cdrd_camshot_rnd_freq_perc", &EngineConfig::cdrd_camshot_rnd_freq_perc, 0.0f,
              100.0f),
      Integer("cdrd_spot_on_min_time", &EngineConfig::cdrd_spot_on_min_time, 0.0f, 24.0f),
      Integer("cdrd_spot_on_max_time", &EngineConfig::cdrd_spot_on_max_time, 0.0f, 24.0f),
      Integer("cdrd_wheel_emit_live_time", &EngineConfig::cdrd_wheel_emit_live_time, 0.0f, 1000.0f),
      Integer("cdrd_wheel_emit_add_delay", &EngineConfig::cdrd_wheel_emit_add_delay, 0.0f, 1000.0f),
      Real("cdrd_move_speed_add_rate", &EngineConfig::cdrd_move_speed_add_rate, 1.0f, 20.0f),
      Real("cdrd_dstr_piece_add_xz_imp", &EngineConfig::cdrd_dstr_piece_add_xz_imp, 0.0f, 1000.0f),
      Real("cdrd_dstr_piece_add_y_imp", &EngineConfig::cdrd_dstr_piece_add_y_imp, -1000.0f,
           1000.0f),
      Integer("npc_kp_check_delay", &EngineConfig::npc_kp_check_delay, 0.0f, 1000.0f),
      Integer("edit_save_obj_list_when_exit", &EngineConfig::edit_save_obj_list_when_exit, 0.0f,
              1.0f),
      Integer("edit_show_tech_info", &EngineConfig::edit_show_tech_info, 0.0f, 1.0f),
      Integer("edit_edit_able", &EngineConfig::edit_edit_able, 0.0f, 1.0f),
      Integer("edit_world_debug_able", &EngineConfig::edit_world_debug_able, 0.0f, 1.0f),
      Real("edit_move_speed_normal", &EngineConfig::edit_move_speed_normal, 0.0f, 100.0f),
      Real("edit_move_speed_slow", &EngineConfig::edit_move_speed_slow, 0.0f, 100.0f),
      Real("edit_rotate_speed_normal", &EngineConfig::edit_rotate_speed_normal, 0.0f, 100.0f),
      Real("edit_rotate_speed_slow", &EngineConfig::edit_rotate_speed_slow, 0.0f, 100.0f),
      Real("edit_scale_speed_normal", &EngineConfig::edit_scale_speed_normal, 0.0f, 100.0f),
      Real("edit_scale_speed_slow", &EngineConfig::edit_scale_speed_slow, 0.0f, 100.0f),
      Text("edit_obj_list_filename", &EngineConfig::edit_obj_list_filename),
      Text("edit_act_obj_list_filename", &EngineConfig::edit_act_obj_list_filename),
      Integer("medkit_add_point", &EngineConfig::medkit_add_point, 0.0f, 10000.0f),
      Integer("repair_box_add_point", &EngineConfig::repair_box_add_point, 0.0f, 10000.0f),
      Integer("grenade_max_num", &EngineConfig::grenade_max_num, 0.0f, 1000.0f),
      Integer("race_lap_max_def", &EngineConfig::race_lap_max_def, 1.0f, 10.0f),
      Integer("race_prestart_delay", &EngineConfig::race_prestart_delay, 0.0f, 1000.0f),
      Integer("race_after_resurect_delay", &EngineConfig::race_after_resurect_delay, 0.0f, 1000.0f),
  };
  return keys;
}

void Apply(const Key& k, const std::string& value) {
  EngineConfig& c = engine_config;
  switch (k.kind) {
    case Kind::kInteger: {
      int64_t v = ValueClampedInteger(value, k.min, k.max);
      if (k.outside)
        *k.outside = v;
      else
        c.*k.integers[0] = v;
      break;
    }
    case Kind::kReal:
      c.*k.reals[0] = ParseFloatClamped(value, k.min, k.max);
      break;
    case Kind::kRealScaled:
      c.*k.reals[0] = ParseFloatClamped(value, k.min, k.max) * world_values.world_scale;
      break;
    case Kind::kFlag:
      c.*k.flag = static_cast<int8_t>(ValueClampedInteger(value, 0, 1));
      break;
    case Kind::kPlainReal:
      c.*k.reals[0] = ParseFloat(value);
      break;
    case Kind::kRealTriple:
      for (int i = 0; i < 3; ++i) c.*k.reals[i] = ParseFloat(TextField(value, i + 1, ","));
      break;
    case Kind::kIntegerTriple:
      for (int i = 0; i < 3; ++i) c.*k.integers[i] = ParseInteger(TextField(value, i + 1, ","));
      break;
    case Kind::kColour:
      c.*k.integers[0] = ValueColour(value);
      break;
    case Kind::kWord: {
      std::string word = LowerCase(value);
      for (const ConfigWord& w : k.words)
        if (w.word == word) {
          c.*k.integers[0] = w.code;
          break;
        }
      break;
    }
    case Kind::kText:
      c.*k.text = value;
      break;
  }
}

// The quake's amplitude is divided by the decay every frame: a divisor below 1 would make it grow
// without end, so it means no decay (0), said once.
void GuardQuakeDecay() {
  float& fall = engine_config.actor_quake_rate_fall;
  if (!(fall > 0.0f && fall < 1.0f)) return;
  WriteLog("! actor_quake_rate_fall below 1 would make the camera quake grow : read as no decay !");
  fall = 0.0f;
}

}  // namespace

void LoadEngineConfig() {
  if (!OpenDataFile(kEngineConfigFile)) return;
  while (!file_eof(kDataFileNumber)) {
    data_file.text_line = RemoveText(ReadFileLine(), " ");
    data_file.line_key = LowerCase(TextField(data_file.text_line, 1, "="));
    data_file.line_value = TextField(data_file.text_line, 2, "=");
    for (const Key& k : Keys())
      if (k.key == data_file.line_key) {
        Apply(k, data_file.line_value);
        break;
      }
  }
  file_close(kDataFileNumber);
  GuardQuakeDecay();
}
