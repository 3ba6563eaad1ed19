// Making the static bodies of a scene: many objects share a few meshes, so the time should grow
// with the number of bodies and not with bodies times triangles.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/engine/model.h"

namespace {

constexpr int64_t kMeshes = 8;

// kMeshes meshes of a few hundred triangles each; bodies take them in turn, at one of four scales.
void StaticBodies(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    kengine::engine_model_reset();
    EnableWorldPhysics(1);
    for (int64_t m = 1; m <= kMeshes; ++m) CreatePlane(m, 10, 10, 8 + m, 8 + m, 1, 1);
    state.ResumeTiming();
    for (int64_t e = 1; e <= count; ++e) {
      CreateEntity2(e, MeshID(1 + e % kMeshes), 0, static_cast<float>(e % 100) * 12, 0,
                    static_cast<float>(e / 100) * 12, 0);
      const float scale = 1.0f + static_cast<float>(e % 4) * 0.5f;
      ScaleEntity(e, scale, scale, scale);
      CreateEntityBody2(e, 1, 0);
    }
  }
  state.counters["bodies/s"] = benchmark::Counter(static_cast<double>(count * state.iterations()),
                                                  benchmark::Counter::kIsRate);
  kengine::engine_model_reset();
}
BENCHMARK(StaticBodies)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
