// The demo location on the headless backend: scene load time, frame passes per second and the
// path requests of the big battle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "battle/path_requests.h"
#include "defs/definitions.h"
#include "defs/launch.h"
#include "demo_folder.h"
#include "game/frame_loop.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/battle_field.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/game_state.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/platform.h"

namespace {

const char* const kScenes[] = {"town.scn", "dungeon.scn", "race.scn", "battle_small.scn",
                               "battle_big.scn"};

void SceneLoad(benchmark::State& state) {
  static DemoFolder demo;
  const char* scene = kScenes[state.range(0)];
  for (auto _ : state) LoadDemoScene(scene);
  state.SetLabel(scene);
}
BENCHMARK(SceneLoad)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void FramePasses(benchmark::State& state) {
  static DemoFolder demo;
  const char* scene = kScenes[state.range(0)];
  LoadDemoScene(scene);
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
  LoadDemoScene("battle_big.scn");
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

}  // namespace
