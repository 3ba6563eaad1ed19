// Each demo scene, chosen by the start file, loads in a headless run of the program without an
// error and the run ends normally.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

class DemoSceneRun : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoSceneRun, LoadsWithoutErrors) {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", std::string("main_scene=") + GetParam() + "\n");
  std::ifstream scene(dir / ("data/scene/" + std::string(GetParam())));
  int object_lines = 0;
  for (std::string line; std::getline(scene, line);) object_lines += line.rfind("object=", 0) == 0;

  ProgramRun run = RunProgramIn(dir, {"--frames", "3"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string log = dir.Read("kestrov.log");
  EXPECT_NE(log.find("Start load scene " + std::string(GetParam()) + "\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\nError count : 0\r\n"), std::string::npos) << log;
  // Every object line made at least its own entity.
  size_t at = log.find("Loaded : objects ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GE(std::stoi(log.substr(at + 17)), object_lines);
  EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoSceneRun,
                         ::testing::Values("town.scn", "dungeon.scn", "race.scn",
                                           "battle_small.scn", "battle_big.scn"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
