#include "core/log.h"

#include <string>
#include <vector>

#include "comma_locale.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "support/game_test.h"

namespace {

class LogTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RunOptions options;
    options.headless = true;
    platform_start(options);  // the headless clock reads 0 ms until the first pass
  }

  // Runs passes of the frame loop until the headless clock has reached pass n.
  static void RunToPass(int64_t n) {
    while (platform_pass() < n) platform_begin_pass();
  }
};

}  // namespace

TEST_F(LogTest, ARepeatIsNotWrittenButStillCountsAsAnError) {
  WriteLog("! ! Can't open file data\\a.dat !");
  WriteLog("! ! Can't open file data\\a.dat !");
  WriteLog("Game data loaded");
  WriteLog("Game data loaded");
  WriteLog("! ! Can't open file data\\a.dat !");
  WriteLog("!");
  EXPECT_EQ(LogLines(),
            (Texts{"! ! Can't open file data\\a.dat ! (string num 0) ", "Game data loaded",
                   "! ! Can't open file data\\a.dat ! (string num 0) ", "! (string num 0) "}));
  EXPECT_EQ(log_state.log_error_count, 4);
  EXPECT_EQ(log_state.log_file_position, static_cast<int64_t>(dir_.Read("kestrov.log").size()));

  // With the log switched off lines are still counted and remembered as the previous message.
  log_state.save_game_log = 0;
  WriteLog("! off");
  log_state.save_game_log = 1;
  WriteLog("! off");
  EXPECT_EQ(LogLines().size(), 4u);
  EXPECT_EQ(log_state.log_error_count, 6);
  EXPECT_EQ(log_state.log_last_message, "! off");
}

TEST_F(LogTest, TheTimeSuffixMovesOnlyWithAWrittenTimedLine) {
  // The seconds are written with "." also where the locale's decimal point is ",".
  CommaLocale comma;
  log_state.log_last_time = clock_ms();  // as the start-up sets it
  RunToPass(60);                         // 1000 ms
  WriteLog("Game data loaded", 1);
  RunToPass(90);                    // 1500 ms
  WriteLog("Game data loaded", 1);  // a repeat: nothing written, the time stays
  EXPECT_EQ(log_state.log_last_time, 1000);
  RunToPass(120);  // 2000 ms
  WriteLog("Set World physics and collisions enable", 1);
  RunToPass(150);
  WriteLog("plain line");  // mode 0 takes no time
  RunToPass(181);          // 3016 ms
  WriteLog("3DArchive added : resources\\meshes", 1);
  EXPECT_EQ(LogLines(), (Texts{"Game data loaded. time=1.000s",
                               "Set World physics and collisions enable. time=1.000s", "plain line",
                               "3DArchive added : resources\\meshes. time=1.016s"}));
  EXPECT_EQ(log_state.log_last_time, 3016);
}

TEST_F(LogTest, WarningsCarryTheSceneLineNumberAndSuffixesComeInOrder) {
  log_state.scene_line_number = 42;
  log_state.vmem_at_start = memory_status().process_virtual_available;
  RunToPass(30);  // 500 ms
  WriteLog("! ! Can't load texture : wall.png !", 3);
  WriteLog("Texture loaded : wall.png", 0);
  Texts lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind(
                "! ! Can't load texture : wall.png ! (string num 42) . time=0.500s , VMem use=", 0),
            0u)
      << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 3), " mb");
  EXPECT_EQ(lines[1], "Texture loaded : wall.png");
}

TEST_F(LogTest, TheMemoryFigureIsMegabytesUsedSinceStartTruncated) {
  constexpr int64_t kMb = 1048576;
  // Half a megabyte of slack either way: the process may grow a little between the two reads.
  log_state.vmem_at_start = memory_status().process_virtual_available + 10 * kMb + kMb / 2;
  WriteLog("Memory", 2);
  // More available than at start gives a negative figure, truncated toward zero.
  log_state.vmem_at_start = memory_status().process_virtual_available - 3 * kMb - kMb / 2;
  WriteLog("Memory again", 2);
  EXPECT_EQ(LogLines(), (Texts{"Memory , VMem use=10 mb", "Memory again , VMem use=-3 mb"}));
}
