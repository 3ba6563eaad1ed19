// Making the static bodies of a scene: many objects share a few meshes, so the time should grow
// with the number of bodies and not with bodies times triangles; and the physics step of a frame
// in each demo scene.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "defs/launch.h"
#include "demo_location.h"
#include "game/scene_loader.h"
#include "model/data_model.h"
#include "platform/engine.h"
#include "platform/engine/internal.h"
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

// The physics step of one frame (1/60 s) in each demo scene as it stands after its load and a
// second of play: what the solid shapes, the sweeps of fast bodies and the sub-steps cost.
void PhysicsStepPerFrame(benchmark::State& state) {
  static const char* const kScenes[] = {"town.scn", "dungeon.scn", "race.scn", "battle_big.scn"};
  static const std::filesystem::path folder = OpenDemoLocation("kestrov_bench_physics_step");
  const char* scene = kScenes[state.range(0)];
  SplitLaunchParameters(BuiltInLaunchParameters());
  world_values.scene_name = scene;
  LoadSceneFile();
  for (int i = 0; i < 60; ++i) kengine::PhysicsStep(1.0f / 60.0f);
  for (auto _ : state) kengine::PhysicsStep(1.0f / 60.0f);
  state.SetLabel(scene);
}
BENCHMARK(PhysicsStepPerFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
