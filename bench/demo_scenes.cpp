// The demo location on the headless backend: scene load time and frame passes per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "defs/definitions.h"
#include "game/frame_loop.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/game_state.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/platform.h"

namespace {

// A copy of the demo location to work in, with the definitions loaded once.
class DemoFolder {
 public:
  DemoFolder() {
    path_ = std::filesystem::temp_directory_path() / "kestrov-bench-demo";
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, path_ / folder,
                            std::filesystem::copy_options::recursive);
    std::filesystem::current_path(path_);
    RunOptions options;
    options.headless = true;
    platform_start(options);
    media_release();
    kengine::engine_model_reset();
    ResetGameState();
    ReadResourcesFile();
    Parse3DScripts();
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
    LoadDefinitionFiles();
  }

 private:
  std::filesystem::path path_;
};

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

}  // namespace
