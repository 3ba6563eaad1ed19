// Container operations of the data model: map insert, lookup and iteration, list append and walk.
#include "core/containers.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "defs/movement_defs.h"
#include "model/game_state.h"

namespace {

// The element of every container timed here; only a is written or summed, while b and name just
// give each element a float and a string to carry.
struct Record {
  int64_t a;
  float b;
  std::string name;
};

// Distinct keys object_0 to object_(n-1), built before the timed loop so that string formatting is
// never timed.
std::vector<std::string> Keys(int64_t n) {
  std::vector<std::string> keys;
  for (int64_t i = 0; i < n; ++i) keys.push_back("object_" + std::to_string(i));
  return keys;
}

// A fresh map is built in each iteration, so every FindOrAdd adds a new key; items are iterations
// times the key count.
void MapInsert(benchmark::State& state) {
  std::vector<std::string> keys = Keys(state.range(0));
  for (auto _ : state) {
    Map<Record> map;
    for (const std::string& k : keys) map.FindOrAdd(k).a = 1;
    benchmark::DoNotOptimize(map);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MapInsert)->Arg(100)->Arg(5000)->Arg(300000)->Unit(benchmark::kMillisecond);

void MapLookup(benchmark::State& state) {
  std::vector<std::string> keys = Keys(state.range(0));
  // The map is filled once, untimed, so each timed Find hits a key that is present.
  Map<Record> map;
  for (const std::string& k : keys) map.FindOrAdd(k);
  for (auto _ : state)
    for (const std::string& k : keys) benchmark::DoNotOptimize(map.Find(k));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MapLookup)->Arg(100)->Arg(5000)->Arg(300000)->Unit(benchmark::kMillisecond);

void MapIterate(benchmark::State& state) {
  Map<Record> map;
  for (const std::string& k : Keys(state.range(0))) map.FindOrAdd(k);
  for (auto _ : state) {
    int64_t sum = 0;
    // Reset then Next until it gives null visits every record once; the sum exists only so the
    // walk is not optimised away.
    for (map.Reset(); Record* r = map.Next();) sum += r->a;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MapIterate)->Arg(100)->Arg(5000)->Arg(300000);

void ListAppendAndWalk(benchmark::State& state) {
  // Construction, every append, the walk and destruction of the list all fall inside the timing.
  for (auto _ : state) {
    List<Record> list;
    for (int64_t i = 0; i < state.range(0); ++i) list.Add().a = i;
    int64_t sum = 0;
    for (list.Reset(); Record* r = list.Next();) sum += r->a;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ListAppendAndWalk)->Arg(100)->Arg(5000);

// Append reaches the tail directly, whichever element is current (here always the first).
void ListAppendWithTheFirstCurrent(benchmark::State& state) {
  for (auto _ : state) {
    List<Record> list;
    for (int64_t i = 0; i < state.range(0); ++i) {
      // With the head made current before each of up to 300000 appends, an append that walked on
      // from the current element would turn the run quadratic.
      list.First();
      list.Append().a = i;
    }
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ListAppendWithTheFirstCurrent)->Arg(5000)->Arg(300000)->Unit(benchmark::kMillisecond);

// A definition file of that many records read into its map: one movement line per key.
void MovementFileLoad(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "kestrov-bench-movements";
  std::filesystem::create_directories(folder / "data");
  {
    // Binary mode keeps the \r\n endings as written on every platform; each line carries its own
    // key move_i.
    std::ofstream file(folder / "data" / "move_types.dat", std::ios::binary);
    for (int64_t i = 0; i < state.range(0); ++i)
      file << "move_type=move_" << i << ",move_fix,0,3,0,0.05,0.2\r\n";
  }
  const std::filesystem::path old = std::filesystem::current_path();
  // The loader is run with the copy as working folder, so data/move_types.dat is found there; the
  // old folder is restored and the copy removed after timing.
  std::filesystem::current_path(folder);
  for (auto _ : state) {
    // Each iteration clears the game state before loading, and both the reset and the load are
    // timed.
    ResetGameState();
    LoadMovementDefs();
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(MovementFileLoad)->Arg(5000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
