// The demo town played through the whole program: the hero walks up to the portal a few steps
// ahead of the start, lets Space go, and the teleport takes him into the dungeon, which loads
// without errors; the saved game at the end names the new scene.
#include <gtest/gtest.h>

#include <string>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

TEST(ActivationRun, ThePortalInTheTownLeadsIntoTheDungeon) {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=town.scn\n");
  dir.Write("portal.input", "30 key_down W\n100 key_up W\n110 key_down Space\n112 key_up Space\n");
  const ProgramRun run = RunProgramIn(dir, {"--frames", "230", "--input", "portal.input"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string log = dir.Read("kestrov.log");
  const size_t dungeon = log.find("Start load scene dungeon.scn");
  ASSERT_NE(dungeon, std::string::npos);
  EXPECT_NE(log.find("Error count : 0", dungeon), std::string::npos);
  EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos);
  EXPECT_NE(dir.Read("data/auto_save.dat").find("scene_name=dungeon.scn"), std::string::npos);
}

}  // namespace
