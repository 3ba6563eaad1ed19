// A headless run of the demo location played through the pause menu with scripted keys and mouse:
// the options change the sound volume, the menu's exit ends the run, and the new value is in the
// settings file for the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

const std::string kDemo = std::string(KESTROV_SOURCE_DIR) + "/game";

int Count(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines) n += l == line;
  return n;
}

std::string SettingLine(const TempDir& dir, const std::string& key) {
  for (const std::string& line : SplitCrLf(dir.Read("data/config.cfg")))
    if (line.rfind(key + "=", 0) == 0) return line;
  return "";
}

// On the 1024 x 768 screen the demo's 760 x 720 menu logo puts the menu origin at (132, -52.36):
// the options row at (503, 409), the sound row's plus button at (737, 277), the back button at
// (672, 582) and the exit row at (503, 482).
TEST(OptionsMenuRun, TheSoundVolumeSetInTheMenuIsSavedAndReadByTheNextRun) {
  TempDir dir;
  CopyGameFolder(kDemo, dir);
  ASSERT_EQ(SettingLine(dir, "sound_volume"), "sound_volume=70");
  // A click counts 13 menu frames after the one before at the earliest; the count goes on when
  // the menu opens again.
  dir.Write("input.txt",
            "10 key_down Esc\n11 key_up Esc\n"                            // the menu opens
            "20 mouse_at 640 435\n21 mouse_down 1\n22 mouse_up 1\n"       // options
            "40 mouse_at 748 290\n41 mouse_down 1\n42 mouse_up 1\n"       // sound +10
            "60 mouse_down 1\n61 mouse_up 1\n"                            // sound +10
            "80 mouse_at 740 600\n81 mouse_down 1\n82 mouse_up 1\n"       // back: closes
            "90 key_down Esc\n91 key_up Esc\n"                            // the menu again
            "120 mouse_at 640 505\n121 mouse_down 1\n122 mouse_up 1\n");  // exit
  ProgramRun run = RunProgramIn(dir, {"--frames", "400", "--input", "input.txt"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_FALSE(run.out.empty()) << "the normal shutdown writes the result line";
  const std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
  EXPECT_GE(Count(log, "Settings saved."), 1);
  EXPECT_EQ(Count(log, "New auto save done."), 0) << "the exit came long before frame 251";
  EXPECT_EQ(SettingLine(dir, "sound_volume"), "sound_volume=90");

  // The next run starts with it and writes it back.
  ProgramRun next = RunProgramIn(dir, {"--frames", "3"});
  ASSERT_EQ(next.exit_code, 0) << next.err;
  EXPECT_EQ(SettingLine(dir, "sound_volume"), "sound_volume=90");
}

}  // namespace
