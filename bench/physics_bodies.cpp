// Making the static bodies of a scene: many objects share a few meshes, so the time should grow
// with the number of bodies and not with bodies times triangles; the physics step of a frame in
// each demo scene; and a frame's moves of the walkers with its step.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "actors/actors_per_frame.h"
#include "defs/launch.h"
#include "demo_location.h"
#include "game/game_start.h"
#include "game/scene_loader.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/player_control.h"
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

// The moves and the physics step of one frame in the scenes where people walk: the hero walking to
// and fro across the scene, the guards and the townspeople on their rounds. What the walkers'
// moves (UpdateActors) and the step cost together.
void WalkingFrame(benchmark::State& state) {
  static const char* const kScenes[] = {"town.scn", "dungeon.scn"};
  static const std::filesystem::path folder = OpenDemoLocation("kestrov_bench_walking_frame");
  const char* scene = kScenes[state.range(0)];
  world_values.scene_name = scene;
  StartFirstGame();
  actors.Actors.Find(actors.hero_actor_name)->faction = "vault_guards";
  HeroMotionState& m = hero_motion;
  int64_t frame = 0;
  for (auto _ : state) {
    // Two seconds ahead, two seconds back.
    m.hero_move_code = 1;
    m.hero_speed = 2;
    m.hero_move_x = 0;
    m.hero_move_z = (frame++ / 120) % 2 == 0 ? -2.0f : 2.0f;
    UpdateActors();
    kengine::PhysicsStep(1.0f / 60.0f);
  }
  state.SetLabel(scene);
}
BENCHMARK(WalkingFrame)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond)->Iterations(2400);
