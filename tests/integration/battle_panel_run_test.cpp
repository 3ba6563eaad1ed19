// The small demo battle played by the real program with the mouse alone: one click on the panel
// hands the player's side to the computer, and once the battle is over the result window's leave
// button ends the run, which answers with the result line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace {

TEST(BattlePanelRun, TheSmallBattlePlayedWithTheMouseEndsThroughTheLeaveButton) {
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=battle_small.scn\n");
  // The automatic-battle button, then the pointer held on the result window's leave box. A
  // screenshot asked for near the end shows whether the run was still going by then.
  dir.Write("input.txt",
            "1 mouse_at 773 743\n"
            "3 mouse_down 1\n"
            "4 mouse_up 1\n"
            "6 mouse_at 657 285\n"
            "7 mouse_down 1\n"
            "59000 key_down 88\n"
            "59002 key_up 88\n");
  ProgramRun run = RunProgramIn(dir, {"--frames", "60000", "--input", "input.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // The location, the ground, a win or a loss, the player's units' lives and the score.
  const std::string start = "Maskva;btl_rnd_bg_ground_1;";
  ASSERT_EQ(run.out.rfind(start, 0), 0u) << run.out;
  const std::string outcome =
      run.out.substr(start.size(), run.out.find(';', start.size()) - start.size());
  EXPECT_TRUE(outcome == "1" || outcome == "-1") << run.out;
  const std::string log = dir.Read("kestrov.log");
  EXPECT_EQ(log.find("screen shot"), std::string::npos) << "the run did not end at the leave";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / "kestrov_scrsh_1.bmp"));
  EXPECT_EQ(log.find("\r\n!", log.find("Error count : 0")), std::string::npos) << log;
  EXPECT_EQ(log.find("Fatal runtime error"), std::string::npos);
}

}  // namespace
