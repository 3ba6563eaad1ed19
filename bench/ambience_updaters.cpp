// The ambience of the demo town per frame on the headless backend: its day and weather, fog and
// billboard groups, water, lights, materials and particles, each updater alone and all of them as
// the frame runs them.
#include <benchmark/benchmark.h>

#include "defs/engine_config.h"
#include "demo_location.h"
#include "game/scene_loader.h"
#include "model/data_model.h"
#include "world/billboard_effects.h"
#include "world/effect_areas.h"
#include "world/environment.h"
#include "world/flicker_lights.h"
#include "world/fog_groups.h"
#include "world/material_effects.h"
#include "world/particles.h"
#include "world/physics_object_effects.h"
#include "world/temp_lights.h"
#include "world/water_planes.h"

namespace {

void Town() {
  static const bool opened = (OpenDemoLocation("kestrov-bench-ambience"), true);
  (void)opened;
  LoadEngineConfig();
  world_values.scene_name = "town.scn";
  LoadSceneFile();
}

// In the frame's order.
void AllAmbienceUpdaters() {
  UpdateParticleEffects();
  UpdateFogGroups();
  UpdateWaterPlanes();
  UpdateMaterialEffects();
  UpdateFlickerLights();
  UpdateTempLights();
  UpdatePhysicsObjectEffects();
  UpdateBillboardEffects();
  UpdateParticleSources();
  UpdateEffectAreas();
  UpdateEnvironment();
}

void TownAmbiencePerFrame(benchmark::State& state) {
  Town();
  for (auto _ : state) AllAmbienceUpdaters();
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(TownAmbiencePerFrame)->Unit(benchmark::kMicrosecond);

template <void (*Updater)()>
void TownUpdater(benchmark::State& state) {
  Town();
  for (auto _ : state) Updater();
}
BENCHMARK_TEMPLATE(TownUpdater, UpdateEnvironment)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateFogGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateWaterPlanes)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateMaterialEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateFlickerLights)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateBillboardEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateParticleSources)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(TownUpdater, UpdateEffectAreas)->Unit(benchmark::kMicrosecond);

}  // namespace
