/*
 * Reads data\torvex3d.cfg into the shared engine_config, one "key=value" line at a time, after
 * stripping spaces and lower-casing the key. A line goes through three stages in turn: a check for
 * non-finite numbers, the row table through ApplyKeyTable, and the special keys in
 * ApplyEngineConfigKey. Anything still unmatched is logged, unless it is empty or starts with ';'.
 * Lines are applied in file order, so a repeated key keeps its last value. Once the file is
 * closed, GuardQuakeDecay corrects the quake decay. After that, the Replace functions overwrite
 * single fields, and CountDownCollisionStartDelay uses up collide_check_start_delay_cnt one frame
 * per call.
 */
#include "defs/engine_config.h"

#include <cmath>
#include <span>
#include <string_view>

#include "core/data_file.h"
#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/data_model.h"
#include "platform/files.h"

namespace {

// Opened by LoadEngineConfig through OpenDataFile. If the open fails, the loader returns at once
// and every field keeps its built-in value, including the quake decay, which is then never
// guarded.
const char kEngineConfigFile[] = "data\\torvex3d.cfg";

using enum KeyKind;

// The keys of one field each; in a range the number is clamped (whole numbers then rounded).
constexpr KeyRow<EngineConfig> kEngineConfigKeys[] = {
    {"collide_snd_add_delay", &EngineConfig::collide_snd_add_delay, kInteger, {0, 50}},
    {"collide_snd_min_impulse", &EngineConfig::collide_snd_min_impulse, kFloat, {0, 100}},
    {"actor_def_act_distance", &EngineConfig::actor_def_act_distance, kScaledFloat, {0, 100}},
    {"actor_max_under_fire", &EngineConfig::actor_max_under_fire, kInteger, {0, 1500}},
    {"collide_check_start_delay_cnt",
     &EngineConfig::collide_check_start_delay_cnt,
     kInteger,
     {0, 1000}},
    {"gun_temper_fall_speed", &EngineConfig::gun_temper_fall_speed, kFloat, {0, 10}},
    {"energy_gun_temper_fall_speed", &EngineConfig::energy_gun_temper_fall_speed, kFloat, {0, 10}},
    {"add_gun_temper_fall_spd", &EngineConfig::add_gun_temper_fall_spd, kFloat, {0, 10}},
    {"actor_obj_activate_delay", &EngineConfig::actor_obj_activate_delay, kInteger, {0, 100}},
    {"actor_cam_max_angle_x", &EngineConfig::actor_cam_max_angle_x, kInteger, {0, 360}},
    {"actor_camera_range_min", &EngineConfig::actor_camera_range_min, kFloat, {0, 10}},
    {"actor_camera_range_max", &EngineConfig::actor_camera_range_max, kFloat, {0, 10000}},
    {"actor_camera_fov", &EngineConfig::actor_camera_fov, kInteger, {0, 180}},
    {"show_inventory_maxtime", &EngineConfig::show_inventory_maxtime, kInteger, {0, 5000}},
    {"snd_update_max_cnt", &EngineConfig::snd_update_max_cnt, kInteger, {0, 50}},
    {"render_text_max_del_cnt", &EngineConfig::render_text_max_del_cnt, kInteger, {0, 50}},
    {"scr_msg_win_x", &EngineConfig::scr_msg_win_x, kInteger, {0, 2500}},
    {"scr_msg_win_y", &EngineConfig::scr_msg_win_y, kInteger, {0, 2500}},
    {"scr_msg_show_max", &EngineConfig::scr_msg_show_max, kInteger, {0, 10}},
    {"scr_msg_show_time", &EngineConfig::scr_msg_show_time, kInteger, {0, 1000}},
    {"scr_msg_def_color", &EngineConfig::scr_msg_def_color, kColour},
    {"actor_cam_speed_limit", &EngineConfig::actor_cam_speed_limit, kFloat, {0, 100}},
    {"actor_cam_speed_delta", &EngineConfig::actor_cam_speed_delta, kFloat, {0, 10}},
    {"actor_cam_rot_speed", &EngineConfig::actor_cam_rot_speed, kFloat, {0, 10}},
    {"actor_cam_speed_up_kf", &EngineConfig::actor_cam_speed_up_kf, kFloat, {0, 200}},
    {"actor_cam_speed_down_kf", &EngineConfig::actor_cam_speed_down_kf, kFloat, {0, 200}},
    {"actor_cam_shift_angle_z", &EngineConfig::actor_cam_shift_angle_z, kFloat, {0, 20}},
    {"actor_cam_shift_max_angle_z", &EngineConfig::actor_cam_shift_max_angle_z, kFloat, {0, 180}},
    {"sprint_add_actor_cam_speed_limit",
     &EngineConfig::sprint_add_actor_cam_speed_limit,
     kFloat,
     {0, 14}},
    {"sprint_add_actor_cam_speed_up", &EngineConfig::sprint_add_actor_cam_speed_up, kFloat, {0, 7}},
    {"energy_sprint_fall_speed", &EngineConfig::energy_sprint_fall_speed, kFloat, {0, 100}},
    {"carry_object_take_dist", &EngineConfig::carry_object_take_dist, kFloat, {0, 100}},
    {"carry_object_trans", &EngineConfig::carry_object_trans, kInteger, {0, 255}},
    {"carry_object_throw_imp", &EngineConfig::carry_object_throw_imp, kFloat, {0, 100}},
    {"carry_object_release_imp", &EngineConfig::carry_object_release_imp, kFloat, {0, 100}},
    {"energy_carry_obj_fall_speed", &EngineConfig::energy_carry_obj_fall_speed, kFloat, {0, 100}},
    {"actor_accur_max_shift", &EngineConfig::actor_accur_max_shift, kFloat},
    {"actor_height_alignment_kf", &EngineConfig::actor_height_alignment_kf, kFloat},
    {"actor_exp_losecontrol_time", &EngineConfig::actor_exp_losecontrol_time, kInteger, {0, 1000}},
    {"actor_exp_losecontrol_ang", &EngineConfig::actor_exp_losecontrol_ang, kInteger, {0, 360}},
    {"actor_quake_max_exp_time", &EngineConfig::actor_quake_max_exp_time, kInteger, {0, 1000}},
    {"actor_quake_rate", &EngineConfig::actor_quake_rate, kFloat, {0, 100}},
    {"actor_quake_rate_fall", &EngineConfig::actor_quake_rate_fall, kFloat, {0, 100}},
    {"material_filter_value", &EngineConfig::material_filter_value, kInteger, {1, 8}},
    {"stat_geometry_use", &EngineConfig::stat_geometry_use, kByte, {0, 1}},
    {"stat_geometry_shadow", &EngineConfig::stat_geometry_shadow, kByte, {0, 1}},
    {"entity_show_radius", &EngineConfig::entity_show_radius, kInteger, {0, 10000}},
    {"shadow_range", &EngineConfig::shadow_range, kInteger, {0, 3000}},
    {"shadow_tex_size", &EngineConfig::shadow_tex_size, kInteger, {24, 4096}},
    {"shadow_color", &EngineConfig::shadow_color, kColour},
    {"save_ogre_log", &EngineConfig::save_ogre_log, kInteger, {0, 1}},
    {"max_crit_dmg_add", &EngineConfig::max_crit_dmg_add, kFloat},
    {"max_crit_dmg_rate", &EngineConfig::max_crit_dmg_rate, kFloat},
    {"elapsed_physic_time", &EngineConfig::elapsed_physic_time, kInteger, {0, 500}},
    {"synchronization_mode", &EngineConfig::synchronization_mode, kText},
    {"screen_frame_rate", &EngineConfig::screen_frame_rate, kInteger, {0, 250}},
    {"show_aggress_obj_dist", &EngineConfig::show_aggress_obj_dist, kFloat, {0, 1000}},
    {"show_aggress_obj_time_del", &EngineConfig::show_aggress_obj_time_del, kInteger, {0, 1000}},
    {"gm_lvl_life_rate_easy", &EngineConfig::gm_lvl_life_rate_easy, kFloat, {0.01f, 100}},
    {"gm_lvl_life_rate_mid", &EngineConfig::gm_lvl_life_rate_mid, kFloat, {0.01f, 100}},
    {"gm_lvl_life_rate_hard", &EngineConfig::gm_lvl_life_rate_hard, kFloat, {0.01f, 100}},
    {"gm_lvl_hard_def", &EngineConfig::gm_lvl_hard, kText},
    {"loot_delete_by_time", &EngineConfig::loot_delete_by_time, kInteger, {0, 100000}},
    {"pieces_delete_by_time", &EngineConfig::pieces_delete_by_time, kInteger, {0, 100000}},
    {"enable_cg_prog", &EngineConfig::enable_cg_prog, kInteger, {0, 1}},
    {"build_mesh_tangents", &EngineConfig::build_mesh_tangents, kInteger, {0, 1}},
    {"build_mesh_shadow_volume", &EngineConfig::build_mesh_shadow_volume, kInteger, {0, 1}},
    {"quite_low_fps_rate", &EngineConfig::quite_low_fps_rate, kInteger, {0, 100}},
    {"quite_low_fps_time", &EngineConfig::quite_low_fps_time, kInteger, {0, 200}},
    {"quite_low_fps_check", &EngineConfig::quite_low_fps_check, kInteger, {0, 1}},
    {"env_time_speed", &EngineConfig::env_time_speed, kFloat, {0, 1000}},
    {"env_skytrans_rate", &EngineConfig::env_skytrans_rate, kFloat, {0, 100}},
    {"env_daycolor_bust", &EngineConfig::env_daycolor_bust, kFloat, {0, 100}},
    {"cdrd_dstr_ent_del_by_time", &EngineConfig::cdrd_dstr_ent_del_by_time, kInteger, {0, 10000}},
    {"cdrd_show_tip_delay", &EngineConfig::cdrd_show_tip_delay, kInteger, {0, 1000}},
    {"cdrd_camshot_add_y", &EngineConfig::cdrd_camshot_add_y, kInteger, {0, 1000}},
    {"cdrd_max_types_in_battle", &EngineConfig::cdrd_max_types_in_battle, kInteger, {0, 100}},
    {"cdrd_camshot_end_delay", &EngineConfig::cdrd_camshot_end_delay, kInteger, {0, 1000}},
    {"cdrd_camshot_min_dist", &EngineConfig::cdrd_camshot_min_dist, kFloat, {0, 100}},
    {"cdrd_camshot_rnd_freq_perc", &EngineConfig::cdrd_camshot_rnd_freq_perc, kInteger, {0, 100}},
    {"cdrd_spot_on_min_time", &EngineConfig::cdrd_spot_on_min_time, kInteger, {0, 24}},
    {"cdrd_spot_on_max_time", &EngineConfig::cdrd_spot_on_max_time, kInteger, {0, 24}},
    {"cdrd_wheel_emit_live_time", &EngineConfig::cdrd_wheel_emit_live_time, kInteger, {0, 1000}},
    {"cdrd_wheel_emit_add_delay", &EngineConfig::cdrd_wheel_emit_add_delay, kInteger, {0, 1000}},
    {"cdrd_move_speed_add_rate", &EngineConfig::cdrd_move_speed_add_rate, kFloat, {1, 20}},
    {"cdrd_dstr_piece_add_xz_imp", &EngineConfig::cdrd_dstr_piece_add_xz_imp, kFloat, {0, 1000}},
    {"cdrd_dstr_piece_add_y_imp", &EngineConfig::cdrd_dstr_piece_add_y_imp, kFloat, {-1000, 1000}},
    {"npc_kp_check_delay", &EngineConfig::npc_kp_check_delay, kInteger, {0, 1000}},
    {"edit_save_obj_list_when_exit", &EngineConfig::edit_save_obj_list_when_exit, kInteger, {0, 1}},
    {"edit_show_tech_info", &EngineConfig::edit_show_tech_info, kInteger, {0, 1}},
    {"edit_edit_able", &EngineConfig::edit_edit_able, kInteger, {0, 1}},
    {"edit_world_debug_able", &EngineConfig::edit_world_debug_able, kInteger, {0, 1}},
    {"edit_move_speed_normal", &EngineConfig::edit_move_speed_normal, kFloat, {0, 100}},
    {"edit_move_speed_slow", &EngineConfig::edit_move_speed_slow, kFloat, {0, 100}},
    {"edit_rotate_speed_normal", &EngineConfig::edit_rotate_speed_normal, kFloat, {0, 100}},
    {"edit_rotate_speed_slow", &EngineConfig::edit_rotate_speed_slow, kFloat, {0, 100}},
    {"edit_scale_speed_normal", &EngineConfig::edit_scale_speed_normal, kFloat, {0, 100}},
    {"edit_scale_speed_slow", &EngineConfig::edit_scale_speed_slow, kFloat, {0, 100}},
    {"edit_obj_list_filename", &EngineConfig::edit_obj_list_filename, kText},
    {"edit_act_obj_list_filename", &EngineConfig::edit_act_obj_list_filename, kText},
    {"medkit_add_point", &EngineConfig::medkit_add_point, kInteger, {0, 10000}},
    {"repair_box_add_point", &EngineConfig::repair_box_add_point, kInteger, {0, 10000}},
    {"grenade_max_num", &EngineConfig::grenade_max_num, kInteger, {0, 1000}},
    {"race_lap_max_def", &EngineConfig::race_lap_max_def, kInteger, {1, 10}},
    {"race_prestart_delay", &EngineConfig::race_prestart_delay, kInteger, {0, 1000}},
    {"race_after_resurect_delay", &EngineConfig::race_after_resurect_delay, kInteger, {0, 1000}},
};

// One accepted word of a word-valued key, paired with the code stored in the field. Values are
// lower-cased before the comparison, so every word here must be written in lower case to ever
// match.
struct ConfigWord {
  std::string_view word;
  int64_t code;
};

// "6" gives 4, not 3: the engine's modes are 0, 1, 2 and 4.
constexpr ConfigWord kAntialiasingWords[] = {{"none", 0}, {"0", 0}, {"2", 1}, {"4", 2}, {"6", 4}};
// Only "none" and "bilinear" are accepted; any other word leaves sprite_quality as it was.
constexpr ConfigWord kSpriteQualityWords[] = {{"none", 0}, {"bilinear", 1}};
// Each code matches the word's position in the list: "anisotropic" stores 3.
constexpr ConfigWord kFilterModeWords[] = {
    {"none", 0}, {"bilinear", 1}, {"trilinear", 2}, {"anisotropic", 3}};
// The codes do not follow list order: "additive" stores 2 and "modulative" stores 1. Reordering
// the entries changes nothing, but changing a code changes what the field holds.
constexpr ConfigWord kShadowModeWords[] = {
    {"none", 0}, {"additive", 2}, {"modulative", 1}, {"textureadditive", 3}};

// The word lower-cased and looked up in the list; a word not in the list changes nothing.
void SetWord(int64_t& field, std::span<const ConfigWord> words, const std::string& value) {
  // The loader has already removed spaces, so a value such as "TriLinear" becomes "trilinear" here
  // and stores 2.
  std::string word = LowerCase(value);
  for (const ConfigWord& w : words)
    if (w.word == word) {
      // The first matching word wins and the scan stops. No match leaves the field at its built-in
      // value or at whatever an earlier line set.
      field = w.code;
      return;
    }
}

// The keys no row holds: several fields at once, words, and a value another concept keeps. False
// for a key that is none of them.
bool ApplyEngineConfigKey(const std::string& key, const std::string& value) {
  EngineConfig& c = engine_config;
  // Three comma fields in order x, y, z: "0.5,1,-2" gives x 0.5, y 1, z -2. Unlike the table rows,
  // no range clamp is applied.
  if (key == "carry_object_shift") {
    c.carry_object_shift_x = ParseFloat(TextField(value, 1, ","));
    c.carry_object_shift_y = ParseFloat(TextField(value, 2, ","));
    c.carry_object_shift_z = ParseFloat(TextField(value, 3, ","));
  } else if (key == "stat_geometry_size") {
    // Read as whole numbers from the three comma fields, with no clamp.
    c.stat_geometry_size_x = ParseInteger(TextField(value, 1, ","));
    c.stat_geometry_size_y = ParseInteger(TextField(value, 2, ","));
    c.stat_geometry_size_z = ParseInteger(TextField(value, 3, ","));
  } else if (key == "screen_antialiasing") {
    SetWord(c.screen_antialiasing, kAntialiasingWords, value);
  } else if (key == "sprite_quality") {
    SetWord(c.sprite_quality, kSpriteQualityWords, value);
  } else if (key == "material_filter_mode") {
    SetWord(c.material_filter_mode, kFilterModeWords, value);
  } else if (key == "shadow_mode") {
    SetWord(c.shadow_mode, kShadowModeWords, value);
  } else if (key == "save_game_log") {
    // Written to log_state rather than engine_config and clamped into 0..1, so "5" stores 1.
    log_state.save_game_log = ValueClampedInteger(value, 0.0f, 1.0f);
  } else {
    // False lets LoadEngineConfig report the key as unknown.
    return false;
  }
  return true;
}

// Whether the value of a key names a number: a key of the table that is no text, or one of the
// number keys the code handles.
bool NumberKey(std::string_view key) {
  // A table key counts as a number key unless its kind is kText, so colour rows are checked too.
  // Text keys such as synchronization_mode and the file names are not checked.
  for (const KeyRow<EngineConfig>& row : kEngineConfigKeys)
    if (row.key == key) return row.kind != kText;
  // The word keys (screen_antialiasing, shadow_mode and the others) give false, so a word like
  // "none" is never tested as a number.
  return key == "carry_object_shift" || key == "stat_geometry_size" || key == "save_game_log";
}

// Whether a comma field of the value is no finite number: an infinity or NaN as a word (which the
// number parse reads as 0 or which the clamp turns into an end of the key's range), or digits
// beyond the float range.
bool NotFinite(std::string_view value) {
  // Each comma field is checked separately: in "1,inf,3", field 2 returns true.
  for (int64_t n = 1; n <= CountFields(value, ","); ++n) {
    const std::string field = LowerCase(TextField(value, n, ","));
    // Leading tabs and signs are skipped so that "-inf" and "+NaN" are caught as well. Spaces were
    // already removed by the loader.
    const size_t at = field.find_first_not_of("\t+-");
    if (at != std::string::npos &&
        (field.compare(at, 3, "inf") == 0 || field.compare(at, 3, "nan") == 0))
      return true;
    // Catches any field whose parse comes out infinite or NaN, such as digits too large for a
    // float.
    if (!std::isfinite(ParseFloat(field))) return true;
  }
  return false;
}

// The quake's amplitude is divided by the decay every frame: a divisor below 1 would make it grow
// without end, so it means no decay (0), said once.
void GuardQuakeDecay() {
  float& fall = engine_config.actor_quake_rate_fall;
  // Only values strictly between 0 and 1 are changed. For example, 0.5 becomes 0, while 0, 1 or
  // more, and NaN are kept as read.
  if (!(fall > 0.0f && fall < 1.0f)) return;
  WriteLog("! actor_quake_rate_fall below 1 would make the camera quake grow : read as no decay !");
  // Runs once per load, after the file is read, so the message appears at most once. The Replace
  // functions never touch this field.
  fall = 0.0f;
}

}  // namespace

