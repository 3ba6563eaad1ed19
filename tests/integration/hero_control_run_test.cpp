// The demo's dungeon played by a script through the whole program: the hero's grenades leave with
// each throw, and the same script leaves the same hero, the same saved game and the same result
// line on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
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

DungeonRun PlayDungeon(const std::string& script = kScript, const std::string& frames = "160") {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=dungeon.scn\n");
  DungeonRun result;
  result.run = RunProgramIn(dir, {"--frames", frames, "--input", script});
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

// The fight with the hall guard (its course is followed pass by pass in the game tests): both
// impact grenades leave, and the whole fight plays the same on every run.
TEST(HeroControlRun, TheScriptedFightWithTheHallGuardPlaysTheSameEveryRun) {
  const std::string script =
      std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/dungeon_fight.input";
  DungeonRun first = PlayDungeon(script, "1000");
  ASSERT_EQ(first.run.exit_code, 0) << first.run.err;
  EXPECT_EQ(SavedLine(first.saved, "grenades="), "grenades=blast,1");
  DungeonRun second = PlayDungeon(script, "1000");
  EXPECT_EQ(second.saved, first.saved);
  EXPECT_EQ(second.run.out, first.run.out);
}

// Two laps of the race flown by a script (the game tests follow the gates pass by pass): the
// program leaves the flyer where the same script leaves it there, coasting after the finish.
TEST(HeroControlRun, TheScriptedRaceFlightEndsWhereItsTwoLapsLeaveTheFlyer) {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=race.scn\n");
  const std::string script =
      std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/race_flight.input";
  ProgramRun run = RunProgramIn(dir, {"--frames", "800", "--input", script});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // hero_position=x,y,z,... in data units (a tenth of the world's).
  const std::string line = SavedLine(dir.Read("data/auto_save.dat"), "hero_position=");
  std::string values = line.substr(line.find('=') + 1);
  std::replace(values.begin(), values.end(), ',', ' ');
  float x = 0, y = 0, z = 0;
  ASSERT_TRUE(std::istringstream(values) >> x >> y >> z) << line;
  EXPECT_NEAR(x * 10, 396.5f, 0.5f);
  EXPECT_NEAR(z * 10, 259.8f, 0.5f);
}

// The town walker's jump through the whole program: up by the jump's push, then back down under
// gravity to the ground it started from within a couple of seconds.
TEST(HeroControlRun, ATownJumpRisesAndLands) {
  auto height_after = [](const std::string& frames) {
    TempDir dir;
    CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
    dir.Write("data/start.cfg", "main_scene=town.scn\n");
    dir.Write("jump.input", "60 key_down Caps Lock\n61 key_up Caps Lock\n");
    ProgramRun run = RunProgramIn(dir, {"--frames", frames, "--input", "jump.input"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // hero_position=x,y,z,...
    const std::string line = SavedLine(dir.Read("data/auto_save.dat"), "hero_position=");
    const size_t comma = line.find(',');
    return comma == std::string::npos ? -1.0f : std::stof(line.substr(comma + 1));
  };
  const float ground = height_after("50");
  ASSERT_GT(ground, 0.0f);
  EXPECT_GT(height_after("76"), ground + 0.5f) << "in the air";
  EXPECT_NEAR(height_after("180"), ground, 0.05f) << "landed";
  EXPECT_NEAR(height_after("600"), ground, 0.05f) << "and stays there";
}

}  // namespace
