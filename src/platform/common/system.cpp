#include "platform/system.h"

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/backend.h"
#include "platform/common/fault_sites.h"

// --- time ---------------------------------------------------------------------------------------

int64_t clock_ms() { return backend().ClockMs(); }

int64_t time_now() {
  time_t now = ::time(nullptr);
  struct tm local;
  ::localtime_r(&now, &local);
  return static_cast<int64_t>(now) + local.tm_gmtoff;
}

namespace {

struct tm Fields(int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  struct tm fields;
  std::memset(&fields, 0, sizeof fields);
  ::gmtime_r(&t, &fields);  // seconds are already local
  return fields;
}

void Pad(std::string& out, long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
  out += buffer;
}

}  // namespace

std::string date_format(int64_t seconds, const std::string& mask) {
  struct tm f = Fields(seconds);
  std::string out;
  for (size_t i = 0; i < mask.size();) {
    auto at = [&](const char* field) { return mask.compare(i, std::strlen(field), field) == 0; };
    if (at("%yyyy")) {
      Pad(out, f.tm_year + 1900L, 4);
      i += 5;
    } else if (at("%mm")) {
      Pad(out, f.tm_mon + 1, 2);
      i += 3;
    } else if (at("%dd")) {
      Pad(out, f.tm_mday, 2);
      i += 3;
    } else if (at("%hh")) {
      Pad(out, f.tm_hour, 2);
      i += 3;
    } else if (at("%ii")) {
      Pad(out, f.tm_min, 2);
      i += 3;
    } else if (at("%ss")) {
      Pad(out, f.tm_sec, 2);
      i += 3;
    } else {
      out += mask[i++];
    }
  }
  return out;
}

int date_hour(int64_t seconds) { return Fields(seconds).tm_hour; }
int date_minute(int64_t seconds) { return Fields(seconds).tm_min; }

// --- random numbers -----------------------------------------------------------------------------
// splitmix64: small, fast and the same on every library version, so seeded runs repeat exactly.

namespace {
uint64_t g_random_state = kDefaultRandomSeed;

uint64_t NextRandom() {
  uint64_t z = (g_random_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform in 0..span-1 without modulo bias; span 0 means the full 64-bit range.
uint64_t Below(uint64_t span) {
  if (span == 0) return NextRandom();
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextRandom();
  while (r >= limit);
  return r % span;
}
}  // namespace

void rand_seed(uint64_t seed) { g_random_state = seed; }

void rand_seed_from_clock() {
  struct timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  rand_seed(static_cast<uint64_t>(now.tv_sec) * 1000000000ull + static_cast<uint64_t>(now.tv_nsec));
}

int64_t rand_upto(int64_t n) {
  if (n <= 0) return 0;
  return static_cast<int64_t>(Below(static_cast<uint64_t>(n) + 1));
}

int64_t rand_between(int64_t a, int64_t b) {
  if (a > b) std::swap(a, b);
  uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a) + 1;
  return static_cast<int64_t>(static_cast<uint64_t>(a) + Below(span));
}

// --- single instance ----------------------------------------------------------------------------

SemaphoreResult semaphore_create(const std::string& name) {
  SemaphoreResult result;
  const std::string file = "/" + name + "-" + std::to_string(::getuid()) + ".lock";
  for (const char* variable : {"KESTROV_LOCK_DIR", "XDG_RUNTIME_DIR", ""}) {
    const char* dir = *variable ? std::getenv(variable) : "/tmp";
    if (!dir || !*dir) continue;
    const std::string path = dir + file;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      result.refused.push_back(std::string(dir) + " (" + std::strerror(errno) + ")");
      continue;
    }
    result.path = path;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      result.existed = true;
      return result;
    }
    result.handle = fd + 1;  // keep 0 as "no handle"
    return result;
  }
  return result;
}

void handle_close(int64_t handle) {
  if (handle > 0) ::close(static_cast<int>(handle - 1));
}

// --- faults -------------------------------------------------------------------------------------

