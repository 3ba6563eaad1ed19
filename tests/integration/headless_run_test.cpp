#include <gtest/gtest.h>

#include "support/run_program.h"

TEST(HeadlessRun, WithoutADisplayTheProgramSaysSoAndRunsHeadless) {
  TempDir dir;
  std::string command = "cd " + dir.path() + " && env -u DISPLAY -u WAYLAND_DISPLAY KESTROV_LOCK_DIR=" +
                        dir.path() + " " + KESTROV_EXE + " --frames 2 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("running headless"), std::string::npos) << output;
}

TEST(HeadlessRun, OptionsAreChecked) {
  TempDir dir;
  EXPECT_EQ(RunProgramIn(dir, {"--frames", "x"}).exit_code, 2);
  ProgramRun help = RunProgramIn(dir, {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--launch"), std::string::npos);
}
