// Start-up and shutdown of the real program, headless, in a copy of a small game folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";

// rfind with start position 0 can only match at index 0, so this is a prefix test on each line,
// not a search anywhere in it.
bool Contains(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// "#" stands for a digit; every other character stands for itself.
bool MatchesMask(const std::string& text, const std::string& mask) {
  // Each character needs a partner, so a length mismatch fails at once: "7a" fits mask "#a", but
  // "7ab" does not.
  if (text.size() != mask.size()) return false;
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i] == '#' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != mask[i])
      return false;
  return true;
}

// Every TEST_F gets a new fixture object, so each test starts from its own fresh copy of the
// minimal game folder.
class StartupRun : public ::testing::Test {
 protected:
  void SetUp() override { CopyGameFolder(kFixture, dir_); }
  // Reads the log only when called, so each call sees what the program has written up to that
  // moment.
  std::vector<std::string> Log() const { return SplitCrLf(dir_.Read("kestrov.log")); }
  TempDir dir_;
};

TEST_F(StartupRun, TheResultLineAnswersTheStarter) {
  // The three runs share dir_, so each later case runs in the folder as the earlier runs left it,
  // including their saves and settings.
  struct Case {
    std::vector<std::string> args;
    std::string line_start;
    bool whole;  // the line is exactly line_start
  } cases[] = {
      {{"--frames", "3"}, "Maskva;btl_rnd_bg_ground_1;-1;;0", true},
      {{"--frames", "3", "--launch", "jptrvl;Nordvik;arrival;40;50;60;700"}, "Nordvik;;", false},
      {{"--frames", "3", "--launch", "Ost;ground_2;1,1,1,1,1,1;2;;;x;5"},
       "Ost;ground_2;-1;;0",
       true},
  };
  for (const Case& c : cases) {
    ProgramRun run = RunProgramIn(dir_, c.args);
    SCOPED_TRACE(c.line_start);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The second launch's result is only checked by its start, because the rest of that line is
    // not fixed by this test.
    if (c.whole)
      EXPECT_EQ(run.out, c.line_start);
    else
      EXPECT_EQ(run.out.rfind(c.line_start, 0), 0u) << run.out;
    // The result line is written with no line end after it.
    EXPECT_NE(run.out.back(), '\n');
    EXPECT_FALSE(Contains(Log(), "! ! ! Fatal runtime error"));
  }
}

// Each case builds its own folder instead of using dir_, so a start or scene file from one case
// cannot reach the next.
TEST_F(StartupRun, TheStartFileChoosesTheSceneAndABadSceneEndsTheRun) {
  struct Case {
    const char* start_file;  // nullptr: no start file
    const char* scene_file;  // written into data/scene/, or nullptr
    // The last two cases name paths that point outside the scene folder; they are reported in the
    // same way as a scene that does not exist.
    std::string abort_line;  // empty: the run goes through
  } cases[] = {
      {nullptr, nullptr, "!!! Scene : gnss_station_gr.scn - not found ! Abort program !"},
      {nullptr, "gnss_station_gr.scn", ""},
      {"main_scene=missing.scn\r\n", nullptr,
       "!!! Scene : missing.scn - not found ! Abort program !"},
      {"main_scene=..\\start.cfg\r\n", nullptr,
       "!!! Scene : ..\\start.cfg - not found ! Abort program !"},
      {"main_scene=/etc/hostname\r\n", nullptr,
       "!!! Scene : /etc/hostname - not found ! Abort program !"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    // The fixture's start file is removed first, so only the case decides whether one exists.
    std::filesystem::remove(dir / "data/start.cfg");
    if (c.start_file) dir.Write("data/start.cfg", c.start_file);
    if (c.scene_file) dir.Write(std::string("data/scene/") + c.scene_file, "scene_type=race\n");
    // Kept so the aborted cases can prove the settings file was neither rewritten nor replaced.
    std::string config_before = dir.Read("data/config.cfg");
    ProgramRun run = RunProgramIn(dir, {"--frames", "2"});
    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    SCOPED_TRACE(c.start_file ? c.start_file : "no start file");
    // An aborted run still ends with code 0; the abort shows only in the log and in the empty
    // result line.
    EXPECT_EQ(run.exit_code, 0);
    // The program leaves a start file behind in every case; where there was none, it creates an
    // empty one.
    EXPECT_TRUE(std::filesystem::exists(dir / "data/start.cfg"));
    if (!c.start_file) {
      EXPECT_EQ(dir.Read("data/start.cfg"), "");
    }
    if (c.abort_line.empty()) {
      EXPECT_EQ(run.out, "Maskva;btl_rnd_bg_ground_1;-1;;0");
      EXPECT_TRUE(Contains(log, "Close module."));
    } else {
      // One log line, nothing saved, no result line.
      EXPECT_EQ(log, std::vector<std::string>{c.abort_line + " (string num 0) "});
      // The abort line carries the " (string num 0) " suffix that the log adds, and it is the
      // whole log.
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(dir.Read("data/config.cfg"), config_before);
    }
  }
}

TEST_F(StartupRun, ASecondCopyEndsAtOnceAndLeavesTheFirstCopysLogAlone) {
  // The lock directory is passed to both copies, and the lock file is created there under a name
  // that includes the user id, as the expected message shows.
  std::string lock_dir = dir_ / "lock";
  std::filesystem::create_directories(lock_dir);
  // The huge frame count keeps the first copy in its frame loop until the test kills it.
  pid_t first = SpawnKestrov(dir_, {"--headless", "--frames", "2000000000"}, lock_dir);
  ASSERT_GT(first, 0);

  // The first copy holds the lock once its log has the system report.
  const bool running = WaitFor([&] { return Contains(Log(), "DesktopFrequency="); }, 10);
  // Snapshot taken after the first copy holds the lock, so any later change to the log can only be
  // an append.
  std::string log_before = dir_.Read("kestrov.log");
  ProgramRun second = RunProgramIn(dir_, {"--frames", "1"}, lock_dir);
  std::string log_after = dir_.Read("kestrov.log");
  // SIGKILL cannot be caught, so the first copy writes no shutdown lines; any "Stop program" in
  // the log would have to come from the second copy.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);

  // Asserted only after kill and waitpid, so the spawned process is killed and reaped even when
  // the wait timed out.
  ASSERT_TRUE(running);
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "kestrov: another copy is running (it holds " + lock_dir + "/MyProgramID-" +
                            std::to_string(getuid()) + ".lock); this one ends\n");
  // The second copy neither deleted nor wrote the log: it only grew from the first copy's side.
  EXPECT_EQ(log_after.compare(0, log_before.size(), log_before), 0);
  EXPECT_EQ(log_after.find("Stop program"), std::string::npos);
}

