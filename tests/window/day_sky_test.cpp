// The town's sky in a window at two times of day: the background the camera clears to is the
// day's sky colour, bright and blue by day and the evening's dark colour at night.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "game/game_start.h"
#include "game/pending_updaters.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/game_state.h"
#include "model/settings.h"
#include "support/temp_dir.h"
#include "window_test.h"
#include "world/environment.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

class DaySkyTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (!IsSkipped() && kAddressSanitizer)
      GTEST_SKIP() << "OGRE's image codec mismatches its deallocator under AddressSanitizer";
  }

  // The demo town without its sky dome and its weather, so that nothing stands before the
  // background in the top corner of the view.
  void LoadTown() {
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, dir_ / folder,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(dir_ / "data/scene/town.scn");
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("object=sky_dome", 0) != 0) kept << line << "\n";
    in.close();
    dir_.Write("data/scene/town.scn", kept.str());
    ResetGameState();
    settings.fullscreen_mode = 1;
    OpenWindow(kWidth, kHeight);
    CreateCamera(1, 0, 0, 100, 100);
    LoadEngineConfig();
    ReadResourcesFile();
    Parse3DScripts();
    LoadDefinitionFiles();
    world_values.scene_name = "town.scn";
    StartFirstGame();
    UpdateActors();
    environment.weather_state.name.clear();
    engine_config.env_time_speed = 1.0f;
  }

  // The day runs on to the angle; then one frame is drawn and the top corner of it read.
  static Rgb SkyAt(float angle) {
    while (environment.day_angle != angle) UpdateEnvironment();
    for (int i = 0; i < 2; ++i) {
      RenderWorld();
      screen_flip();
    }
    const PixelTarget shot = Screenshot(kWidth, kHeight);
    return PixelAt(shot, kWidth / 10, 4);
  }

  static void ExpectNear(const Rgb& got, const Rgb& want) {
    EXPECT_NEAR(got.r, want.r, 3) << got;
    EXPECT_NEAR(got.g, want.g, 3) << got;
    EXPECT_NEAR(got.b, want.b, 3) << got;
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};

TEST_F(DaySkyTest, TheSkyIsTheDaysColourAtNoonAndTheEveningsAtNight) {
  LoadTown();
  environment.day_angle = 60;
  // Daylight 88 at 92 degrees: 88 x (max - min) / 90 of env_back_color 150,190,235 / 20,25,45.
  const Rgb noon = SkyAt(92);
  ExpectNear(noon, {127, 161, 186});
  // After dusk the sky keeps its last evening colour, the minimum, all night.
  const Rgb night = SkyAt(300);
  ExpectNear(night, {20, 25, 45});
  EXPECT_GT(noon.r + noon.g + noon.b, night.r + night.g + night.b + 300);
}

}  // namespace
