// Start-up and the automatic save, as a player feels them. The program's start-up to its first
// frame (a headless town run of one frame) against `--help`, which loads the same libraries and
// stops, with the peak resident memory of each; and the wall time of every frame of the first 300
// of each demo scene, the first automatic save (frame 251) included: the worst frame, where it
// fell, and the median.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_location.h"
#include "game/frame_loop.h"
#include "game/scene_loader.h"
#include "model/data_model.h"
#include "model/frame_loop.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A copy of the demo location for the program runs, with a lock folder of its own.
const fs::path& RunFolder() {
  static const fs::path path = [] {
    fs::path p = fs::temp_directory_path() / "kestrov-bench-startup";
    fs::remove_all(p);
    fs::create_directories(p / "lock");
    for (const char* folder : {"data", "resources"})
      fs::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, p / folder,
               fs::copy_options::recursive);
    return p;
  }();
  return path;
}

struct Run {
  double seconds = 0;
  double peak_mib = 0;
};

// One run of the program in the demo folder, its output thrown away.
Run RunProgram(std::vector<std::string> args) {
  std::string exe = KESTROV_EXE;
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string lock = "KESTROV_LOCK_DIR=" + (RunFolder() / "lock").string();
  std::vector<char*> env = {lock.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const fs::path old_cwd = fs::current_path();
  fs::current_path(RunFolder());
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  Run run;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
  fs::current_path(old_cwd);
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Runs alternate between the two kinds, so a change of the machine's load meets both alike.
void StartupAgainstHelp(benchmark::State& state) {
  std::vector<double> help, first_frame;
  double help_mib = 0, first_frame_mib = 0;
  for (auto _ : state) {
    Run h = RunProgram({"--help"});
    Run f = RunProgram({"--headless", "--frames", "1"});
    help.push_back(h.seconds);
    first_frame.push_back(f.seconds);
    help_mib = std::max(help_mib, h.peak_mib);
    first_frame_mib = std::max(first_frame_mib, f.peak_mib);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["help_ms"] = median(help) * 1000;
  state.counters["first_frame_ms"] = median(first_frame) * 1000;
  state.counters["ratio"] = median(first_frame) / median(help);
  state.counters["help_peak_MiB"] = help_mib;
  state.counters["first_frame_peak_MiB"] = first_frame_mib;
}
BENCHMARK(StartupAgainstHelp)->Unit(benchmark::kMillisecond)->Iterations(15);

const char* const kScenes[] = {"town.scn", "dungeon.scn", "race.scn", "battle_small.scn",
                               "battle_big.scn"};

// The first 300 frames after a scene load with the automatic save armed as a game start arms it.
void WorstFrameWithTheSave(benchmark::State& state) {
  static const fs::path demo = OpenDemoLocation("kestrov-bench-save");
  const char* scene = kScenes[state.range(0)];
  std::vector<double> frames;
  for (auto _ : state) {
    world_values.scene_name = scene;
    LoadSceneFile();
    frame_loop.auto_save_pending = 1;
    frame_loop.auto_save_countdown = kAutoSaveDelay;
    frames.clear();
    for (int i = 0; i < 300; ++i) {
      const auto start = std::chrono::steady_clock::now();
      RunFramePass();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  const auto worst = std::max_element(frames.begin(), frames.end());
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["worst_ms"] = *worst;
  state.counters["worst_frame"] = static_cast<double>(worst - frames.begin() + 1);
  state.counters["save_frame_ms"] = frames[kAutoSaveDelay];
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.SetLabel(scene);
}
BENCHMARK(WorstFrameWithTheSave)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
