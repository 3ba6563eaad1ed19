// The demo location on the headless backend: scene load time, frame passes per second, the path
// requests of the big battle, the big battle played to its end and the computer's choice in it,
// and the load time of generated scenes of 1,000, 5,000 and 20,000 object lines (of the demo's
// types, on a grid, every object with its body and its own name), which shows how the load grows
// with the object count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "battle/auto_choice.h"
#include "battle/path_requests.h"
#include "battle/turn_loop.h"
#include "defs/definitions.h"
#include "defs/launch.h"
#include "demo_location.h"
#include "game/frame_loop.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/battle_field.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/game_state.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace {

// A copy of the demo location to work in, with the definitions loaded once.
class DemoFolder {
 public:
  DemoFolder() { OpenDemoLocation("kestrov-bench-demo"); }
};

// Writes data\\scene\\generated_<count>.scn and gives its name.
std::string GeneratedScene(int64_t count) {
  static const char* const kTypes[] = {"crate",     "wall",  "lamp_post", "house", "sign",
                                       "alarm_box", "tower", "campfire",  "door",  "beacon"};
  std::string name = "generated_" + std::to_string(count) + ".scn";
  std::ofstream file("data/scene/" + name, std::ios::binary);
  file << "scene_type=dungeon\r\nhero_position=0,2,0,0,0,0\r\n"
       << "object=ground,0,0,0,0,0,0,0.05,0.05,0.05,1\r\n";
  const int64_t side = 150;
  for (int64_t i = 0; i < count; ++i) {
    file << "object=" << kTypes[i % 10] << "," << (i % side) * 3 - 225 << ",0,"
         << (i / side) * 3 - 225 << ",0," << (i * 37) % 360 << ",0,1,1,1,1," << kTypes[i % 10]
         << "_" << i << "\r\n";
  }
  return name;
}

void Load(const char* scene) {
  world_values.scene_name = scene;
  LoadSceneFile();
}

const char* const kScenes[] = {"town.scn", "dungeon.scn", "race.scn", "battle_small.scn",
                               "battle_big.scn"};

void SceneLoad(benchmark::State& state) {
  static DemoFolder demo;
  const char* scene = kScenes[state.range(0)];
  for (auto _ : state) Load(scene);
  state.SetLabel(scene);
}
BENCHMARK(SceneLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void GeneratedSceneLoad(benchmark::State& state) {
  static DemoFolder demo;
  const std::string scene = GeneratedScene(state.range(0));
  for (auto _ : state) Load(scene.c_str());
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(GeneratedSceneLoad)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void FramePasses(benchmark::State& state) {
  static DemoFolder demo;
  const char* scene = kScenes[state.range(0)];
  Load(scene);
  for (auto _ : state) RunFramePass();
  state.SetLabel(scene);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FramePasses)->DenseRange(0, 4);

// The path requests of the big battle as the demo sets it up: its blocked cells and both teams on
// the search's grid, walks between random free cells.
void BigBattlePathRequest(benchmark::State& state) {
  static DemoFolder demo;
  SplitLaunchParameters(BuiltInLaunchParameters());
  Load("battle_big.scn");
  Array2D<uint8_t>& grid = battle_grid.PathGrid;
  for (const BlockedCell* b = battle_field.BlockedBattleCells.First(); b;
       b = battle_field.BlockedBattleCells.Next())
    if (b->value != 0) grid(b->cell_x, b->cell_z) = 1;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); const BattleUnit* u = units.Next();)
    if (u->droid_type != kCommanderType) grid(u->cell_x, u->cell_z) = 1;
  std::vector<std::pair<int64_t, int64_t>> free_cells;
  for (int64_t x = 0; x < grid.Width(); ++x)
    for (int64_t z = 0; z < grid.Height(); ++z)
      if (grid(x, z) == 0) free_cells.push_back({x, z});
  std::mt19937 rng(27);
  std::vector<std::pair<size_t, size_t>> requests;
  for (int i = 0; i < 64; ++i)
    requests.push_back({rng() % free_cells.size(), rng() % free_cells.size()});
  size_t i = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    const auto& [from, to] = requests[i++ % requests.size()];
    steps += CheckPathToCell(free_cells[from].first, free_cells[from].second, free_cells[to].first,
                             free_cells[to].second);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps) / static_cast<double>(state.iterations()));
}
BENCHMARK(BigBattlePathRequest);

// The big battle from its load to its end, both sides played by the computer: frame passes per
// second over the whole battle, and the passes it took.
void BigBattleToTheEnd(benchmark::State& state) {
  static DemoFolder demo;
  SplitLaunchParameters(BuiltInLaunchParameters());
  int64_t frames = 0, battles = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    rand_seed(seed++);
    Load("battle_big.scn");
    battle_values.battle_control_mode = kControlAuto;
    state.ResumeTiming();
    for (int64_t n = 0; battle_values.battle_over == 0 && n < 200000; ++n, ++frames) RunFramePass();
    ++battles;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_battle"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(battles));
}
BENCHMARK(BigBattleToTheEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// One automatic choice of the big battle as it stands at its start, each unit in turn: the
// snapshot, the sight rays, the candidates' path checks and the walk or the commander's review.
void BigBattleAutoChoice(benchmark::State& state) {
  static DemoFolder demo;
  SplitLaunchParameters(BuiltInLaunchParameters());
  rand_seed(1);
  Load("battle_big.scn");
  battle_values.battle_over = 1;
  UpdateTurnLoop();  // the grids of the first frame
  std::vector<std::string> keys;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); units.Next();) keys.push_back(units.CurrentKey());
  size_t i = 0;
  for (auto _ : state) {
    const std::string& key = keys[i++ % keys.size()];
    BattleUnit& u = *units.Find(key);
    battle_turn.turn_unit = key;
    battle_turn.turn_team = u.team;
    battle_turn.opposing_team = u.team == 1 ? 2 : 1;
    u.action_points_left = u.action_points;
    u.action_step = 0;
    u.target = 0;
    u.path.Clear();
    u.readiness = 1000;
    ChooseBattleUnitActionAuto();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BigBattleAutoChoice)->Unit(benchmark::kMicrosecond);

}  // namespace