namespace {

std::atomic<FaultCallback> g_fault_callback{nullptr};
std::atomic<bool> g_fault_running{false};
char* g_alt_stack = nullptr;
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

// The installing thread's stack, taken at installation: pthread_getattr_np is not signal-safe.
std::atomic<uintptr_t> g_stack_low{0};
std::atomic<uintptr_t> g_stack_guard{0};

void TakeStackFigures(pthread_t thread) {
  pthread_attr_t attr;
  if (::pthread_getattr_np(thread, &attr) != 0) return;
  void* base = nullptr;
  size_t size = 0;
  size_t guard = 0;
  ::pthread_attr_getstack(&attr, &base, &size);
  ::pthread_attr_getguardsize(&attr, &guard);
  ::pthread_attr_destroy(&attr);
  g_stack_low.store(reinterpret_cast<uintptr_t>(base));
  g_stack_guard.store(guard > 65536 ? guard : 65536);
}

// What the report needs ready (the line table open, the unwinder loaded, the installing thread's
// stack measured from /proc) takes about a millisecond, made on a thread of its own. A fault
// before it is done waits for it, up to a bound: the preparation may need a lock the faulting
// thread holds.
std::atomic<bool> g_fault_preparing{false};
std::atomic<bool> g_fault_prepared{false};
thread_local bool t_preparing_faults = false;
constexpr int kPreparationWaitMs = 2000;

void PrepareFaultReport(pthread_t installer) {
  fault_sites_prepare();
  TakeStackFigures(installer);
  g_fault_prepared.store(true, std::memory_order_release);
}

void PrepareFaultReportAside() {
  if (g_fault_preparing.exchange(true)) return;
  const pthread_t installer = ::pthread_self();
  try {
    std::thread([installer] {
      t_preparing_faults = true;
      PrepareFaultReport(installer);
    }).detach();
  } catch (const std::system_error&) {
    PrepareFaultReport(installer);
  }
}

KESTROV_IN_FAULT_HANDLER bool FaultReportPrepared() {
  if (t_preparing_faults) return false;
  for (int waited = 0; !g_fault_prepared.load(std::memory_order_acquire); ++waited) {
    if (waited >= kPreparationWaitMs) return false;
    const timespec millisecond{0, 1000000};
    ::nanosleep(&millisecond, nullptr);
  }
  return true;
}

// Whether a segmentation fault hit the guard area just below a stack: a stack overflow. The
// installing thread's stack is known; on any thread a fault just below the stack pointer is one.
bool IsStackOverflow(const siginfo_t* info, const ucontext_t* context) {
  auto addr = reinterpret_cast<uintptr_t>(info->si_addr);
  const uintptr_t low = g_stack_low.load(), guard = g_stack_guard.load();
  if (low != 0 && addr < low + 4096 && addr + guard >= low) return true;
  uintptr_t sp = context ? interrupted_registers(context).sp : 0;
  return sp != 0 && addr < sp + 4096 && addr + 65536 >= sp;
}

uint32_t FaultCode(int sig, const siginfo_t* info, const ucontext_t* context) {
  switch (sig) {
    case SIGSEGV:
      return IsStackOverflow(info, context) ? 0xC00000FDu : 0xC0000005u;
    case SIGBUS:
      return info->si_code == BUS_ADRALN ? 0x80000002u : 0xC0000006u;
    case SIGFPE:
      switch (info->si_code) {
        case FPE_INTDIV:
          return 0xC0000094u;
        case FPE_INTOVF:
          return 0xC0000095u;
        case FPE_FLTDIV:
          return 0xC000008Eu;
        case FPE_FLTOVF:
          return 0xC0000091u;
        case FPE_FLTUND:
          return 0xC0000093u;
        case FPE_FLTRES:
          return 0xC000008Fu;
        case FPE_FLTINV:
          return 0xC0000090u;
        case FPE_FLTSUB:
          return 0xC000008Cu;
        default:
          return 0xC0000090u;
      }
    case SIGILL:
      return info->si_code == ILL_PRVOPC ? 0xC0000096u : 0xC000001Du;
    case SIGTRAP:
      return info->si_code == TRAP_TRACE ? 0x80000004u : 0x80000003u;
    case SIGABRT:
      return kAbortFaultCode;
  }
  return 0;
}

KESTROV_IN_FAULT_HANDLER void OnFault(int sig, siginfo_t* info, void* context) {
  // One report per process: a fault inside the report ends the process at once.
  if (g_fault_running.exchange(true)) ::_exit(0);
  FaultCallback callback = g_fault_callback.load();
  const auto* interrupted = static_cast<const ucontext_t*>(context);
  const FaultSite site = FaultReportPrepared() ? fault_site_of(interrupted) : FaultSite{};
  if (callback) callback(FaultCode(sig, info, interrupted), site);
  ::_exit(0);
}

}  // namespace

