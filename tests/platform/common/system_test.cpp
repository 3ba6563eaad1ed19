#include "platform/system.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/backend_headless.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

TEST(Time, DateMasksAreZeroPadded) {
  int64_t t = 1709251445;  // 2024-03-01 00:04:05 taken as local seconds
  EXPECT_EQ(date_format(t, "%mm/%dd/%yyyy   %hh:%ii:%ss"), "03/01/2024   00:04:05");
  EXPECT_EQ(date_format(3 * 3600 + 7 * 60 + 9, "%hh:%ii:%ss"), "03:07:09");
  EXPECT_EQ(date_format(13 * 3600 + 5 * 60, "%hh:%ii"), "13:05");
  EXPECT_EQ(date_hour(13 * 3600 + 5 * 60), 13);
  EXPECT_EQ(date_minute(13 * 3600 + 5 * 60), 5);
}

TEST(Time, HeadlessClockFollowsThePasses) {
  RunOptions options;
  options.headless = true;
  platform_start(options);
  EXPECT_EQ(clock_ms(), 0);
  platform_begin_pass();
  EXPECT_EQ(clock_ms(), 16);
  for (int i = 0; i < 59; ++i) platform_begin_pass();
  EXPECT_EQ(clock_ms(), 1000);
}

TEST(Random, SeededAndInRange) {
  rand_seed(42);
  int64_t first[8];
  for (int64_t& v : first) v = rand_upto(1000000);
  rand_seed(42);
  for (int64_t v : first) EXPECT_EQ(rand_upto(1000000), v);

  bool seen[4] = {};
  for (int i = 0; i < 400; ++i) {
    int64_t v = rand_upto(3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    seen[v] = true;
    int64_t w = rand_between(5, -2);
    ASSERT_GE(w, -2);
    ASSERT_LE(w, 5);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
  EXPECT_EQ(rand_upto(-5), 0);
  EXPECT_EQ(rand_upto(0), 0);
  EXPECT_EQ(rand_between(7, 7), 7);
}

namespace {

// A window backend as platform_start sees it: the headless one under another answer to
// IsHeadless.
class FakeWindowBackend : public HeadlessBackend {
 public:
  const char* Name() const override { return "fake window"; }
  bool IsHeadless() const override { return false; }
};

std::vector<int64_t> DrawsAfterStart(bool headless) {
  RunOptions options;
  options.headless = headless;
  platform_start(options);
  std::vector<int64_t> draws(8);
  for (int64_t& v : draws) v = rand_upto(1000000000);
  return draws;
}

}  // namespace

TEST(Random, HeadlessRunsRepeatWindowRunsStartFromTheClock) {
  const char* display = std::getenv("DISPLAY");
  std::string old_display = display ? display : "";
  setenv("DISPLAY", ":fake", 1);
  set_window_backend_factory([](std::string&) -> std::unique_ptr<Backend> {
    return std::make_unique<FakeWindowBackend>();
  });
  std::vector<int64_t> headless = DrawsAfterStart(true);
  EXPECT_EQ(DrawsAfterStart(true), headless);
  std::vector<int64_t> window = DrawsAfterStart(false);
  EXPECT_FALSE(backend().IsHeadless());
  EXPECT_NE(window, headless);
  EXPECT_NE(DrawsAfterStart(false), window);
  set_window_backend_factory(nullptr);
  DrawsAfterStart(true);
  if (display)
    setenv("DISPLAY", old_display.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

TEST(SingleInstance, ALockHeldByAnotherProcessIsReported) {
  TempDir dir;
  setenv("KESTROV_LOCK_DIR", dir.path().c_str(), 1);
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  pid_t child = fork();
  if (child == 0) {
    SemaphoreResult held = semaphore_create("MyProgramID");
    char c = held.handle && !held.existed ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(release[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  SemaphoreResult second = semaphore_create("MyProgramID");
  EXPECT_TRUE(second.existed);
  EXPECT_EQ(second.handle, 0);
  (void)!write(release[1], "x", 1);
  int status = 0;
  waitpid(child, &status, 0);
  // The lock goes with the process that held it.
  SemaphoreResult third = semaphore_create("MyProgramID");
  EXPECT_FALSE(third.existed);
  EXPECT_NE(third.handle, 0);
  handle_close(third.handle);
  EXPECT_EQ(third.path.rfind(dir.path() + "/MyProgramID-", 0), 0u) << third.path;
  EXPECT_TRUE(third.refused.empty());
  unsetenv("KESTROV_LOCK_DIR");
}

namespace {
int g_fault_pipe = -1;

// Real faults on purpose: the sanitizers must not catch them before the hook does.
#define REAL_FAULT __attribute__((no_sanitize("undefined", "address"), noinline))

// The pointer is volatile so the compiler cannot see it is null and drop the write as undefined.
int* volatile g_null = nullptr;
constexpr int kNullWriteLine = __LINE__ + 1;
REAL_FAULT void NullWrite() { *g_null = 1; }

REAL_FAULT void DivideByZero() {
  volatile int zero = 0;
  volatile int x = 7 / zero;
  (void)x;
}

constexpr int kAbortLine = __LINE__ + 1;
REAL_FAULT void CallAbort() { std::abort(); }

constexpr int kThrowLine = __LINE__ + 1;
REAL_FAULT void Throw() { throw std::runtime_error("nobody catches this"); }

// On a thread of its own: the test framework around the child catches what the test body throws.
void ThrowUncaught() { std::thread(Throw).join(); }

// What the hook was handed, as it writes it into the pipe.
struct Report {
  uint32_t code = 0;
  int64_t line = 0;
  char file[64] = {};
};

void WriteReport(uint32_t code, const FaultSite& site) {
  Report report;
  report.code = code;
  report.line = site.line;
  if (site.file) std::strncpy(report.file, site.file, sizeof report.file - 1);
  (void)!write(g_fault_pipe, &report, sizeof report);
}

void FaultAgain(uint32_t code, const FaultSite& site) {
  WriteReport(code, site);
  NullWrite();  // a second fault inside the hook must not re-enter it
}

// Deep enough to overflow any stack; the depth check keeps the compiler from calling it endless.
REAL_FAULT int Recurse(int depth) {
  if (depth < 0) return 0;
  volatile char pad[4096];
  pad[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + pad[0];
}

// Runs body in a child with the hook installed; returns what the hook wrote and the status.
std::vector<Report> FaultInChild(FaultCallback hook, void (*body)(), int& status) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    g_fault_pipe = fds[1];
    alarm(20);  // a hook that hangs is killed and the test fails
    fault_handler_install(hook);
    body();
    _exit(99);
  }
  close(fds[1]);
  std::vector<Report> reports;
  Report report;
  while (read(fds[0], &report, sizeof report) == sizeof report) reports.push_back(report);
  close(fds[0]);
  waitpid(child, &status, 0);
  return reports;
}
}  // namespace

// The hook gets the code and the faulting statement; a fault inside a library (abort, raise, an
// uncaught exception) is placed at the program's statement that called into it.
TEST(FaultHook, RealFaultsReachTheHookWithTheirCodesAndStatements) {
  struct Case {
    const char* name;
    void (*body)();
    uint32_t code;
    int line;  // 0: any line of this file
  } cases[] = {
      {"null write", NullWrite, 0xC0000005u, kNullWriteLine},
      {"integer division", DivideByZero, 0xC0000094u, 0},
      {"breakpoint", [] { raise(SIGTRAP); }, 0x80000003u, 0},
      {"stack overflow", [] { Recurse(0); }, 0xC00000FDu, 0},
      {"abort", CallAbort, kAbortFaultCode, kAbortLine},
      {"uncaught exception", ThrowUncaught, kAbortFaultCode, kThrowLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int status = 0;
    std::vector<Report> reports = FaultInChild(WriteReport, c.body, status);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, c.code);
    EXPECT_STREQ(reports[0].file, "system_test.cpp");
    if (c.line)
      EXPECT_EQ(reports[0].line, c.line);
    else
      EXPECT_GT(reports[0].line, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// A jump to address 0 leaves no statement of the program to name: the site is unknown.
TEST(FaultHook, AFaultWithNoStatementOfTheProgramHasNoSite) {
  int status = 0;
  std::vector<Report> reports = FaultInChild(
      WriteReport,
      [] {
        void (*volatile nowhere)() = nullptr;
        nowhere();
      },
      status);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, 0xC0000005u);
  EXPECT_STREQ(reports[0].file, "");
  EXPECT_EQ(reports[0].line, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FaultHook, AFaultInsideTheHookDoesNotLoop) {
  int status = 0;
  std::vector<Report> reports = FaultInChild(FaultAgain, NullWrite, status);
  EXPECT_EQ(reports.size(), 1u);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SystemFigures, HeadlessValues) {
  RunOptions options;
  options.headless = true;
  platform_start(options);
  EXPECT_EQ(display_count(), 1);
  DisplayMode mode = display_mode(0);
  EXPECT_EQ(mode.width, 1024);
  EXPECT_EQ(mode.height, 768);
  EXPECT_EQ(mode.depth, 32);
  EXPECT_EQ(mode.refresh, 60);
  MemoryStatus m = memory_status();
  EXPECT_GT(m.physical_total, 0);
  EXPECT_GT(m.process_virtual_available, 0);
  EXPECT_LT(m.process_virtual_available, m.virtual_total);
  EXPECT_GE(cpu_count_system(), 1);
  EXPECT_GE(cpu_count_process(), 1);
  EXPECT_EQ(window_find("anything"), 0);
  clipboard_set_text("object=a,1,2");
  EXPECT_EQ(clipboard_get_text(), "object=a,1,2");
}

// In a child, as the setting holds for the whole process: a screen-sized block comes from the
// heap rather than a mapping of its own, and the heap's top is advised for 2 MiB pages ("hg" among
// its mapping's flags) while a scene loads, for small ones ("nh") while it is played.
TEST(SystemFigures, LargeBlocksComeFromAHeapAdvisedForLargePagesWhileLoading) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer has an allocator of its own";
#else
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The flags of the mapping that holds the heap's last byte.
    const auto top_flags = [] {
      const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
      std::ifstream maps("/proc/self/smaps");
      std::string line, flags;
      bool top = false;
      while (std::getline(maps, line)) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2)
          top = end - 1 >= from && end - 1 < to;
        if (top && line.rfind("VmFlags:", 0) == 0) flags = line + " ";
      }
      return flags;
    };
    memory_prefer_large_pages();
    void* volatile block = std::malloc(size_t{3} << 20);
    const auto end = reinterpret_cast<uintptr_t>(::sbrk(0));
    const bool in_heap = reinterpret_cast<uintptr_t>(block) + (size_t{3} << 20) <= end;
    const bool advised = top_flags().find(" hg ") != std::string::npos;
    memory_pages_for_loading(false);
    const std::string played = top_flags();
    const bool small =
        played.find(" nh ") != std::string::npos && played.find(" hg ") == std::string::npos;
    memory_pages_for_loading(true);
    const bool large_again = top_flags().find(" hg ") != std::string::npos;
    std::free(block);
    _exit((in_heap ? 0 : 1) | (advised ? 0 : 2) | (small ? 0 : 4) | (large_again ? 0 : 8));
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: block outside the heap, 2: top not advised, 4: top not small while played, 8: top "
         "not advised again for a load";
#endif
}
