#include "game/scene_loader.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "core/data_file.h"
#include "core/log.h"
#include "core/program_end.h"
#include "core/random_geometry.h"
#include "game/scene_teardown.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"
#include "ui/loading_screen.h"

SceneLoaderState scene_loader;

namespace {

const char kSceneFolder[] = "data\\scene\\";

using Handler = void (*)(const std::string& value);

struct Keyword {
  std::string_view name;
  Handler handler;      // nullptr: recognised, built with its subsystem
  bool honours_random;  // skipped inside a failed random block
};

// Every keyword of the scene file, in the order the statements are compared.
constexpr std::array kKeywords = {
    // Scene settings, camera, lights and environment.
    Keyword{"entity_resize_rate", nullptr, false},
    Keyword{"elapsed_physic_time", nullptr, false},
    Keyword{"scene_type", nullptr, false},
    Keyword{"camera_max_range", nullptr, false},
    Keyword{"actor_camera_range_min", nullptr, false},
    Keyword{"entity_show_radius", nullptr, false},
    Keyword{"camera_scene_limit_x", nullptr, false},
    Keyword{"camera_scene_limit_y", nullptr, false},
    Keyword{"camera_scene_limit_z", nullptr, false},
    Keyword{"sound_hear_dist_koef", nullptr, false},
    Keyword{"hero_position", nullptr, false},
    Keyword{"start_clip", nullptr, false},
    Keyword{"start_message", nullptr, false},
    Keyword{"race_lap_max", nullptr, false},
    Keyword{"din_light", nullptr, true},
    Keyword{"light_point", nullptr, true},
    Keyword{"light_directional", nullptr, true},
    Keyword{"light_spot", nullptr, true},
    Keyword{"ambient_color", nullptr, false},
    Keyword{"fog", nullptr, false},
    Keyword{"set_time", nullptr, false},
    Keyword{"env_sun", nullptr, false},
    Keyword{"env_fog", nullptr, false},
    Keyword{"env_back_color", nullptr, false},
    Keyword{"env_shadow", nullptr, false},
    Keyword{"env_weather", nullptr, false},
    Keyword{"world_shadows", nullptr, false},
    // Objects, groups, effects and sounds.
    Keyword{"object", CreateSceneObject, true},
    Keyword{"preload_obj_type", nullptr, false},
    Keyword{"object_group", nullptr, false},
    Keyword{"create_mirror", nullptr, false},
    Keyword{"particle_emitter", nullptr, true},
    Keyword{"particle_effect", nullptr, false},
    Keyword{"effect_area", nullptr, false},
    Keyword{"billboard_plane", nullptr, false},
    Keyword{"sfx_bilboard", nullptr, false},
    Keyword{"water_plane", nullptr, false},
    Keyword{"fog_group", nullptr, false},
    Keyword{"fog_group_area", nullptr, false},
    Keyword{"music_ambient", nullptr, false},
    Keyword{"ambient_sound", nullptr, false},
    Keyword{"sound_amb", nullptr, true},
    // Actors, townspeople, rooms and object wiring.
    Keyword{"turret", nullptr, false},
    Keyword{"actor", nullptr, false},
    Keyword{"actor_light", nullptr, false},
    Keyword{"actor_ammo", nullptr, false},
    Keyword{"actor_path", nullptr, false},
    Keyword{"actor_script", nullptr, false},
    Keyword{"add_npc", nullptr, false},
    Keyword{"room_set", nullptr, false},
    Keyword{"attach_object", nullptr, false},
    Keyword{"set_state_link", nullptr, false},
    Keyword{"set_state", nullptr, false},
    Keyword{"set_rnd_state", nullptr, false},
    Keyword{"set_states_on", nullptr, false},
    Keyword{"set_states_off", nullptr, false},
    Keyword{"set_same_state_link", nullptr, false},
    Keyword{"set_state_link_act", nullptr, false},
    Keyword{"add_string_data", nullptr, false},
    Keyword{"add_obj_point", nullptr, false},
    Keyword{"check_stat_obj_list", nullptr, false},
    Keyword{"check_stat_obj_list_auto", nullptr, false},
    Keyword{"link_particle_to_act_object", nullptr, false},
    Keyword{"add_to_container", nullptr, false},
    Keyword{"add_to_container_rnd", nullptr, false},
    Keyword{"link_spot_to_act_object", nullptr, false},
    // The droid-battle field.
    Keyword{"add_bat_field_block", nullptr, false},
    Keyword{"add_bat_field_block_array", nullptr, false},
    Keyword{"set_cdrd_pos", nullptr, false},
};

std::string ScenePath() { return kSceneFolder + world_values.scene_name; }

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The block statements if, endif, comment_start and comment_end, then the keywords. Keys that are
// none of them are ignored.
void DispatchStatement(const std::string& key, const std::string& value) {
  SceneLoaderState& s = scene_loader;
  if (key == "comment_start") {
    s.in_comment_block = 1;
    return;
  }
  if (key == "comment_end") {
    s.in_comment_block = 0;
    return;
  }
  if (key == "if") {
    s.random_block_state = -1;
    if (TextField(value, 1, ",") == "random" && RollChance(ParseInteger(TextField(value, 2, ","))))
      s.random_block_state = 1;
    return;
  }
  if (key == "endif") {
    s.random_block_state = 0;
    return;
  }
  for (const Keyword& keyword : kKeywords) {
    if (keyword.name != key) continue;
    if (keyword.honours_random && s.random_block_state < 0) return;
    if (keyword.handler) keyword.handler(value);
    return;
  }
}

void ReadStatements() {
  DataFileState& line = data_file;
  while (!file_eof(kDataFileNumber)) {
    line.data_line = RemoveText(ReadFileLine(), "\t");
    ++log_state.scene_line_number;
    if (line.data_line.empty() || line.data_line[0] == ';') continue;
    line.line_key = LowerCase(TextField(line.data_line, 1, "="));
    line.line_value = TextField(line.data_line, 2, "=");
    AdvanceLoadingBar();
    if (scene_loader.in_comment_block && line.line_key != "comment_end") continue;
    DispatchStatement(line.line_key, line.line_value);
  }
}

void LogLoadFigures() {
  const double seconds = static_cast<double>(clock_ms() - scene_loader.load_start_time) / 1000.0;
  WriteLog("Scene time to load : " + Fixed2(seconds) + " s", 2);
  WriteLog("Loaded : objects " + std::to_string(object_entities.objects_created) + ", meshes " +
           std::to_string(resource_cache.mesh_number) + ", textures " +
           std::to_string(resource_cache.texture_number));
  WriteLog("Error count : " + std::to_string(log_state.log_error_count));
  WriteLog("Start game ------------------------------------------------------");
}

void PlayIfLoaded(const std::string& name) {
  const LoadedSound* loaded = resource_cache.LoadedSounds.Find(name);
  if (loaded && sound_exists(loaded->sound)) PlayNamedMusic(name, 1);
}

}  // namespace

