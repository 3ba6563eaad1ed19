// A fault of the real program on the display: its message box is shown from a process of its own,
// which must end with the program and must not hold the program's output open.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "support/pace.h"
#include "support/run_program.h"
#include "window_test.h"

namespace {

const std::string kFixture =
    std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/minimal";

// The processes whose parent is pid and that have not ended (a zombie has ended).
std::set<pid_t> LiveChildren(pid_t pid) {
  std::set<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == pid && state != 'Z') children.insert(std::stoi(name));
  }
  return children;
}

bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Reads fd until its end; false when it is still open after seconds.
bool ReadsToItsEnd(int fd, double seconds, std::string& out) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
  char buffer[4096];
  while (std::chrono::steady_clock::now() < until) {
    pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n > 0) out.append(buffer, static_cast<size_t>(n));
  }
  return false;
}

}  // namespace

using FaultBoxTest = WindowTest;

TEST_F(FaultBoxTest, AFaultInAWindowEndsEveryProcessItStartedAndClosesTheOutput) {
  TempDir dir;
  CopyGameFolder(kFixture, dir);
  dir.Write("data/config.cfg",
            "fullscreen=0\r\nscreen_width_height=320,240\r\nbrightness=1.000,1.000,1.000\r\n"
            "use_effect_bloom=0\r\nsound_volume=40\r\nmusic_volume=60\r\n");
  // The program's standard output and error are a pipe, as a starter reading its result has.
  int out[2];
  ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  std::string exe = KESTROV_EXE, frames = "--frames", count = "2000000000";
  char* argv[] = {exe.data(), frames.data(), count.data(), nullptr};
  std::string lock = "KESTROV_LOCK_DIR=" + dir.path();
  std::vector<char*> env = {lock.data()};
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KESTROV_LOCK_DIR=", 0) != 0) env.push_back(*e);
  env.push_back(nullptr);
  const std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, env.data());
  std::filesystem::current_path(old_cwd);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ASSERT_EQ(spawned, 0);

  // Well into the frame loop, then a fault on the main thread: the report shows the box.
  const bool playing = WaitFor(
      [&] { return dir.Read("kestrov.log").find("Start game ---") != std::string::npos; }, 20);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ::syscall(SYS_tgkill, pid, pid, SIGSEGV);
  std::set<pid_t> box;
  WaitFor(
      [&] {
        box = LiveChildren(pid);
        return !box.empty();
      },
      10);
  // The box waits for a press or its time limit; a request to end ends the program sooner.
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  std::string output;
  const bool closed = ReadsToItsEnd(out[0], ScaledSeconds(5), output);
  ::close(out[0]);
  ASSERT_TRUE(playing) << dir.Read("kestrov.log");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(dir.Read("kestrov.log").find("! ! ! Fatal runtime error !"), std::string::npos);
  EXPECT_FALSE(box.empty()) << "the message box was never shown";
  EXPECT_TRUE(closed) << "the output is still open\n" << output;
  for (pid_t child : box) {
    EXPECT_TRUE(WaitFor([&] { return !Alive(child); }, 5)) << "process " << child << " lives on";
    if (Alive(child)) ::kill(child, SIGKILL);
  }
}
