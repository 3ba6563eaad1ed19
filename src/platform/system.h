// System services: time, random numbers, the single-instance lock, the fault hook, memory and
// system figures, the console line, clipboard, message box and the program's windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// --- time ---
int64_t clock_ms();  // monotonic milliseconds (virtual in headless runs)
int64_t time_now();  // seconds since 1970 in local time
// Formats local seconds with the masks the game uses: %yyyy %mm %dd %hh %ii %ss (zero-padded).
std::string date_format(int64_t seconds, const std::string& mask);
int date_hour(int64_t seconds);
int date_minute(int64_t seconds);

// --- random numbers: one seedable source ---
void rand_seed(uint64_t seed);
void rand_seed_from_clock();                 // the window backend's runs: a new sequence every run
int64_t rand_upto(int64_t n);                // 0..n inclusive; n < 0 gives 0
int64_t rand_between(int64_t a, int64_t b);  // min(a,b)..max(a,b) inclusive
constexpr uint64_t kDefaultRandomSeed = 20261214;

// --- single instance ---
struct SemaphoreResult {
  int64_t handle = 0;    // 0 when no lock file could be opened
  bool existed = false;  // another copy holds the lock
  std::string path;      // the lock file taken, or held by the other copy; "" when none opened
  // The places before it where the lock file could not be opened: "folder (reason)".
  std::vector<std::string> refused;
};
// Takes the advisory lock "name-<uid>.lock" in the first of $KESTROV_LOCK_DIR, $XDG_RUNTIME_DIR
// and /tmp where the file opens (an unset or empty variable names no place): copies started with
// the same environment meet at the same file even when a named folder is missing.
SemaphoreResult semaphore_create(const std::string& name);
void handle_close(int64_t handle);

// --- faults ---
// Where a fault happened, from the program's debug information: the source file name without
// folders and the line. file is null when nothing is known (no debug information, or a fault
// with no statement of the program on the stack).
struct FaultSite {
  const char* file = nullptr;
  int64_t line = 0;
};
// The hook receives the fault's code (the table of codes the log reports) and its site on an
// alternate stack. It runs once; a second fault while it runs ends the process at once with exit
// code 0. Hooked: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP and SIGABRT (a failed assertion, an
// uncaught exception). Installing reads the program's line table and the stack figures of the
// calling thread, so the hook itself only looks them up.
using FaultCallback = void (*)(uint32_t code, const FaultSite& site);
// Marks what the fault hook runs: under the address sanitizer, the bookkeeping it adds before a
// call that does not return takes the sanitizer's allocator lock, which the interrupted code may
// hold, and the report would wait forever.
#define KESTROV_IN_FAULT_HANDLER __attribute__((no_sanitize("address")))
constexpr uint32_t kAbortFaultCode = 0x40000015u;  // the system's code of a program's own abort
void fault_handler_install(FaultCallback callback);
void fault_handler_remove();
[[noreturn]] void process_exit(int code);

// --- memory and system figures ---
struct MemoryStatus {
  int64_t physical_total = 0, physical_free = 0;
  int64_t virtual_total = 0, virtual_free = 0;
  int64_t process_virtual_available = 0;
};
MemoryStatus memory_status();
// Called first in main: the heap takes its memory in 2 MiB pages where the system grants them on
// request, large blocks included, so that a start-up touches a few large pages instead of
// thousands of small ones (each fault costs microseconds on a virtual machine).
void memory_prefer_large_pages();
// A scene load touches much fresh memory at once, a frame a little at a time: while a scene loads
// the untouched top of the heap takes 2 MiB pages as the start-up's does, while it is played small
// ones, since the first touch of a large page zeroes all of it inside one frame (milliseconds,
// more when the system must first gather a free large page); the end of a load also gives back the
// pages of what it freed again. Does nothing without memory_prefer_large_pages.
void memory_pages_for_loading(bool loading);
std::string os_version_name();
std::string cpu_brand();
int cpu_count_system();
int cpu_count_process();
struct DisplayMode {
  int width = 0, height = 0, depth = 0, refresh = 0;
};
int display_count();
DisplayMode display_mode(int index);
int64_t video_memory_available();

// --- console line, clipboard, message box ---
int stdout_valid();
void console_alloc();
void stdout_write(const std::string& text);  // no line end is added
void stderr_write(const std::string& text);  // no line end is added
void console_free();
void clipboard_set_text(const std::string& text);
std::string clipboard_get_text();
void message_box(const std::string& caption, const std::string& text);

// --- windows ---
int64_t window_find(const std::string& title);  // 0 when there is none
int window_open_main(int width, int height, const std::string& title);
void window_show(int64_t window);
int window_open(int64_t number, int x, int y, int width, int height, const std::string& title,
                int flags);
void window_set_background_image(int64_t window, int64_t image);
void window_close(int64_t number);
// Takes one pending window event; kWindowEventClose when the main window was asked to close.
int window_event_poll();
constexpr int kWindowEventNone = 0;
constexpr int kWindowEventClose = 0x10;

// --- termination ---
// From now on SIGTERM, SIGINT and SIGHUP ask the run to end as the main window's close button
// does: each is noted for termination_requested(). While a fault is being reported one ends the
// process at once.
void termination_signal_install();
// True once after each of those signals.
bool termination_requested();
// Ends the process with exit code 0 after seconds, wherever it waits then (the fault report's
// message box); signal-safe.
void process_exit_after(int seconds);
