/*
 * Triggers real crashes in a forked child that installs the report as start-up does. The parent
 * checks the child's exit status, its standard error text and the block it leaves in the log. The
 * block holds a header, the error type, a file name and a line, and ends with a dated "Program
 * aborted" line. The file and line come from the faulting statement when one is known, otherwise
 * from the last marked source position, otherwise "unknown" and 0. Parent and child share the
 * working folder, so the parent reads the log once the child has ended.
 */
#include "core/fatal_error.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <source_location>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/files.h"
#include "platform/system.h"
#include "support/game_test.h"

namespace {

// A position in this file, marked by one case when no statement of the program is known.
const std::source_location kFaultSite = std::source_location::current();

// Holds the status from waitpid and everything the child wrote to standard error.
struct ChildRun {
  int status = 0;
  std::string error_output;
};

// Runs body in a child process with the report installed, as the start-up installs it.
ChildRun RunChild(void (*body)()) {
  int err[2];
  EXPECT_EQ(pipe(err), 0);
  pid_t child = fork();
  if (child == 0) {
    // Standard error goes into the pipe so the parent can compare the report's message.
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    alarm(20);  // a report that loops is killed and the test fails
    InstallFatalErrorReport();
    body();
    // Reached only if body returns, so a report that let the process go on shows up as status 99
    // instead of 0.
    _exit(99);
  }
  // The parent must close its own write end, or read would never see end of file after the child
  // exits.
  close(err[1]);
  ChildRun run;
  char buffer[256];
  ssize_t n;
  while ((n = read(err[0], buffer, sizeof buffer)) > 0) run.error_output.append(buffer, n);
  close(err[0]);
  waitpid(child, &run.status, 0);
  return run;
}

// Real faults on purpose: the sanitizers must not catch them before the report does.
#define REAL_FAULT __attribute__((no_sanitize("undefined", "address"), noinline))

// The pointer is volatile so the compiler cannot see it is null and drop the write as undefined.
int* volatile g_null = nullptr;
// The line of the null write, which the report must name.
constexpr int kNullWriteLine = __LINE__ + 1;
REAL_FAULT void NullWrite() { *g_null = 1; }

// The report names the line of the statement calling abort.
constexpr int kAbortLine = __LINE__ + 1;
REAL_FAULT void CallAbort() { std::abort(); }

// A jump to address 0: no statement of the program is where the fault happened.
REAL_FAULT void JumpToNowhere() {
  // Volatile, so the call through null is really made.
  void (*volatile nowhere)() = nullptr;
  nowhere();
}

}  // namespace

using FatalErrorReport = GameTest;

TEST_F(FatalErrorReport, DescribesFaultCodes) {
  struct Case {
    uint32_t code;
    const char* description;
  } cases[] = {
      {0xC0000005u, "Invalid memory access"},
      {0xC0000094u, "Division by zero "},
      {0xC000008Eu, "Division by zero (floating-point)"},
      {0xC0000091u, "Floating-point overflow (exponent to great)"},
      {0x80000003u, "Debugger breakpoint reached"},
      {0xC00000FDu, "Stack overflow"},
      {0xC0000025u, "Exception handler tried to continue after non-continuable exception"},
      {0x12345678u, "Unknown error code"},
      {0u, "Unknown error code"},
  };
  // Codes outside the known set, 0 included, all give "Unknown error code".
  for (const Case& c : cases) EXPECT_STREQ(FaultDescription(c.code), c.description) << c.code;
}

