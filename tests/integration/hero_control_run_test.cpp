// The demo's dungeon played by a script through the whole program: the hero's grenades leave with
// each throw, and the same script leaves the same hero, the same saved game and the same result
// line on every run.
#include <gtest/gtest.h>

#include <string>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

const std::string kScript =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/dungeon_play.input";

struct DungeonRun {
  ProgramRun run;
  std::string saved;  // data\auto_save.dat after the run
};

DungeonRun PlayDungeon() {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=dungeon.scn\n");
  DungeonRun result;
  result.run = RunProgramIn(dir, {"--frames", "160", "--input", kScript});
  result.saved = dir.Read("data/auto_save.dat");
  return result;
}

// The line of the saved game that begins with the key.
std::string SavedLine(const std::string& saved, const std::string& key) {
  for (const std::string& line : SplitCrLf(saved, ""))
    if (line.rfind(key, 0) == 0) return line;
  return "";
}

TEST(HeroControlRun, AScriptedDungeonThrowsItsGrenadesAndPlaysTheSameEveryRun) {
  DungeonRun first = PlayDungeon();
  ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
  // The demo's saved game hands the droid three grenades; the script throws two.
  EXPECT_EQ(SavedLine(first.saved, "grenades="), "grenades=blast,1");
  EXPECT_EQ(SavedLine(first.saved, "scene_name="), "scene_name=dungeon.scn");
  EXPECT_NE(SavedLine(first.saved, "hero_position="), "");

  DungeonRun second = PlayDungeon();
  ASSERT_EQ(second.run.exit_code, 0) << second.run.err;
  EXPECT_EQ(second.saved, first.saved);
  EXPECT_EQ(second.run.out, first.run.out);
}

}  // namespace
