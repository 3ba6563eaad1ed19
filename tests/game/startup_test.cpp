/*
 * These tests cover the startup steps. They check how the start file picks the first scene, how
 * the scene type sizes the battle grids and the path grid, how the resources file registers
 * folders and archives and logs failures, and how the engine start flags follow the config and the
 * cg.dll file. Each case begins from a fresh state through Restart or ResetGameState, so earlier
 * cases leave nothing behind.
 */
#include "game/startup.h"

#include <filesystem>
#include <string>

#include "battle/battle_grid.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/path_grid.h"
#include "model/resource_cache.h"
#include "support/game_test.h"

namespace {

using StartupTest = GameTest;

// The last main_scene line read wins. A trailing "\r" is dropped, and a value with no line end
// still counts, as "plain" shows.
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
    // Recreating the data folder means no start.cfg is left over from the case before.
    std::filesystem::remove_all(dir_ / "data");
    std::filesystem::create_directories(dir_ / "data");
    if (c.file) dir_.Write("data/start.cfg", c.file);
    // Setting the default first means that any case that matches no key leaves "default.scn".
    world_values.scene_name = "default.scn";
    ReadStartFile();
    EXPECT_EQ(world_values.scene_name, c.scene) << (c.file ? c.file : "no file");
    // Even with no file to begin with, a start.cfg exists after reading.
    EXPECT_TRUE(std::filesystem::exists(dir_ / "data/start.cfg"));
  }
  EXPECT_TRUE(LogLines().empty());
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
    // For type 2 the path grid is 16 a side, the half is 8 and both battle grids are 17 a side.
    EXPECT_EQ(battle_grid.BattleGrid.Width(), c.cells + 1);
    EXPECT_EQ(battle_grid.BattleGridBlank.Height(), c.cells + 1);
    EXPECT_EQ(battle_grid.PathGrid.Width(), c.cells);
    EXPECT_EQ(battle_grid.PathGrid.Height(), c.cells);
    EXPECT_EQ(path_grid.width, c.cells);
    EXPECT_EQ(path_grid.height, c.cells);
    // The path grid must point at the battle grid's own PathGrid, not at a copy.
    EXPECT_EQ(path_grid.grid, &battle_grid.PathGrid);
  }
}

TEST_F(StartupTest, TheResourcesFileRegistersFoldersAndArchives) {
  std::filesystem::create_directories(dir_ / "res/meshes");
  // Keys match in any case and after a leading tab. "sounds =" is skipped because of its space. A
  // value keeps everything after the first "=", so it is "res\\spr=1", and the later sprites line
  // replaces "old".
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
  EXPECT_TRUE(
      Logged("! ! Can't add 3DArchive : res\\missing (data\\resources.cfg line 3) . time="));
  EXPECT_TRUE(Logged("! ! Can't add 3DArchive_zip : res\\none.zip"));

  Restart();
  std::filesystem::remove(dir_ / "data/resources.cfg");
  ReadResourcesFile();
  EXPECT_EQ(resource_cache.sprites, "");
  EXPECT_TRUE(Logged("! ! Can't open file data\\resources.cfg !"));
}

TEST_F(StartupTest, EngineStartFlags) {
  // Saving the log adds 1. Cg programs add 4 only when cg.dll is there and not empty, so 1,1,"x"
  // gives 5. Without cg.dll, a warning is logged instead.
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
