/*
 * Starts the program in an environment with both display variables removed, then checks the exit
 * codes of a normal run, a run with a bad option and a help run.
 */
#include <gtest/gtest.h>

#include "support/run_program.h"

TEST(HeadlessRun, WithoutADisplayTheProgramSaysSoAndRunsHeadless) {
  TempDir dir;
  ProgramRun run = RunKestrov(dir, {"--frames", "2"}, "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;
}

TEST(HeadlessRun, OptionsAreChecked) {
  TempDir dir;
  // A frame count that is not a number is refused with exit code 2.
  EXPECT_EQ(RunProgramIn(dir, {"--frames", "x"}).exit_code, 2);
  ProgramRun help = RunProgramIn(dir, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--launch"), std::string::npos);
}
