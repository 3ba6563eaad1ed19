/*
 * Reports a fatal fault from inside the fault handler, using only fixed buffers and raw descriptor
 * calls. InstallFatalErrorReport runs first, while ordinary calls are still allowed: it records
 * the installing thread, whether a window backend runs and the UTC offset, then registers
 * ReportFatalError. The handler takes the faulting position from the fault site, or else from the
 * one last stored by SetSourcePosition. It formats five lines into static LineBuffers and appends
 * each through LogReportLine, which repeats WriteLog's error counting, repeat check and scene-line
 * suffix with a pwrite at the log position. It then shows a message box or writes to standard
 * error, and ends the program.
 */
#include "core/fatal_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <ctime>

#include "core/log.h"
#include "core/program_end.h"
#include "platform/backend.h"
#include "platform/system.h"

namespace {

// Atomics with relaxed order, so a handler on any thread can read the marked position without a
// lock.
std::atomic<const char*> g_source_file{nullptr};
std::atomic<int64_t> g_source_line{0};

// One-shot flag: set by the first report and never cleared.
std::atomic<bool> g_reporting{false};
pid_t g_main_thread = 0;
bool g_window_backend = false;
int64_t g_utc_offset = 0;  // seconds; taken at installation, as localtime is not signal-safe

// A line formatted without allocation.
class LineBuffer {
 public:
  void Add(const char* text, size_t length) {
    // Text past the 512-byte buffer is dropped silently.
    for (size_t i = 0; i < length && length_ < sizeof text_; ++i) text_[length_++] = text[i];
  }
  void Add(const char* text) {
    while (*text && length_ < sizeof text_) text_[length_++] = *text++;
  }
  void AddPadded(int64_t value, int width) {
    char digits[24];
    int count = 0;
    bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the int64 minimum representable.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude > 0);
    if (negative) Add("-", 1);
    // The width counts digits only, not the sign: AddPadded(7, 2) gives "07" and AddPadded(-5, 3)
    // gives "-005".
    for (int i = count; i < width; ++i) Add("0", 1);
    while (count > 0) Add(&digits[--count], 1);
  }
  void AddDecimal(int64_t value) { AddPadded(value, 0); }

  const char* data() const { return text_; }
  size_t size() const { return length_; }

 private:
  char text_[512];
  size_t length_ = 0;
};

