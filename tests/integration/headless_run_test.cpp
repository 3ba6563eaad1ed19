#include <sys/wait.h>

#include <array>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

TEST(RunOptions, ProgramWithoutDisplayFallsBackToHeadless) {
  TempDir dir;
  std::string command = std::string("cd ") + dir.path() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                        KESTROV_EXE + " --frames 2 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("running headless"), std::string::npos) << output;
}
