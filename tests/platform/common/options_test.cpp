/*
 * Tests parse_run_options, which fills RunOptions from the command line. It returns 0 to run, -1
 * for --help and 2 for a bad or unknown option; --frames takes only a positive whole number within
 * int64. A run with frames set stops after that many passes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace {
// argv[0] is the program's name, and argv points into args, which lives until the call returns.
// Both streams are captured so usage and error messages stay out of the test output.
int Parse(std::vector<std::string> args, RunOptions& options) {
  args.insert(args.begin(), "kestrov");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  int code = parse_run_options(static_cast<int>(argv.size()), argv.data(), options);
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  return code;
}
}  // namespace

TEST(RunOptions, Table) {
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{}, 0},
      {{"--headless", "--frames", "30", "--input", "a.txt"}, 0},
      {{"--launch", "Maskva;x;1;2;;;a.scn;1"}, 0},
      {{"--help"}, -1},
      {{"--frames"}, 2},
      {{"--frames", "0"}, 2},
      {{"--frames", "ten"}, 2},
      {{"--frames", "1e20"}, 2},
      {{"--frames", "100000000000000000000"}, 2},
      {{"--frames", "-5"}, 2},
      {{"--frames", "9223372036854775807"}, 0},
      {{"--bogus"}, 2},
  };
  for (const Case& c : cases) {
    RunOptions options;
    EXPECT_EQ(Parse(c.args, options), c.code) << testing::PrintToString(c.args);
  }
  RunOptions options;
  // All options given together are stored; --launch sets has_launch along with its text.
  Parse({"--headless", "--frames", "30", "--input", "a.txt", "--launch", "L"}, options);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 30);
  EXPECT_EQ(options.input_file, "a.txt");
  EXPECT_TRUE(options.has_launch);
  EXPECT_EQ(options.launch, "L");
}

TEST(RunOptions, FramesEndTheRunAfterThatPass) {
  RunOptions options;
  options.headless = true;
  options.frames = 3;
  platform_start(options);
  int passes = 0;
  // platform_frames_done is checked after each pass, so frames = 3 yields exactly three passes.
  do {
    platform_begin_pass();
    ++passes;
  } while (!platform_frames_done());
  EXPECT_EQ(passes, 3);
}
