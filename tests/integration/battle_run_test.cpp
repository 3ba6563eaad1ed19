// Both demo battles, run by the real program headless: the teams of the built-in launch string
// and of one given with --launch stand on the field, as the result line's lives of the player's
// units show; and left alone, each battle plays to its end (the player's turns go to the computer
// once they have waited long enough) with the same result line on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "support/run_program.h"

namespace {

// The lives list (fourth field) of the result line, sorted.
std::vector<int> Lives(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  std::vector<int> lives;
  if (fields.size() != 5) return lives;
  from = 0;
  const std::string& list = fields[3];
  for (size_t at; from < list.size(); from = at + 1) {
    at = list.find(',', from);
    if (at == std::string::npos) at = list.size();
    lives.push_back(std::stoi(list.substr(from, at - from)));
  }
  std::sort(lives.begin(), lives.end());
  return lives;
}

TEST(BattleRun, BothBattlesSpawnTheTeamsOfTheLaunchString) {
  struct Case {
    std::vector<std::string> launch;
    std::string location;
    std::vector<int> lives;  // the player's droids and commander, sorted
  } cases[] = {
      {{}, "Maskva;btl_rnd_bg_ground_1;", {1, 10, 10, 10, 10, 10}},
      // 7.6 is read as 7; a row of 0 spawns nothing.
      {{"--launch", "Ost;ground_2;5,0,7.6,12,3,1;2,2,0,2,2,0;1ss,5rpr;4am;x;1"},
       "Ost;ground_2;",
       {1, 3, 5, 7, 12}},
      {{"--launch", "Ost;ground_2;4,4,0,0,0,0;1,1,1,1,1,1;;;x;0"}, "Ost;ground_2;", {4, 4}},
  };
  for (const char* scene : {"battle_small.scn", "battle_big.scn"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(scene) + " " + (c.launch.empty() ? "built-in" : c.launch[1]));
      TempDir dir;
      CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
      dir.Write("data/start.cfg", std::string("main_scene=") + scene + "\n");
      std::vector<std::string> args = {"--frames", "3"};
      args.insert(args.end(), c.launch.begin(), c.launch.end());
      ProgramRun run = RunProgramIn(dir, args);
      EXPECT_EQ(run.exit_code, 0) << run.err;
      EXPECT_EQ(run.out.rfind(c.location, 0), 0u) << run.out;
      EXPECT_EQ(Lives(run.out), c.lives) << run.out;
      const std::string log = dir.Read("kestrov.log");
      EXPECT_NE(log.find("\r\nError count : 0\r\n"), std::string::npos) << log;
      // Nothing after the statistics may fail either: the battle is set up after them.
      EXPECT_EQ(log.find("\r\n!", log.find("Error count : 0")), std::string::npos) << log;
      EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos);
    }
  }
}

// The fields of the result line.
std::vector<std::string> ResultFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  return fields;
}

// Each of the player's turns waits 1500 frames before the computer plays it.
struct LeftAlone {
  const char* scene;
  const char* frames;
  int runs;
};

void PrintTo(const LeftAlone& c, std::ostream* out) { *out << c.scene; }

class BattleLeftAlone : public testing::TestWithParam<LeftAlone> {};

TEST_P(BattleLeftAlone, PlaysToItsEndTheSameWayEveryRun) {
  const LeftAlone& c = GetParam();
  // The runs are separate programs in folders of their own: they play side by side.
  std::vector<TempDir> dirs(static_cast<size_t>(c.runs));
  std::vector<ProgramRun> results(dirs.size());
  std::vector<std::thread> runs;
  for (size_t run = 0; run < dirs.size(); ++run) {
    CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dirs[run]);
    dirs[run].Write("data/start.cfg", std::string("main_scene=") + c.scene + "\n");
    runs.emplace_back([&, run] { results[run] = RunProgramIn(dirs[run], {"--frames", c.frames}); });
  }
  for (std::thread& t : runs) t.join();
  for (size_t run = 0; run < dirs.size(); ++run) {
    const ProgramRun& result = results[run];
    EXPECT_EQ(result.exit_code, 0) << result.err;
    const std::vector<std::string> fields = ResultFields(result.out);
    ASSERT_EQ(fields.size(), 5u) << result.out;
    EXPECT_TRUE(fields[2] == "1" || fields[2] == "-1") << result.out;
    // Five droids and the commander; on the beaten side's side droids are at 0.
    EXPECT_EQ(Lives(result.out).size(), 6u) << result.out;
    EXPECT_GE(std::stoll(fields[4]), 0) << result.out;
    const std::string log = dirs[run].Read("kestrov.log");
    EXPECT_EQ(log.find("\r\n!", log.find("Error count : 0")), std::string::npos) << log;
    EXPECT_EQ(result.out, results[0].out);
  }
}

INSTANTIATE_TEST_SUITE_P(BattleRun, BattleLeftAlone,
                         testing::Values(LeftAlone{"battle_small.scn", "60000", 2},
                                         LeftAlone{"battle_big.scn", "250000", 1}),
                         [](const testing::TestParamInfo<LeftAlone>& info) {
                           std::string name = info.param.scene;
                           return name.substr(7, name.size() - 11);  // battle_small.scn: small
                         });

}  // namespace