void LoadEngineConfig() {
  if (!OpenDataFile(kEngineConfigFile)) return;
  // The loop runs until kDataFileNumber reaches its end, so an empty file applies nothing.
  while (!file_eof(kDataFileNumber)) {
    // Spaces are removed before splitting, so "shadow_mode = none" gives key "shadow_mode" and
    // value "none". Keys keep their case only in the log; values keep theirs in the field.
    data_file.text_line = RemoveText(ReadFileLine(), " ");
    data_file.line_key = LowerCase(TextField(data_file.text_line, 1, "="));
    data_file.line_value = TextField(data_file.text_line, 2, "=");
    const std::string& key = data_file.line_key;
    // This check runs before the table, so a line like "actor_quake_rate=inf" is rejected before
    // any clamp can turn it into a range end. The field keeps its previous value.
    if (NumberKey(key) && NotFinite(data_file.line_value)) {
      WriteLog("! Value not finite in engine configuration : " + key + "=" + data_file.line_value +
               " : the key keeps its value !");
    } else if (ApplyKeyTable(kEngineConfigKeys, engine_config, key, data_file.line_value)) {
      // Records that the file itself supplied grenade_max_num. The flag is set even when the value
      // was clamped into 0..1000.
      if (key == "grenade_max_num") engine_config.grenade_max_num_set = 1;
    } else if (!ApplyEngineConfigKey(key, data_file.line_value) && !key.empty() && key[0] != ';') {
      // A misspelt or damaged key would leave its value at the built-in one without a word.
      WriteLog("! Unknown key in engine configuration : " + key + " !");
    }
  }
  CloseDataFile();
  // Runs after the whole file, so it sees the final value of actor_quake_rate_fall, even when the
  // key appears more than once.
  GuardQuakeDecay();
}

