// The fixture of the core tests that load, play and draw: the core fixture on a headless platform
// with no sprites, images, fonts, sounds or engine objects, a game folder in the working folder,
// and a hero that the test places.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_test.h"
#include "model/actors.h"
#include "model/resource_cache.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sound.h"

class MediaCoreTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    RunOptions options;
    options.headless = true;
    platform_start(options);
    media_release();
    kengine::engine_model_reset();
    image_decoders_register();
    ogg_decoder_register();
    sprite_system_start();
    sound_start();
    resource_cache.sprites = "resources\\sprites";
    resource_cache.sounds = "resources\\sounds";
    PlaceHero(0, 0, 0, 0);
  }
  void TearDown() override {
    media_release();
    kengine::engine_model_reset();
  }

  static void PlaceHero(float x, float y, float z, float rot_y) {
    actors.hero_actor_name = "Search droid";
    Actor& hero = actors.Actors.FindOrAdd(actors.hero_actor_name);
    hero.x = x, hero.y = y, hero.z = z, hero.rot_y = rot_y;
  }

  // Copies a picture, sound or mesh of the platform tests' fixtures to a path in the game folder.
  void CopyFixture(const std::string& fixture, const std::string& to) const {
    static const std::string kFixtures = std::string(KESTROV_SOURCE_DIR) + "/tests/platform/";
    std::filesystem::create_directories(std::filesystem::path(dir_ / to).parent_path());
    std::filesystem::copy_file(kFixtures + fixture, dir_ / to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // A warning as the log writes it: with the scene-file line, 0 outside a scene load.
  static std::string Warning(const std::string& message) { return message + " (string num 0) "; }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const std::string& line : LogLines())
      if (line.rfind("!", 0) == 0) errors.push_back(line);
    return errors;
  }
};