bool SameText(const char* a, size_t a_length, const char* b, size_t b_length) {
  if (a_length != b_length) return false;
  for (size_t i = 0; i < a_length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The log descriptor the log keeps open; opened here only when it is gone (the log was deleted
// since its last line, or nothing was written yet). The name needs no path mapping.
int ReportDescriptor() {
  int fd = LogFileDescriptor();
  struct stat st;
  // st_nlink of 0 means the log file has no name left on disk, so lines written through that
  // descriptor would not reach the log.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
  // -2 means no open was tried yet. The fallback open happens at most once, and a failed open
  // keeps -1, so later report lines are dropped.
  static int opened = -2;
  if (opened == -2)
    opened = ::open(log_state.log_file_name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  return opened;
}

// Points at the previous report line's static buffer, so it stays valid; null until the first
// report line.
const LineBuffer* g_last_report_line = nullptr;

// One line as WriteLog writes it with mode 0.
void LogReportLine(const LineBuffer& message) {
  bool error = message.size() > 0 && message.data()[0] == '!';
  // Counted before the repeat check, as WriteLog does.
  if (error) ++log_state.log_error_count;
  // The first report line is compared with the log's last message, and each later one with the
  // report line before it.
  bool repeat = g_last_report_line
                    ? SameText(message.data(), message.size(), g_last_report_line->data(),
                               g_last_report_line->size())
                    : SameText(message.data(), message.size(), log_state.log_last_message.data(),
                               log_state.log_last_message.size());
  if (repeat) return;
  g_last_report_line = &message;
  if (log_state.save_game_log != 1) return;

  static LineBuffer line;
  // Copied, so the suffix does not change message, which the next call compares against.
  line = message;
  if (error) {
    line.Add(" (string num ");
    line.AddDecimal(log_state.scene_line_number);
    line.Add(") ");
  }
  line.Add("\r\n");
  int fd = ReportDescriptor();
  if (fd < 0) return;
  // pwrite at log_file_position puts the line after the last logged one whatever the descriptor's
  // own offset. Advancing the position keeps the next report line after it.
  ssize_t written = ::pwrite(fd, line.data(), line.size(), log_state.log_file_position);
  if (written > 0) log_state.log_file_position += written;
}

// "%mm/%dd/%yyyy   %hh:%ii:%ss" of the current local time.
void AddDate(LineBuffer& out) {
  // time() (signal-safe) rather than clock_gettime: the same seconds as the log's date line.
  int64_t local = static_cast<int64_t>(::time(nullptr)) + g_utc_offset;
  // Floor division, so times before 1970 still give seconds from 0 to 86399: local -1 gives days
  // -1 and seconds 86399.
  int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  int64_t seconds = local - days * 86400;
  // Civil date from days since 1970-01-01.
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  // Traced for local 0: z 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, day 1, month 1, year
  // 1970, printed "01/01/1970   00:00:00".
  out.AddPadded(month, 2);
  out.Add("/");
  out.AddPadded(day, 2);
  out.Add("/");
  out.AddPadded(year, 4);
  out.Add("   ");
  out.AddPadded(seconds / 3600, 2);
  out.Add(":");
  out.AddPadded(seconds / 60 % 60, 2);
  out.Add(":");
  out.AddPadded(seconds % 60, 2);
}

const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

constexpr char kBoxCaption[] = "Error !";
constexpr char kBoxText[] = "Program aborted !\nCheck the log file for info.";
constexpr int kBoxSeconds = 60;  // the message box waits this long at most

}  // namespace

const char* FaultDescription(uint32_t code) {
  switch (code) {
    case 0xC0000005u:
      return "Invalid memory access";
    case 0xC000008Cu:
      return "Array bounds exceeded";
    case 0x80000003u:
      return "Debugger breakpoint reached";
    case 0x80000002u:
      return "Misaligned data access";
    case 0xC000008Du:
      return "Denormal floating-point operand";
    case 0xC000008Eu:
      return "Division by zero (floating-point)";
    case 0xC000008Fu:
      return "Inexact floating-point result";
    case 0xC0000090u:
      return "Invalid floating-point operation";
    case 0xC0000091u:
      return "Floating-point overflow (exponent to great)";
    case 0xC0000092u:
      return "Floating-point stack overflow or underflow";
    case 0xC0000093u:
      return "Floating-point underflow (exponent too small)";
    case 0xC000001Du:
      return "Illegal instruction";
    case 0xC0000006u:
      return "Memory page error";
    case 0xC0000094u:
      return "Division by zero ";
    case 0xC0000095u:
      return "Integer overflow";
    case 0xC0000026u:
      return "Exception handler returned unknown value";
    case 0xC0000025u:
      return "Exception handler tried to continue after non-continuable exception";
    case 0xC0000096u:
      return "Privileged instruction";
    case 0x80000004u:
      return "Single step trap";
    case 0xC00000FDu:
      return "Stack overflow";
  }
  // Any code not in the switch gets this text.
  return "Unknown error code";
}

void MarkSourcePosition(const char* file, int64_t line) { SetSourcePosition(file, line); }

void SetSourcePosition(const char* file, int64_t line) {
  g_source_file.store(file, std::memory_order_relaxed);
  g_source_line.store(line, std::memory_order_relaxed);
}

void ClearSourcePosition() { SetSourcePosition(nullptr, 0); }

void InstallFatalErrorReport() {
  // The installing thread counts as the main thread for the message-box decision.
  g_main_thread = ::gettid();
  g_window_backend = !backend().IsHeadless();
  time_t now = ::time(nullptr);
  struct tm local;
  ::localtime_r(&now, &local);
  // The report's date uses the offset in force at installation.
  g_utc_offset = local.tm_gmtoff;
  fault_handler_install(ReportFatalError);
}

KESTROV_IN_FAULT_HANDLER void ReportFatalError(uint32_t code, const FaultSite& site) {
  // A second entry, from a fault during the report or on another thread, ends the program at once
  // without a second block.
  if (g_reporting.exchange(true)) EndProgramAfterFault();

  // Sounds end with the process: stopping them here is not signal-safe.
  const char* file = site.file;
  int64_t source_line = site.line;
  // The marked position is used only when the fault site has no file.
  if (!file) {
    file = g_source_file.load(std::memory_order_relaxed);
    source_line = g_source_line.load(std::memory_order_relaxed);
  }

  // Static, so the lines stay in place while g_last_report_line points at them.
  static LineBuffer lines[5];
  lines[0].Add("! ! ! Fatal runtime error !");
  LogReportLine(lines[0]);
  lines[1].Add("! Error type : ");
  lines[1].Add(FaultDescription(code));
  LogReportLine(lines[1]);
  lines[2].Add("! Filename : ");
  lines[2].Add(file ? BaseName(file) : "unknown");
  LogReportLine(lines[2]);
  lines[3].Add("! Error line : ");
  lines[3].AddDecimal(file ? source_line : 0);
  LogReportLine(lines[3]);
  lines[4].Add("Program aborted !  ");
  AddDate(lines[4]);
  LogReportLine(lines[4]);

  if (g_window_backend && ::gettid() == g_main_thread) {
    // Nobody may be there to press OK: an unattended run ends all the same (SIGTERM ends it
    // sooner).
    process_exit_after(kBoxSeconds);
    message_box(kBoxCaption, kBoxText);
  } else {
    LineBuffer out;
    out.Add(kBoxCaption);
    out.Add(": ");
    out.Add(kBoxText);
    out.Add("\n");
    ssize_t ignored = ::write(STDERR_FILENO, out.data(), out.size());
    (void)ignored;
  }
  // Reached after the message box closes or after the write to standard error.
  EndProgramAfterFault();
}
