// The display and the sound output of the window tests: an Xvfb of the test program's own when
// DISPLAY is unset (Xvfb picks a free display number and reports it), and an OpenAL Soft
// configuration that writes the sound to a WAV file instead of a device.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/pace.h"
#include "window_test.h"

namespace {

struct WindowEnvironmentState {
  std::string missing;  // Xvfb is not installed: skip
  std::string failure;  // it is, but gave no display: fail
  std::string folder;
  std::string wave;
  std::string config;
  pid_t xvfb = -1;
};

WindowEnvironmentState& State() {
  static WindowEnvironmentState state;
  return state;
}

std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Starts Xvfb with -displayfd: it takes the first free display number and writes it to the pipe.
bool StartXvfb(std::string& display, std::string& why) {
  const std::string xvfb = FindInPath("Xvfb");
  if (xvfb.empty()) {
    why = "window tests skipped: DISPLAY is unset and Xvfb is not installed";
    return false;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    State().failure = "no pipe for Xvfb";
    return false;
  }
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::string fd = std::to_string(fds[1]);
  // -noreset: the server stays up between tests, when the last client of one test is gone.
  std::vector<std::string> args = {xvfb,         "-displayfd", fd,    "-screen", "0",
                                   "640x480x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The server goes with the test program, even when a test crashes it.
  const pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(xvfb.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    State().failure = "Xvfb did not start";
    return false;
  }
  State().xvfb = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, ScaledSeconds(20) * 1000) > 0) {
    char buffer[32];
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    State().failure = "Xvfb reported no display";
    return false;
  }
  display = ":" + number;
  return true;
}

class WindowEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    WindowEnvironmentState& s = State();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrov-window-XXXXXX").string();
    s.folder = ::mkdtemp(pattern.data());
    s.wave = s.folder + "/sound.wav";
    s.config = s.folder + "/alsoft.conf";
    std::ofstream(s.config) << "[general]\ndrivers=wave\n[wave]\nfile=" << s.wave << "\n";
    ::setenv("ALSOFT_CONF", s.config.c_str(), 1);
    ::unsetenv("ALSOFT_DRIVERS");
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    std::string started;
    if (StartXvfb(started, s.missing)) ::setenv("DISPLAY", started.c_str(), 1);
  }

  void TearDown() override {
    WindowEnvironmentState& s = State();
    if (s.xvfb > 0) {
      ::kill(s.xvfb, SIGTERM);
      ::waitpid(s.xvfb, nullptr, 0);
      s.xvfb = -1;
    }
    std::error_code ignored;
    if (!s.folder.empty()) std::filesystem::remove_all(s.folder, ignored);
  }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace

const std::string& DisplayMissingReason() { return State().missing; }
const std::string& DisplayFailure() { return State().failure; }
const std::string& WaveOutputPath() { return State().wave; }
const std::string& SoundConfigPath() { return State().config; }
bool DisplayIsOurs() { return State().xvfb > 0; }