TEST_F(FatalErrorReport, ARealFaultWritesTheBlockAndEndsWithCodeZero) {
  struct Case {
    const char* name;
    void (*body)();
    std::vector<std::string> head;  // the log lines before the date line
  } cases[] = {
      {"the faulting statement is named",
       [] {
         // Each line of the report carries the scene line set before the fault.
         log_state.scene_line_number = 7;
         WriteLog("Game data loaded");
         NullWrite();
       },
       {"Game data loaded", "! ! ! Fatal runtime error ! (string num 7) ",
        "! Error type : Invalid memory access (string num 7) ",
        "! Filename : fatal_error_test.cpp (string num 7) ",
        "! Error line : " + std::to_string(kNullWriteLine) + " (string num 7) "}},
      {"an abort is placed at the statement that called it",
       [] { CallAbort(); },
       {"! ! ! Fatal runtime error ! (string num 0) ",
        "! Error type : Unknown error code (string num 0) ",
        "! Filename : fatal_error_test.cpp (string num 0) ",
        "! Error line : " + std::to_string(kAbortLine) + " (string num 0) "}},
      {"no statement is known, the log was deleted after its last line",
       [] {
         WriteLog("old run");
         file_delete("kestrov.log");
         // The log is gone and its remembered position reset. The position is also marked and then
         // cleared, so the report has neither a statement nor a position, and the new log holds
         // only the report.
         log_state.log_file_position = 0;
         SetSourcePosition("C:\\game\\src\\world\\triggers.cpp", 321);
         ClearSourcePosition();
         JumpToNowhere();
       },
       {"! ! ! Fatal runtime error ! (string num 0) ",
        "! Error type : Invalid memory access (string num 0) ",
        "! Filename : unknown (string num 0) ", "! Error line : 0 (string num 0) "}},
      {"no statement is known but a position is marked, with folders in the game's notation",
       [] {
         // Backslash folders are removed, leaving only "triggers.cpp".
         SetSourcePosition("C:\\game\\src\\world\\triggers.cpp", 321);
         JumpToNowhere();
       },
       {"! ! ! Fatal runtime error ! (string num 0) ",
        "! Error type : Invalid memory access (string num 0) ",
        "! Filename : triggers.cpp (string num 0) ", "! Error line : 321 (string num 0) "}},
      {"no statement is known but a position is marked",
       [] {
         MarkSourcePosition(kFaultSite.file_name(), kFaultSite.line());
         JumpToNowhere();
       },
       {"! ! ! Fatal runtime error ! (string num 0) ",
        "! Error type : Invalid memory access (string num 0) ",
        "! Filename : fatal_error_test.cpp (string num 0) ",
        "! Error line : " + std::to_string(kFaultSite.line()) + " (string num 0) "}},
  };
  const std::string mask = "%mm/%dd/%yyyy   %hh:%ii:%ss";
  for (const Case& c : cases) {
    file_delete("kestrov.log");
    // The date line must match some second between these two reads, since the clock may tick while
    // the child runs.
    int64_t before = time_now();
    ChildRun run = RunChild(c.body);
    int64_t after = time_now();
    ASSERT_TRUE(WIFEXITED(run.status)) << c.name;
    // Every report ends the process with code 0 after a fault.
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << c.name;
    EXPECT_EQ(run.error_output, "Error !: Program aborted !\nCheck the log file for info.\n")
        << c.name;

    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), c.head.size() + 1) << c.name;
    for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(lines[i], c.head[i]) << c.name;
    bool date_matches = false;
    for (int64_t t = before; t <= after; ++t)
      date_matches |= lines.back() == "Program aborted !  " + date_format(t, mask);
    EXPECT_TRUE(date_matches) << c.name << ": " << lines.back();
  }
}

TEST_F(FatalErrorReport, AFaultInsideTheReportDoesNotLoop) {
  ChildRun run = RunChild([] {
    // A corrupt source position makes the report itself fault while it writes the file name.
    SetSourcePosition(reinterpret_cast<const char*>(16), 1);
    JumpToNowhere();
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0);
  std::vector<std::string> lines = LogLines();
  EXPECT_EQ(lines,
            (std::vector<std::string>{"! ! ! Fatal runtime error ! (string num 0) ",
                                      "! Error type : Invalid memory access (string num 0) "}));
}