TEST_F(StartupRun, WithoutSettingsTheDefaultsAreWrittenAndTheShutdownSavesTheValuesInUse) {
  // With no settings file, the log must show the failed open, the defaults being created and the
  // settings being saved at shutdown.
  std::filesystem::remove(dir_ / "data/config.cfg");
  ProgramRun run = RunProgramIn(dir_, {"--frames", "2"});
  EXPECT_EQ(run.exit_code, 0);
  std::vector<std::string> log = Log();
  EXPECT_TRUE(Contains(log, "! ! Can't open file data\\config.cfg !"));
  EXPECT_TRUE(Contains(log, "Default settings created."));
  EXPECT_TRUE(Contains(log, "Settings saved."));
  // The run used the built-in values (hide_actor_title 0), not the default file's.
  EXPECT_EQ(SplitCrLf(dir_.Read("data/config.cfg")),
            (std::vector<std::string>{"fullscreen=0", "screen_width_height=1024,768",
                                      "brightness=1.000,1.000,1.000", "use_effect_bloom=0",
                                      "sound_volume=70", "music_volume=70", "screen_shot_index=1",
                                      "hide_actor_title=0", "show_damage_turret=0"}));
}

TEST_F(StartupRun, TheLogOfANormalRunBeginsAndEndsWithTheDocumentedLines) {
  // The editor's object list is written at the end when the configuration asks for it.
  dir_.Write("data/torvex3d.cfg", dir_.Read("data/torvex3d.cfg") +
                                      "edit_save_obj_list_when_exit=1\n"
                                      "edit_obj_list_filename=data\\objects.txt\n");
  ProgramRun run = RunProgramIn(dir_, {"--frames", "3"});
  ASSERT_EQ(run.exit_code, 0);
  std::vector<std::string> log = Log();
  ASSERT_GE(log.size(), 16u);
  // The first log line is a timestamp: two digits, slash, two digits, slash, four digits, three
  // spaces, then hh:mm:ss.
  EXPECT_TRUE(MatchesMask(log[0], "##/##/####   ##:##:##")) << log[0];
  const char* report[] = {"OS = Windows ",
                          "CPU=",
                          "CPU cores Total / Available=",
                          "MemoryPhysic Total / Free=",
                          "MemoryVirtual Total / Free=",
                          "AvailableScreenMemory= ",
                          "DesktopInfo=1024x768x32",
                          "DesktopFrequency=60 Hz ",
                          "Starting in windowed screen mode : 800 x 600 . , VMem use="};
  for (size_t i = 0; i < std::size(report); ++i)
    EXPECT_EQ(log[1 + i].rfind(report[i], 0), 0u) << log[1 + i];
  // report[7] lands at log[8]; this line is compared whole, trailing space included, to show the
  // headless frequency is exactly 60.
  EXPECT_EQ(log[8], "DesktopFrequency=60 Hz ");

  const char* end[] = {"Stop program -----------------------------------------------",
                       "Used screen memory : ", "Memory , VMem use=",
                       // A run shorter than the warm-up reports its average as the minimum.
                       "FPS min / average / maximum: 60 / 60 / 60", "Autosave: done.",
                       "Settings saved.", "Save object data to data\\scene_obj_list.txt",
                       "Close module."};
  // The shutdown lines are the last eight of the log; for a 30-line log they start at index 22.
  size_t first_end = log.size() - std::size(end);
  for (size_t i = 0; i < std::size(end); ++i)
    EXPECT_EQ(log[first_end + i].rfind(end[i], 0), 0u) << log[first_end + i];
  EXPECT_FALSE(Contains(log, "! ! ! Fatal runtime error"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/objects.txt"));
  // The settings of the fixture survive the run unchanged but for what the run uses.
  EXPECT_EQ(SplitCrLf(dir_.Read("data/config.cfg"))[1], "screen_width_height=800,600");
}

}  // namespace
