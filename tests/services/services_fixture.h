// The fixture of the services tests that load, play and draw: the game tests' fixture on the
// headless platform with its media started, a game folder in the working folder, and a hero that
// the test places.
#pragma once

#include <filesystem>
#include <string>

#include "model/actors.h"
#include "model/resource_cache.h"
#include "support/game_test.h"

class ServicesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    StartMedia();
    resource_cache.sprites = "resources\\sprites";
    resource_cache.sounds = "resources\\sounds";
    PlaceHero(0, 0, 0, 0);
  }

  static void PlaceHero(float x, float y, float z, float rot_y) {
    actors.hero_actor_name = kHeroActorName;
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
};
