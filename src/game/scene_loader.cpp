#include "game/scene_loader.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "battle/battle_field.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/program_end.h"
#include "core/random_geometry.h"
#include "core/refused_writes.h"
#include "game/game_start.h"
#include "game/scene_keywords.h"
#include "game/scene_teardown.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/placed_objects.h"
#include "model/resource_cache.h"
#include "model/scene_settings.h"
#include "platform/decode_ahead.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/object_wiring.h"
#include "scene/scene_file.h"
#include "scene/static_geometry.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"
#include "ui/loading_screen.h"
#include "world/active_objects.h"

namespace {

std::string Fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The block statements if, endif, comment_start and comment_end, then the keywords. A key that is
// none of them (a misspelt keyword would silently drop its object) is logged and left out.
void DispatchStatement(const std::string& key, const std::string& value) {
  SceneLoaderState& s = scene_loader;
  if (key == "comment_start") {
    s.comment_start_line = log_state.scene_line_number;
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
  const SceneKeyword* keyword = FindSceneKeyword(key);
  if (!keyword) {
    WriteLog("! Scene line skipped : " + data_file.data_line + " (unknown keyword " + key + ") !");
    return;
  }
  if (keyword->honours_random && s.random_block_state < 0) return;
  if (keyword->handler) keyword->handler(value);
}

// The sounds the scene's objects and sound sources will load, decoded while the lines before them
// are read. Only a head start: the statements load them all the same.
void DecodeSceneSoundsAhead(const std::string& path) {
  if (!file_open_read(kDataFileNumber, path)) return;
  std::vector<std::string> names;
  while (!file_eof(kDataFileNumber)) {
    const std::string line = RemoveText(ReadFileLine(), "\t");
    const std::string key = LowerCase(TextField(line, 1, "="));
    if (key != "object" && key != "sound_amb") continue;
    const std::string first = Field(TextField(line, 2, "="), 1);
    if (key == "sound_amb") {
      names.push_back(first);
    } else if (const ObjectType* type = object_types.ObjectTypes.Find(first)) {
      for (std::string& name : ActTypeSoundNames(type->action_type))
        names.push_back(std::move(name));  // one job per file all the same
    }
  }
  file_close(kDataFileNumber);
  DecodeSoundsAhead(names);
}

void ReadStatements() {
  DataFileState& line = data_file;
  while (!file_eof(kDataFileNumber)) {
    // Counted first, so that what the read itself logs names this line.
    ++log_state.scene_line_number;
    line.data_line = RemoveText(ReadFileLine(), "\t");
    if (line.data_line.empty() || line.data_line[0] == ';') continue;
    line.line_key = LowerCase(TextField(line.data_line, 1, "="));
    line.line_value = TextField(line.data_line, 2, "=");
    AdvanceLoadingBar();
    if (scene_loader.in_comment_block && line.line_key != "comment_end") continue;
    DispatchStatement(line.line_key, line.line_value);
  }
  // Everything after an unended comment_start was left out: say where the block began.
  if (scene_loader.in_comment_block)
    WriteLog("! Comment block from line " + std::to_string(scene_loader.comment_start_line) +
             " never ends : the rest of the file is left out !");
}

void LogLoadFigures() {
  const double seconds = static_cast<double>(clock_ms() - scene_loader.load_start_time) / 1000.0;
  WriteLog("Scene time to load : " + Fixed2(seconds) + " s", 2);
  WriteLog("Loaded : objects " + std::to_string(object_entities.objects_created) + ", meshes " +
           std::to_string(number_pools.mesh_number) + ", textures " +
           std::to_string(number_pools.texture_number));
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
    LogOrSayOnStandardError("!!! Scene : " + world_values.scene_name +
                            " - not found ! Abort program !");
    EndProgram();
  }

  WriteLog("==================================");
  const int64_t bytes = file_size(path);
  if (bytes < 1) {
    LogOrSayOnStandardError("! ! ! Scene file " + world_values.scene_name +
                            " not found ! Aborted !");
    EndProgram();
  }
  WriteLog("Start load scene " + world_values.scene_name);
  memory_pages_for_loading(true);
  scene_loader.load_start_time = clock_ms();
  log_state.log_error_count = 0;
  log_state.scene_line_number = 0;

  TearDownScene();
  SetNewSceneDefaults();
  ShowLoadingScreen();

  AmbientColor(PackColour(128, 128, 128));
  scene_loader.random_block_state = 0;
  scene_loader.in_comment_block = 0;

  DecodeSceneSoundsAhead(path);
  HoldStaticBodies(1);
  if (OpenSceneDataFile(path)) {
    SetLoadingStep(bytes);
    ReadStatements();
    CloseDataFile();
  }
  ReportUnknownLinks();
  HoldStaticBodies(0);
  // What the statements did not take (a line left out, a failed object) is not kept.
  decode_ahead_finish();

  StartMaterialScrolling();
  BuildSceneStaticGeometry();

  LogLoadFigures();

  PlayIfLoaded(scene_settings.music_name);
  PlayIfLoaded(scene_settings.ambient_sound_name);

  SetUpBattleField();

  RecreateHero();
  memory_pages_for_loading(false);
}
