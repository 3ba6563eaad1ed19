/*
 * Maps scene-type words to numbers, tests scene names for staying inside the scene folder, and
 * pre-reads the chosen scene file for its scene_type and load_fon lines.
 */
#include "scene/scene_file.h"

#include "core/data_file.h"
#include "model/data_model.h"
#include "platform/files.h"

int64_t SceneTypeNumber(const std::string& word) {
  if (word == "droid_battle_small") return kSceneSmallBattle;
  if (word == "droid_battle_big") return kSceneBigBattle;
  if (word == "stat_town") return kSceneTown;
  if (word == "race") return kSceneRace;
  if (word == "dungeon") return kSceneDungeon;
  // Unknown words give 0, which the pre-read treats as keeping the previous scene type.
  return 0;
}
bool IsPlainSceneName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos;
}

bool SceneFileThere(const std::string& name) {
  // An empty file counts as absent here, while the pre-read rejects only a negative size.
  return IsPlainSceneName(name) && file_size(kSceneFolder + name) > 0;
}

void SetSceneName(const std::string& name) { world_values.scene_name = name; }

std::string ScenePath() { return kSceneFolder + world_values.scene_name; }

bool PreReadSceneFile() {
  const std::string path = ScenePath();
  if (!IsPlainSceneName(world_values.scene_name) || file_size(path) < 0 ||
      !file_open_read(kDataFileNumber, path)) {
    // The file is closed even when opening it failed.
    file_close(kDataFileNumber);
    return false;
  }
  // Matches count lines, not keys, so two scene_type lines end the scan. Lines are matched by
  // prefix, and each value is taken after "=".
  for (int matches = 0; matches < 2 && !file_eof(kDataFileNumber);) {
    std::string line = ReadFileLine();
    if (line.compare(0, 10, "scene_type") == 0) {
      if (int64_t type = SceneTypeNumber(TextField(line, 2, "="))) world_values.scene_type = type;
      ++matches;
    } else if (line.compare(0, 8, "load_fon") == 0) {
      world_values.load_fon = TextField(line, 2, "=");
      ++matches;
    }
  }
  file_close(kDataFileNumber);
  return true;
}
