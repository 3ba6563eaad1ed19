// Runs the real program headless in a folder and collects what it leaves behind.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/pace.h"
#include "support/temp_dir.h"

extern char** environ;

struct ProgramRun {
  int exit_code = -1;  // -1 when the program did not exit normally
  std::string out;     // standard output (the result line)
  std::string err;     // standard error
};

// What a run may take on an idle machine in the normal build: the start-up, the scene load and the
// shutdown, and each frame asked for (--frames) at the pace of the slowest demo scene, with room.
inline double IdleRunSeconds(const std::vector<std::string>& args) {
  double frames = 0;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--frames") frames = std::atof(args[i + 1].c_str());
  return 20.0 + frames * 0.002;
}

// Starts kestrov with args in dir under a shell prefix (environment settings), with its own lock
// folder so parallel runs never meet. A run still going after its limit (IdleRunSeconds at the
// pace of this machine) is aborted, so that a hang ends in the program's own fault report (in its
// log) instead of the test's time-out.
inline ProgramRun RunKestrov(const TempDir& dir, const std::vector<std::string>& args,
                             const std::string& env = "", const std::string& lock_dir = "") {
  auto quote = [](const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  std::string command = "cd " + quote(dir.path()) + " && " + env +
                        " KESTROV_LOCK_DIR=" + quote(lock_dir.empty() ? dir.path() : lock_dir) +
                        " timeout -s ABRT -k 10 " +
                        std::to_string(ScaledSeconds(IdleRunSeconds(args))) + " " +
                        quote(KESTROV_EXE);
  for (const std::string& a : args) command += " " + quote(a);
  command += " 2>" + quote(dir / ".stderr");
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  int status = pclose(pipe);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  run.err = dir.Read(".stderr");
  return run;
}

// Starts kestrov --headless with args in dir.
inline ProgramRun RunProgramIn(const TempDir& dir, std::vector<std::string> args,
                               const std::string& lock_dir = "") {
  args.insert(args.begin(), "--headless");
  return RunKestrov(dir, args, "", lock_dir);
}

// Copies the demo location (or a fixture folder) into dir.
inline void CopyGameFolder(const std::string& from, const TempDir& dir) {
  std::filesystem::copy(
      from, dir.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Starts kestrov with args in dir without waiting for it, with its own lock folder and standard
// output written to out (thrown away by default); -1 when it could not be started. The caller
// waits for it (waitpid).
inline pid_t SpawnKestrov(const TempDir& dir, const std::vector<std::string>& args,
                          const std::string& lock_dir, const std::string& out = "/dev/null") {
  std::string exe = KESTROV_EXE;
  std::string lock_env = "KESTROV_LOCK_DIR=" + lock_dir;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("KESTROV_LOCK_DIR=", 0) != 0) env.push_back(*e);
  env.push_back(lock_env.data());
  env.push_back(nullptr);
  std::vector<std::string> words = args;
  words.insert(words.begin(), exe);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::filesystem::path old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
  std::filesystem::current_path(old_cwd);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}
