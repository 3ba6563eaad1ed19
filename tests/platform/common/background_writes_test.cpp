// Files replaced on the worker thread: the outcome of each job, and a process killed at any moment
// of its writes leaves the old file or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

// Version v of a file: large enough that writing it takes a while, and its end names it again.
std::string Version(int v) {
  std::string text = "version " + std::to_string(v) + "\n";
  text.append(static_cast<size_t>(200000 + v * 997), static_cast<char>('a' + v % 26));
  return text + "\nend of version " + std::to_string(v) + "\n";
}

int VersionOf(const std::string& text) {
  return text.rfind("version ", 0) == 0 ? std::atoi(text.c_str() + 8) : -1;
}

}  // namespace

TEST(BackgroundWrites, JobsEndInTheirOrderAndAFailureKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir / "save.dat";
  dir.Write("save.dat", "old");
  const int64_t first = file_replace_start(path, path + "_t", "first");
  // A folder in the temporary file's place: the new file cannot be made.
  std::filesystem::create_directories(dir / "save.dat_blocked");
  const int64_t failed = file_replace_start(path, path + "_blocked", "never");
  file_replace_wait();
  EXPECT_EQ(file_replace_result(first), 1);
  EXPECT_EQ(file_replace_result(failed), 0);
  EXPECT_EQ(file_replace_result(failed), -2) << "a result is handed out once";
  EXPECT_EQ(dir.Read("save.dat"), "first");
  EXPECT_FALSE(std::filesystem::exists(dir / "save.dat_t"));
}

TEST(BackgroundWrites, AProcessKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  const std::string path = dir / "save.dat";
  dir.Write("save.dat", Version(0));
  int newest = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int v = newest + 1;; ++v) {
        file_replace_start(path, path + "_t", Version(v));
        file_replace_wait();
      }
    }
    // Each round dies at another moment of its writes.
    usleep(static_cast<useconds_t>(2000 + round * 1300));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string text = dir.Read("save.dat");
    const int v = VersionOf(text);
    ASSERT_GE(v, newest);
    EXPECT_EQ(text, Version(v));
    newest = v;
  }
}

TEST(BackgroundWrites, AFileThatHoldsTheBytesAlreadyIsLeftAsItIs) {
  TempDir dir;
  const std::string path = dir / "save.dat";
  dir.Write("save.dat", "same");
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  // The temporary file could not be made: only a job that writes nothing can succeed.
  std::filesystem::create_directories(dir / "save.dat_blocked");
  const int64_t unchanged = file_replace_start(path, path + "_blocked", "same");
  const int64_t changed = file_replace_start(path, path + "_blocked", "sam");
  file_replace_wait();
  EXPECT_EQ(file_replace_result(unchanged), 1);
  EXPECT_EQ(file_replace_result(changed), 0) << "a shorter text is a change";
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.Read("save.dat"), "same");
}