void fault_handler_install(FaultCallback callback) {
  PrepareFaultReportAside();
  g_fault_callback.store(callback);
  g_fault_running.store(false);
  if (!g_alt_stack) {
    // Room for the report itself, also when the fault was a stack overflow.
    constexpr size_t kSize = 256 * 1024;
    g_alt_stack = static_cast<char*>(std::malloc(kSize));
    stack_t stack;
    stack.ss_sp = g_alt_stack;
    stack.ss_size = kSize;
    stack.ss_flags = 0;
    ::sigaltstack(&stack, nullptr);
  }
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = OnFault;
  // NODEFER: a fault inside the report must reach OnFault again (and end there), not kill us.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int sig : kFaultSignals) ::sigaction(sig, &action, nullptr);
}

void fault_handler_remove() {
  g_fault_callback.store(nullptr);
  for (int sig : kFaultSignals) ::signal(sig, SIG_DFL);
}

namespace {

std::atomic<bool> g_termination_requested{false};

void OnTermination(int) {
  if (g_fault_running.load()) ::_exit(0);
  g_termination_requested.store(true);
}

void OnExitAlarm(int) { ::_exit(0); }

}  // namespace

void termination_signal_install() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  // Ctrl+C and a closed terminal as well as a plain request to end.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

bool termination_requested() { return g_termination_requested.exchange(false); }

void process_exit_after(int seconds) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnExitAlarm;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  ::alarm(static_cast<unsigned>(seconds));
}

void process_exit(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(code);
}

// --- memory and system figures ------------------------------------------------------------------

