// Combat in the demo dungeon on the headless backend: the cost of a frame's shot update with
// hundreds of shots in flight (bullets with casings, lasers with trails and ribbons, rockets that
// explode), of hundreds of explosions with their pending hits, of whole frame passes under that
// fire, and of the first two seconds of fire in a freshly started dungeon, with the casings,
// sparks and debris it leaves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "actors/explosions.h"
#include "actors/shots.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "defs/engine_config.h"
#include "demo_location.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/explosions.h"
#include "model/object_entities.h"
#include "model/particles.h"
#include "model/shots.h"
#include "platform/engine.h"
#include "platform/engine/box_contacts.h"
#include "platform/engine/model.h"
#include "platform/system.h"
#include "world/particles.h"

namespace {

// The heap as the program's main sets it up first, so that the frames meet fresh memory as its do.
[[maybe_unused]] const bool kHeapAsTheProgramsHeap = (memory_prefer_large_pages(), true);

// The dungeon started as a new game, in a copy of the demo location.
class Dungeon {
 public:
  Dungeon() {
    OpenDemoLocation("kestrov-bench-combat");
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);
    world_values.scene_name = "dungeon.scn";
    StartFirstGame();
    // The shooter whose casing model the shots copy stays alive in the crossfire.
    actors.Actors.Find("west_scout")->life = 1e9f;
  }
};

// Shots of the guards' ammunition from random points of the dungeon in random directions.
class Fire {
 public:
  void TopUp(int64_t count) {
    static const char* const kAmmo[] = {"Bullet standart", "Laser battery", "Rocket explo"};
    while (shots.Shots.Size() < count) {
      ShotLaunch s{};
      s.start = {Coordinate(), 10 + Unit() * 20, Coordinate()};
      s.aim = {Coordinate(), Unit() * 30, Coordinate()};
      s.shooter = "west_scout";
      s.shooter_kind = "actor";
      // Its casings leave from its gun's casing point, as its own shots' do.
      s.shell_point = actors.Actors.Find("west_scout")->weapons[0].shell_point;
      s.ammo = kAmmo[made_++ % 3];
      s.gun = "Machinegun";
      s.speed = 20;
      s.range = 600;
      s.damage = 5;
      NewShot(s);
    }
  }
  Vec3 Point() { return {Coordinate(), Unit() * 30, Coordinate()}; }

 private:
  float Unit() { return std::uniform_real_distribution<float>(0, 1)(random_); }
  float Coordinate() { return std::uniform_real_distribution<float>(-230, 230)(random_); }
  std::mt19937 random_{7};
  int64_t made_ = 0;
};

// One timed step per frame with the given number of shots kept in flight; the topping up and the
// frame's particle update are not timed.
template <class Step>
void UnderFire(benchmark::State& state, Step step) {
  static Dungeon dungeon;
  Fire fire;
  for (auto _ : state) {
    state.PauseTiming();
    fire.TopUp(state.range(0));
    state.ResumeTiming();
    step();
    state.PauseTiming();
    UpdateParticleEffects();
    state.ResumeTiming();
  }
  state.counters["shells"] = static_cast<double>(shots.Shells.Size());
}

// UpdateShots and the pending hits the rockets queue: the cost of a frame's shot update.
void ShotsInFlight(benchmark::State& state) {
  UnderFire(state, [] {
    UpdateShots();
    UpdateExplosions();
  });
}
BENCHMARK(ShotsInFlight)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Loose planks strewn over the floor, pushed by every blast that reaches them.
void StrewPlanks(Fire& fire, int count) {
  const int64_t mesh = TakeSceneMeshNumber();
  CreateCube(mesh, 4);
  for (int i = 0; i < count; ++i) {
    const Vec3 p = fire.Point();
    const int64_t e = TakeEntityNumber();
    CreateEntity2(e, MeshID(mesh), 0, p[0], 2, p[2]);
    CreateEntityBody2(e, 2, 1);
    object_entities.ImpulseReceivers.Append() = {"crate_plank", e};
  }
}

// The given number of explosions in a frame among 300 loose bodies, and the pending hits they
// queue.
void ExplosionsPerFrame(benchmark::State& state) {
  static Dungeon dungeon;
  Fire fire;
  static bool strewn = false;
  if (!strewn) StrewPlanks(fire, 300);
  strewn = true;
  int64_t queued = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < state.range(0); ++i) {
      const Vec3 p = fire.Point();
      ExplodeAtPoint(p[0], p[1], p[2], 60, 5);
    }
    queued += explosions.PendingExplosionDamages.Size();
    UpdateExplosions();
  }
  state.counters["hits_per_frame"] =
      static_cast<double>(queued) / static_cast<double>(state.iterations());
}
BENCHMARK(ExplosionsPerFrame)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Whole frame passes of the dungeon under fire.
void FramePassesUnderFire(benchmark::State& state) {
  UnderFire(state, [] { RunFramePass(); });
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FramePassesUnderFire)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

// The first two seconds of fire in a dungeon started afresh: every frame a pass with the given
// number of shots kept in flight, all from one shooter, so that its casings start at one point.
// Reports the worst frame by the wall clock and by the main thread's own time (the CPU column is
// the mean of the latter), and the casings and the contact pairs of the last frame.
void FirstSecondsUnderFire(benchmark::State& state) {
  Dungeon dungeon;
  Fire fire;
  double worst = 0, worst_own = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fire.TopUp(state.range(0));
    state.ResumeTiming();
    const double own_start = ThreadMs();
    const auto start = std::chrono::steady_clock::now();
    RunFramePass();
    worst = std::max(
        worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                   .count());
    worst_own = std::max(worst_own, ThreadMs() - own_start);
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_own_ms"] = worst_own;
  state.counters["shells"] = static_cast<double>(shots.Shells.Size());
  state.counters["contacts"] = static_cast<double>(kengine::engine_model().collisions.size());
  state.counters["corners"] = kengine::box_corner_counts().corners;
  state.counters["fallbacks"] = kengine::box_corner_counts().fallbacks;
}
BENCHMARK(FirstSecondsUnderFire)
    ->Arg(100)
    ->Arg(300)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
