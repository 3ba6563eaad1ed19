// The grid path search per request: the big battle's 16 x 16 grid, a 64 x 64 grid and a 256 x 256
// grid, each with one cell in five blocked at random, between random free cells; and the worst
// case, an enclosed target that closes every reachable cell before giving up.
#include "battle/NewFindPath/grid_path_search.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

struct Request {
  int32_t sx, sy, tx, ty;
};

struct Field {
  Array2D<uint8_t> grid;
  std::vector<Request> requests;
  PathSearchSettings settings;  // as the battle sets it: size and grid, everything else 0
};

Field MakeField(int32_t side, uint32_t seed) {
  Field f;
  std::mt19937 rng(seed);
  f.grid.Create(side, side);
  for (int32_t x = 0; x < side; ++x)
    for (int32_t y = 0; y < side; ++y) f.grid(x, y) = rng() % 5 == 0 ? 1 : 0;
  auto free_cell = [&](int32_t& x, int32_t& y) {
    do {
      x = static_cast<int32_t>(rng() % static_cast<uint32_t>(side));
      y = static_cast<int32_t>(rng() % static_cast<uint32_t>(side));
    } while (f.grid(x, y) != 0);
  };
  for (int i = 0; i < 64; ++i) {
    Request r;
    free_cell(r.sx, r.sy);
    free_cell(r.tx, r.ty);
    f.requests.push_back(r);
  }
  f.settings.width = side;
  f.settings.height = side;
  f.settings.grid = &f.grid;
  return f;
}

void RunRequests(benchmark::State& state, const Field& f) {
  size_t i = 0, found = 0;
  for (auto _ : state) {
    const Request& r = f.requests[i++ % f.requests.size()];
    PathBuffer walk = FindGridPath(r.sx, r.sy, r.tx, r.ty, f.settings, 0);
    found += walk.points.empty() ? 0 : 1;
    benchmark::DoNotOptimize(walk);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}

void PathSearchFourNeighbours(benchmark::State& state) {
  Field f = MakeField(static_cast<int32_t>(state.range(0)), 27);
  RunRequests(state, f);
}
BENCHMARK(PathSearchFourNeighbours)->Arg(16)->Arg(64)->Arg(256);

void PathSearchDiagonals(benchmark::State& state) {
  Field f = MakeField(static_cast<int32_t>(state.range(0)), 27);
  f.settings.allow_diagonal = 1;
  f.settings.corner_rule = 1;
  RunRequests(state, f);
}
BENCHMARK(PathSearchDiagonals)->Arg(16)->Arg(64)->Arg(256);

void PathSearchEnclosedTarget(benchmark::State& state) {
  int32_t side = static_cast<int32_t>(state.range(0));
  Field f = MakeField(side, 27);
  int32_t c = side / 2;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy) f.grid(c + dx, c + dy) = dx == 0 && dy == 0 ? 0 : 1;
  for (Request& r : f.requests) r.tx = c, r.ty = c;
  RunRequests(state, f);
}
BENCHMARK(PathSearchEnclosedTarget)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
