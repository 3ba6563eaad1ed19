// Start-up and the frames as a player feels them. The program's start-up to its first frame (a
// headless town run of one frame) against `--help`, which loads the same libraries and stops, with
// the peak resident memory of each; the wall time of every frame of the first 300 of each demo
// scene, the first automatic save (frame 251) included: the worst frame, where it fell, and the
// median; and every frame of the big battle played to its end by the computer on both sides and
// of the dungeon fight of the program's tests, from the game's start: the worst frame by the wall
// clock and by the main thread's own time, and the mean. The heap is set up as the program's main
// sets it up first, so that the frames meet fresh memory as the program's do.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "core/number_pools.h"
#include "defs/engine_config.h"
#include "defs/launch.h"
#include "demo_location.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "game/scene_loader.h"
#include "model/battle_turn.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "platform/input.h"
#include "platform/system.h"
#include "services/interface_assets.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] const bool kHeapAsTheProgramsHeap = (memory_prefer_large_pages(), true);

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

// The game started in the scene as the program starts it, with the interface's pictures and
// sounds, on the headless backend.
void StartGameIn(const char* scene) {
  OpenDemoLocation("kestrov-bench-end");
  SplitLaunchParameters(BuiltInLaunchParameters());
  LoadEngineConfig();
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
  LoadInterfaceAssets();
  world_values.scene_name = scene;
  rand_seed(1);
  StartFirstGame();
}

// 0: the big battle, both sides played by the computer, to the frame that ends it. 1: the dungeon
// fight, the hero's script against the hall guard, its 1,000 frames. Each run plays the same
// game; of the runs the worst frame counts, as a player may meet it in any of them, and the least
// mean, the run least disturbed by other work; each by the wall clock and by the main thread's own
// time, which a loaded machine does not stretch.
void WorstFrameToTheEnd(benchmark::State& state) {
  const bool battle = state.range(0) == 0;
  constexpr int64_t kFightFrames = 1000, kMostFrames = 200000;
  double worst = 0, worst_own = 0, mean = 1e9, mean_own = 1e9, frames = 0, worst_frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartGameIn(battle ? "battle_big.scn" : "dungeon.scn");
    if (battle) {
      battle_values.battle_control_mode = kControlAuto;
    } else {
      std::string error;
      const std::string script =
          std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/dungeon_fight.input";
      if (!input_load_script(script, error)) state.SkipWithError(error.c_str());
    }
    std::vector<double> wall, own;
    state.ResumeTiming();
    for (int64_t n = 0; n < (battle ? kMostFrames : kFightFrames); ++n) {
      if (battle && battle_values.battle_over != 0) break;
      const double own_start = ThreadMs();
      const auto start = std::chrono::steady_clock::now();
      platform_begin_pass();
      RunFramePass();
      wall.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      own.push_back(ThreadMs() - own_start);
    }
    if (wall.empty()) continue;
    const auto own_worst = std::max_element(own.begin(), own.end());
    if (*own_worst > worst_own) worst_frame = static_cast<double>(own_worst - own.begin() + 1);
    worst_own = std::max(worst_own, *own_worst);
    worst = std::max(worst, *std::max_element(wall.begin(), wall.end()));
    frames = static_cast<double>(wall.size());
    mean = std::min(mean, std::accumulate(wall.begin(), wall.end(), 0.0) / frames);
    mean_own = std::min(mean_own, std::accumulate(own.begin(), own.end(), 0.0) / frames);
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_own_ms"] = worst_own;
  state.counters["worst_own_frame"] = worst_frame;
  state.counters["mean_ms"] = mean;
  state.counters["mean_own_ms"] = mean_own;
  state.counters["frames"] = frames;
  state.SetLabel(battle ? "big battle" : "dungeon fight");
}
BENCHMARK(WorstFrameToTheEnd)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
