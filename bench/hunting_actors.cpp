// A frame with many actors hunting the hero: a dungeon of the demo location's types on a bare
// floor, 50 to 400 guards on a ring round the hero and facing it, their guns taken so that they
// hunt it down rather than shoot. Times the actors' step (UpdateActors) and the physics step that
// follows it, as the program runs them, and reports each per frame, the frame's time per hunter
// and how many still hunt: over 300 frames, in which they close in from 60 units to about 52 and
// every one of them hunts, and over 2,000, in which they reach the hero and crowd round him.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "actors/actors_per_frame.h"
#include "defs/engine_config.h"
#include "demo_location.h"
#include "game/game_start.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "platform/engine.h"
#include "platform/engine/internal.h"

namespace {

constexpr double kRing = 60.0;  // file units: 600 units from the hero, within the guards' sight

// Where hunter i of n stands on the ring round the hero, and the yaw that faces the hero from
// there.
double HunterAngle(int i, int n) { return 360.0 * i / n; }

// The scene: a floor, the hero in the middle, the guards on a ring round it.
std::string HuntScene(int hunters) {
  std::string scene =
      "scene_type=dungeon\nhero_position=0,1.8,0,0,0,0\n"
      "object=ground,0,0,0,0,0,0,0.2,0.2,0.2,1\n";
  for (int i = 0; i < hunters; ++i) {
    const double a = HunterAngle(i, hunters) * 3.14159265358979 / 180.0;
    const std::string name = "hunter_" + std::to_string(i);
    scene += "actor=" + name + ",guard_droid,vault_guards," + std::to_string(kRing * std::sin(a)) +
             ",0.8," + std::to_string(kRing * std::cos(a)) + "\nactor_script=" + name + ",patrol\n";
  }
  return scene;
}

// The demo location copied, its definitions read and the hunting dungeon started.
void StartHunt(int hunters) {
  const std::filesystem::path path = OpenDemoLocation("kestrov-bench-hunting-actors");
  LoadEngineConfig();
  CreateCamera(1, 0, 0, 100, 100);
  {
    std::filesystem::create_directories(path / "data/scene");
    std::FILE* file = std::fopen((path / "data/scene/hunt.scn").c_str(), "wb");
    const std::string text = HuntScene(hunters);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  world_values.scene_name = "hunt.scn";
  StartFirstGame();
  // Facing the hero; without a gun to reach with they hunt; their scans are spread over the
  // frames.
  for (int i = 0; i < hunters; ++i) {
    Actor& a = *actors.Actors.Find("hunter_" + std::to_string(i));
    RotateEntity(a.model_entity, 0, static_cast<float>(HunterAngle(i, hunters)), 0);
    a.weapons[0].gun = "none";
    a.scan_countdown = i % 11;
  }
}

// How crowded the hunters stand: the mean number of other hunters whose upright bodies (radius 7)
// overlap a hunter's. Each moved body meets that many in the broadphase, and sight rays cross them.
double OverlapsPerHunter(int hunters) {
  std::vector<std::pair<float, float>> at;
  for (int i = 0; i < hunters; ++i) {
    const Actor& a = *actors.Actors.Find("hunter_" + std::to_string(i));
    at.emplace_back(EntityX(a.model_entity), EntityZ(a.model_entity));
  }
  int64_t overlaps = 0;
  for (size_t i = 0; i < at.size(); ++i)
    for (size_t j = i + 1; j < at.size(); ++j) {
      const float dx = at[i].first - at[j].first, dz = at[i].second - at[j].second;
      if (dx * dx + dz * dz < 14.0f * 14.0f) overlaps += 2;
    }
  return static_cast<double>(overlaps) / hunters;
}

int64_t Hunting() {
  int64_t n = 0;
  for (actors.Actors.Reset(); const Actor* a = actors.Actors.Next();) n += a->ai_state == "hunt";
  return n;
}

void UpdateActorsHunting(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  StartHunt(static_cast<int>(state.range(0)));
  // The first scans: the guards find the hero.
  for (int frame = 0; frame < 12; ++frame) {
    UpdateActors();
    kengine::PhysicsStep(1.0f / 60.0f);
  }
  // Each frame the physics world steps after the actors, as in the game: the walkers' moves
  // start from where the step left them.
  Clock::duration in_actors{}, in_step{};
  const int64_t frame_count = state.range(1);
  for (auto _ : state)
    for (int64_t frame = 0; frame < frame_count; ++frame) {
      const Clock::time_point start = Clock::now();
      UpdateActors();
      const Clock::time_point moved = Clock::now();
      kengine::PhysicsStep(1.0f / 60.0f);
      in_actors += moved - start;
      in_step += Clock::now() - moved;
    }
  const double frames = static_cast<double>(state.iterations() * frame_count);
  auto ms = [frames](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / frames;
  };
  state.counters["actors_ms"] = ms(in_actors);
  state.counters["step_ms"] = ms(in_step);
  state.counters["frame_ms"] = ms(in_actors + in_step);
  state.counters["hunters"] = static_cast<double>(actors.Actors.Size() - 1);
  state.counters["hunting"] = static_cast<double>(Hunting());
  state.counters["overlaps"] = OverlapsPerHunter(static_cast<int>(state.range(0)));
  state.counters["per_hunter"] =
      benchmark::Counter(frames * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateActorsHunting)
    ->ArgsProduct({{50, 100, 200, 400}, {300, 2000}})
    ->ArgNames({"hunters", "frames"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
