// The first look into the scene file: its type and loading picture, and the names it may have.
#include "scene/scene_file.h"

#include <filesystem>

#include "model/data_model.h"
#include "support/game_test.h"

namespace {

using SceneFileTest = GameTest;

TEST_F(SceneFileTest, TheScenePreReadTakesSceneTypeAndLoadingPicture) {
  struct Case {
    const char* file;
    int64_t scene_type;
    const char* load_fon;
  } cases[] = {
      {"scene_type=droid_battle_small\nload_fon=a.jpg\n", 1, "a.jpg"},
      {"load_fon=b.jpg\r\nscene_type=droid_battle_big\r\n", 2, "b.jpg"},
      {"object=x\nscene_type=stat_town", 3, ""},
      {"scene_type=race\n", 4, ""},
      {"scene_type=dungeon\n", 5, ""},
      // Exact, case-sensitive names; blanks around "=" spoil the value.
      {"scene_type = dungeon\n", 0, ""},
      {"scene_type=Dungeon\n", 0, ""},
      // Two matches end the reading, also two of one key.
      {"scene_type=race\nscene_type=dungeon\nload_fon=c.jpg\n", 5, ""},
      {"load_fon=c.jpg\nload_fon=d.jpg\nscene_type=race\n", 0, "d.jpg"},
      // Lines that begin with the key words count too.
      {"scene_type_x=race\nload_fon_y=e.jpg\n", 4, "e.jpg"},
      {"\tscene_type=race\n", 0, ""},
  };
  std::filesystem::create_directories(dir_ / "data/scene");
  for (const Case& c : cases) {
    Restart();
    dir_.Write("data/scene/s.scn", c.file);
    world_values.scene_name = "s.scn";
    EXPECT_TRUE(PreReadSceneFile()) << c.file;
    EXPECT_EQ(world_values.scene_type, c.scene_type) << c.file;
    EXPECT_EQ(world_values.load_fon, c.load_fon) << c.file;
  }
}

TEST_F(SceneFileTest, TheSceneNameMustNameAFileInTheSceneFolder) {
  dir_.Write("data/scene/town.scn", "scene_type=stat_town\n");
  dir_.Write("data/scene/sub/inner.scn", "scene_type=race\n");
  dir_.Write("data/outside.scn", "scene_type=race\n");
  dir_.Write("data/scene/noext", "scene_type=race\n");
  struct Case {
    const char* name;
    bool found;
  } cases[] = {
      {"town.scn", true},
      {"TOWN.SCN", true},  // found without regard to case
      {"noext", true},
      {"town", false},
      {"missing.scn", false},
      {"", false},
      {".", false},
      {"..", false},
      {"../outside.scn", false},
      {"..\\outside.scn", false},
      {"sub/inner.scn", false},
      {"sub", false},
      {"/etc/hostname", false},
  };
  for (const Case& c : cases) {
    Restart();
    world_values.scene_name = c.name;
    EXPECT_EQ(PreReadSceneFile(), c.found) << c.name;
    if (!c.found) {
      EXPECT_EQ(world_values.scene_type, 0) << c.name;
    }
  }
}

}  // namespace
