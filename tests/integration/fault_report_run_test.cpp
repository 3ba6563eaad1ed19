// The fault report of the real program: a fault during play writes the block with the faulting
// statement's file and line, as the program's debug information names them, and ends with code 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/lines.h"
#include "support/run_program.h"

namespace {

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";

std::string LineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) return line;
  return "";
}

TEST(FaultReportRun, AFaultDuringPlayNamesTheStatementAndEndsWithCodeZero) {
  struct Case {
    int signal;
    const char* type;
  } cases[] = {
      {SIGSEGV, "! Error type : Invalid memory access"},
      {SIGFPE, "! Error type : Invalid floating-point operation"},
      {SIGABRT, "! Error type : Unknown error code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TempDir dir;
    CopyGameFolder(kFixture, dir);
    pid_t pid = SpawnKestrov(dir, {"--headless", "--frames", "2000000000"}, dir.path());
    ASSERT_GT(pid, 0);
    // Into the frame loop: the scene is built.
    const bool playing = WaitFor(
        [&] { return !LineStarting(SplitCrLf(dir.Read("kestrov.log")), "Error count : ").empty(); },
        10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(pid, c.signal);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(playing);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::vector<std::string> log = SplitCrLf(dir.Read("kestrov.log"));
    EXPECT_FALSE(LineStarting(log, "! ! ! Fatal runtime error !").empty());
    EXPECT_FALSE(LineStarting(log, c.type).empty());
    // Whatever the loop was doing, it was in a source file of the program, at a real line.
    std::string file = LineStarting(log, "! Filename : ");
    std::string line = LineStarting(log, "! Error line : ");
    ASSERT_FALSE(file.empty());
    ASSERT_FALSE(line.empty());
    std::string name = file.substr(13, file.find(" (string num") - 13);
    EXPECT_NE(name, "unknown");
    EXPECT_TRUE(name.ends_with(".cpp") || name.ends_with(".h")) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_GT(std::stoll(line.substr(15)), 0) << line;
    EXPECT_FALSE(LineStarting(log, "Program aborted !  ").empty());
  }
}

}  // namespace
