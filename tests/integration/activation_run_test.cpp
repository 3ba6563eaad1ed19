// The demo town played through the whole program: the hero walks up to the portal a few steps
// ahead of the start, lets Space go, and the teleport takes him into the dungeon, which loads
// without errors; the saved game at the end names the new scene. A portal whose scene is misspelt
// is said when the town loads, refused when used, and the run goes on to its result line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(ActivationRun, APortalToAMisspeltSceneIsRefusedAndTheRunGoesOn) {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=town.scn\n");
  std::string town = dir.Read("data/scene/town.scn");
  const std::string data = "add_string_data=town_portal:dungeon";
  const size_t at = town.find(data);
  ASSERT_NE(at, std::string::npos);
  town.replace(at, data.size(), "add_string_data=town_portal:dungen");
  dir.Write("data/scene/town.scn", town);
  const std::string line = std::to_string(std::count(town.begin(), town.begin() + at, '\n') + 1);
  dir.Write("portal.input", "30 key_down W\n100 key_up W\n110 key_down Space\n112 key_up Space\n");
  const ProgramRun run = RunProgramIn(dir, {"--frames", "230", "--input", "portal.input"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Maskva;", 0), 0u) << run.out;
  const std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
  auto logged = [&](const std::string& text) {
    return std::find(log.begin(), log.end(), text) != log.end();
  };
  EXPECT_TRUE(
      logged("! Portal town_portal leads to a scene that is not there : dungen.scn ! "
             "(string num " +
             line + ") "));
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.starts_with("! Teleport : no scene dungen.scn for town_portal !");
  }));
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("Abort") != std::string::npos ||
           l.find("Fatal runtime error") != std::string::npos;
  }));
  EXPECT_NE(dir.Read("data/auto_save.dat").find("scene_name=town.scn"), std::string::npos);
}

}  // namespace