void LoadSceneFile() {
  const std::string path = ScenePath();
  // The name may only name a file inside the scene folder.
  if (!PreReadSceneFile()) {
    WriteLog("!!! Scene : " + world_values.scene_name + " - not found ! Abort program !");
    EndProgram();
  }

  WriteLog("==================================");
  const int64_t bytes = file_size(path);
  if (bytes < 1) {
    WriteLog("! ! ! Scene file " + world_values.scene_name + " not found ! Aborted !");
    EndProgram();
  }
  WriteLog("Start load scene " + world_values.scene_name);
  scene_loader.load_start_time = clock_ms();
  object_entities.objects_created = 0;
  log_state.log_error_count = 0;
  log_state.scene_line_number = 0;

  TearDownScene();
  SetNewSceneDefaults();
  ShowLoadingScreen();

  AmbientColor(PackRgb(128, 128, 128));
  scene_settings.fog_on = 0;
  scene_settings.sky_color_on = 0;
  scene_settings.entity_resize_rate = 1.0f;
  scene_loader.random_block_state = 0;
  scene_loader.in_comment_block = 0;
  scene_settings.start_clip_delay = 0;

  if (OpenDataFile(path)) {
    SetLoadingStep(bytes);
    ReadStatements();
    file_close(kDataFileNumber);
  }

  // Material scrolling and the static geometry of the placed objects follow here once built.

  LogLoadFigures();

  PlayIfLoaded(scene_settings.music_name);
  PlayIfLoaded(scene_settings.ambient_sound_name);

  // The droid-battle field and the hero of the new scene are set up here once their subsystems
  // stand.
}