namespace {

// A /proc file's text. The system makes it anew at each read, which costs: each is read once
// for all the figures taken from it.
std::string ProcText(const char* file) {
  std::string text;
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char block[4096];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(block, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

// A "Key: value kB" figure of such a text, in bytes.
int64_t ProcFigure(const std::string& text, const char* key) {
  const std::string start = std::string(key) + ":";
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (text.compare(at, start.size(), start) == 0) {
      std::istringstream value(text.substr(at + start.size(), end - at - start.size()));
      int64_t kb = 0;
      value >> kb;
      return kb * 1024;
    }
    at = end + 1;
  }
  return 0;
}

// User address space of a 64-bit process.
constexpr int64_t kVirtualTotal = int64_t{1} << 47;

}  // namespace

MemoryStatus memory_status() {
  MemoryStatus m;
  const std::string meminfo = ProcText("/proc/meminfo");
  m.physical_total = ProcFigure(meminfo, "MemTotal");
  m.physical_free = ProcFigure(meminfo, "MemAvailable");
  m.virtual_total = kVirtualTotal;
  // The program's size in pages, first of the figures of statm: status's VmSize, in less text.
  int64_t used = 0;
  std::istringstream(ProcText("/proc/self/statm")) >> used;
  used *= ::sysconf(_SC_PAGESIZE);
  m.virtual_free = kVirtualTotal - used;
  m.process_virtual_available = m.virtual_free;
  return m;
}

namespace {

constexpr size_t kLargePage = size_t{2} << 20;
constexpr int kTopPad = 64 << 20;  // the heap grows by this much at a time
uintptr_t g_large_pages_from = 0;  // where the heap's large pages begin; 0: never asked for

uintptr_t LargePageUp(uintptr_t at) { return (at + kLargePage - 1) & ~uintptr_t{kLargePage - 1}; }

}  // namespace

void memory_prefer_large_pages() {
  constexpr uintptr_t kGapHeader = 2 * sizeof(size_t);  // the allocator's own words of a block
  // Blocks up to 32 MiB come from the heap rather than each from a mapping of its own, all threads
  // share one heap, and the heap grows in 64 MiB steps, so that one advice covers it.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TOP_PAD, kTopPad);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  const uintptr_t before = reinterpret_cast<uintptr_t>(::sbrk(0));
  void* volatile grow = std::malloc(kLargePage);  // volatile: the pair must not be optimised out
  std::free(grow);
  const uintptr_t end = reinterpret_cast<uintptr_t>(::sbrk(0));
  const uintptr_t start = LargePageUp(before);
  if (end <= start) return;
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  g_large_pages_from = start;
  // The heap's free top begins below the first large page: a block that is never touched fills
  // the gap up to it, so that what comes next lies in large pages, not in small ones.
  const uintptr_t top = end - mallinfo2().keepcost;
  if (top + kGapHeader < start) {
    void* volatile gap = std::malloc(start - top - kGapHeader);
    (void)gap;
  }
}

void memory_pages_for_loading(bool loading) {
  if (g_large_pages_from == 0) return;
  const uintptr_t end = reinterpret_cast<uintptr_t>(::sbrk(0));
  if (!loading) {
    // Played: every page the heap takes from now on is a small one, and the pages of what the load
    // freed again (file bytes, pictures handed on) go back to the system, the untouched top kept.
    if (end > g_large_pages_from)
      ::madvise(reinterpret_cast<void*>(g_large_pages_from), end - g_large_pages_from,
                MADV_NOHUGEPAGE);
    malloc_trim(kTopPad);
    return;
  }
  // The heap's free top from the first large page it holds whole: below it lies what is in use.
  const uintptr_t start = std::max(g_large_pages_from, LargePageUp(end - mallinfo2().keepcost));
  if (end <= start) return;
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

// The game reports Windows release names; none of them fits here.
std::string os_version_name() { return "?"; }

std::string cpu_brand() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 10, "model name") == 0) {
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? "" : line.substr(start);
      }
    }
  }
  return "?";
}

int cpu_count_system() {
  long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

int cpu_count_process() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpu_count_system();
  return CPU_COUNT(&set);
}

int display_count() { return backend().DisplayCount(); }
DisplayMode display_mode(int index) { return backend().GetDisplayMode(index); }
int64_t video_memory_available() { return backend().VideoMemoryAvailable(); }

// --- console line, clipboard, message box -------------------------------------------------------

int stdout_valid() { return ::fcntl(STDOUT_FILENO, F_GETFD) != -1 ? 1 : 0; }
void console_alloc() {}
void console_free() {}

namespace {
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}
}  // namespace

void stdout_write(const std::string& text) {
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, text);
}

void stderr_write(const std::string& text) {
  std::fflush(stderr);
  WriteAll(STDERR_FILENO, text);
}

void clipboard_set_text(const std::string& text) { backend().SetClipboard(text); }
std::string clipboard_get_text() { return backend().GetClipboard(); }
void message_box(const std::string& caption, const std::string& text) {
  backend().MessageBox(caption, text);
}

// --- windows ------------------------------------------------------------------------------------

int64_t window_find(const std::string& title) { return backend().FindWindow(title); }
int window_open_main(int width, int height, const std::string& title) {
  return backend().OpenMainWindow(width, height, title);
}
void window_show(int64_t window) { backend().ShowWindow(window); }
int window_open(int64_t number, int x, int y, int width, int height, const std::string& title,
                int flags) {
  return backend().OpenWindow(number, x, y, width, height, title, flags);
}
void window_set_background_image(int64_t window, int64_t image) {
  backend().SetWindowBackground(window, image);
}
void window_close(int64_t number) { backend().CloseWindow(number); }
int window_event_poll() { return backend().PollWindowEvent(); }