// These setters store the value exactly as given, without the range clamps the file reader
// applies.
void ReplaceElapsedPhysicTime(int64_t time) { engine_config.elapsed_physic_time = time; }
void ReplaceCameraRangeMin(float range) { engine_config.actor_camera_range_min = range; }
void ReplaceCameraRangeMax(float range) { engine_config.actor_camera_range_max = range; }
void ReplaceEntityShowRadius(int64_t radius) { engine_config.entity_show_radius = radius; }
void ReplaceRaceLapMax(int64_t laps) { engine_config.race_lap_max_def = laps; }

// A negative mode keeps the shadow mode in use, while range, colour and texture size are always
// overwritten. For example, (-1, 500, c, 1024) changes only those three.
void ReplaceWorldShadows(int64_t mode, int64_t range, int64_t colour, int64_t texture_size) {
  EngineConfig& c = engine_config;
  if (mode >= 0) c.shadow_mode = mode;
  c.shadow_range = range;
  c.shadow_color = colour;
  c.shadow_tex_size = texture_size;
}

// Stores the mode with no check against the word table's codes.
void ReplaceShadowMode(int64_t mode) { engine_config.shadow_mode = mode; }

void ReplaceSprintSpeedLimit(float limit) {
  engine_config.sprint_add_actor_cam_speed_limit = limit;
}

// All three axes are replaced together, just as with the carry_object_shift key.
void ReplaceCarryObjectShift(float x, float y, float z) {
  EngineConfig& c = engine_config;
  c.carry_object_shift_x = x;
  c.carry_object_shift_y = y;
  c.carry_object_shift_z = z;
}

bool CountDownCollisionStartDelay() {
  int64_t& delay = engine_config.collide_check_start_delay_cnt;
  // The decrement comes first. Starting from 2, the calls give 1 (true), then 0 (true), then -1,
  // which is reset to 0 and returns false. A start value of N therefore yields N true calls, and a
  // start of 0 is false at once.
  if (--delay >= 0) return true;
  // The counter is pinned at 0 so that it never drifts negative, and every later call stays false.
  delay = 0;
  return false;
}
