// The fixture of the loader tests: a data file written in the test's folder and read by one
// loader, from the program's start values.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/resource_cache.h"
#include "platform/media/sprites.h"
#include "support/game_test.h"

class LoadersTest : public GameTest {
 protected:
  // Back to the start values, then the text as the file (a "/" path under the folder) read by load.
  void Load(const std::string& file, const std::string& text, void (*load)()) {
    ResetGameState();
    WriteFile(file, text);
    load();
  }

  // As Load, with the headless sprites started and a sprite folder "sprites" that holds the named
  // pictures (each a copy of one of the demo's icons).
  void LoadWithSprites(const std::string& file, const std::string& text, void (*load)(),
                       const std::vector<std::string>& pictures) {
    ResetGameState();
    StartHeadless();
    StartMedia();
    resource_cache.sprites = "sprites";
    std::filesystem::create_directories(dir_ / "sprites");
    for (const std::string& picture : pictures)
      std::filesystem::copy_file(
          std::string(KESTROV_SOURCE_DIR) + "/game/resources/sprites/gun_techo_laser.png",
          dir_ / ("sprites/" + picture), std::filesystem::copy_options::overwrite_existing);
    WriteFile(file, text);
    load();
  }
  // Whether the sprite number holds a picture loaded with its alpha channel (or plain).
  static bool SpriteWithAlpha(int64_t sprite) {
    const SpriteRecord* record = sprite_find(sprite);
    return record && record->keep_alpha;
  }
  static bool PlainSprite(int64_t sprite) {
    const SpriteRecord* record = sprite_find(sprite);
    return record && !record->keep_alpha;
  }

  // The "!" lines of the log without the scene-line suffix the log adds to them.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors = ErrorLines();
    for (std::string& line : errors) line = line.substr(0, line.find(" (string num "));
    return errors;
  }

  // The record of the key; a missing one fails the test (and an empty record is read instead).
  template <class T>
  static T& Get(Map<T>& map, const std::string& key) {
    if (!map.Find(key)) ADD_FAILURE() << "no record '" << key << "'";
    return map.FindOrAdd(key);
  }
};

// One row of a table over whole files: the text and what it must leave in the containers.
struct FileCase {
  std::string text;
  std::function<void()> check;
};

// One row of a table over key lines: the lines of a block and what they must leave in the record.
template <class Record>
struct KeyCase {
  std::string lines;
  std::function<void(Record&)> check;
};
