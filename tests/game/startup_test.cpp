#include "game/startup.h"

#include <filesystem>
#include <string>

#include "frame_test.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/path_grid.h"
#include "model/resource_cache.h"
#include "scene/scene_file.h"

namespace {

using StartupTest = FrameTest;

TEST_F(StartupTest, TheStartFileNamesTheFirstScene) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* scene;
  } cases[] = {
      {nullptr, "default.scn"},
      {"", "default.scn"},
      {"main_scene=town.scn\r\n", "town.scn"},
      {"main_scene=a.scn\nmain_scene=b.scn\n", "b.scn"},
      {";main_scene=a.scn\n\nmain_scene=plain", "plain"},
      // Nothing is trimmed or lower-cased; a second "=" cuts the value.
      {"main_scene = a.scn\nMain_scene=b.scn\n", "default.scn"},
      {"main_scene=a.scn=x\n", "a.scn"},
  };
  for (const Case& c : cases) {
    Restart();
    std::filesystem::remove_all(dir_ / "data");
    std::filesystem::create_directories(dir_ / "data");
    if (c.file) dir_.Write("data/start.cfg", c.file);
    world_values.scene_name = "default.scn";
    ReadStartFile();
    EXPECT_EQ(world_values.scene_name, c.scene) << (c.file ? c.file : "no file");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data/start.cfg"));
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(StartupTest, TheScenePreReadTakesSceneTypeAndLoadingPicture) {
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

TEST_F(StartupTest, TheSceneNameMustNameAFileInTheSceneFolder) {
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

TEST_F(StartupTest, GridsAreSizedByTheSceneType) {
  struct Case {
    int64_t scene_type;
    int64_t cells;  // of the path grid per side; the battle grids have one more
  } cases[] = {{1, 8}, {2, 16}, {3, 0}, {4, 0}, {5, 0}, {0, 0}};
  for (const Case& c : cases) {
    ResetGameState();
    world_values.scene_type = c.scene_type;
    SetBattleGridSizes();
    CreatePathGrid();
    SCOPED_TRACE(c.scene_type);
    EXPECT_EQ(battle_grid.battle_grid_width, c.cells);
    EXPECT_EQ(battle_grid.battle_grid_half, c.cells / 2);
    EXPECT_EQ(battle_grid.BattleGrid.Width(), c.cells + 1);
    EXPECT_EQ(battle_grid.BattleGridBlank.Height(), c.cells + 1);
    EXPECT_EQ(battle_grid.PathGrid.Width(), c.cells);
    EXPECT_EQ(battle_grid.PathGrid.Height(), c.cells);
    EXPECT_EQ(path_grid.width, c.cells);
    EXPECT_EQ(path_grid.height, c.cells);
    EXPECT_EQ(path_grid.grid, &battle_grid.PathGrid);
  }
}

TEST_F(StartupTest, TheResourcesFileRegistersFoldersAndArchives) {
  std::filesystem::create_directories(dir_ / "res/meshes");
  dir_.Write("data/resources.cfg",
             "; comment\r\n"
             "3DArchive=res\\meshes\r\n"
             "3darchive=res\\missing\r\n"
             "3darchive_zip=res\\none.zip\r\n"
             "sprites=old\r\n"
             "\tSPRITES=res\\spr=1\r\n"
             "sounds =ignored\r\n"
             "sounds=res\\my sounds\r\n");
  ReadResourcesFile();
  EXPECT_EQ(resource_cache.sprites, "res\\spr=1");
  EXPECT_EQ(resource_cache.sounds, "res\\my sounds");
  EXPECT_TRUE(Logged("3DArchive added : res\\meshes. time="));
  EXPECT_TRUE(Logged("! ! Can't add 3DArchive : res\\missing (string num 0) . time="));
  EXPECT_TRUE(Logged("! ! Can't add 3DArchive_zip : res\\none.zip"));

  Restart();
  std::filesystem::remove(dir_ / "data/resources.cfg");
  ReadResourcesFile();
  EXPECT_EQ(resource_cache.sprites, "");
  EXPECT_TRUE(Logged("! ! Can't open file data\\resources.cfg !"));
}

TEST_F(StartupTest, EngineStartFlags) {
  struct Case {
    int64_t save_ogre_log, enable_cg_prog;
    const char* cg_dll;  // nullptr: no file
    int64_t flags;
    bool warned;
  } cases[] = {
      {0, 0, nullptr, 0, false}, {1, 0, "x", 1, false},    {1, 1, "x", 5, false},
      {0, 1, "x", 4, false},     {1, 1, nullptr, 1, true}, {0, 1, "", 0, true},
  };
  for (const Case& c : cases) {
    Restart();
    std::filesystem::remove(dir_ / "cg.dll");
    if (c.cg_dll) dir_.Write("cg.dll", c.cg_dll);
    engine_config.save_ogre_log = c.save_ogre_log;
    engine_config.enable_cg_prog = c.enable_cg_prog;
    EXPECT_EQ(EngineStartFlags(), c.flags);
    EXPECT_EQ(Logged("!! File cg.dll not founded in "), c.warned);
  }
}

}  // namespace
