// The HUD in a real window over a rendered scene, and F12: the BMP screenshot holds the frame the
// window shows, pixel for pixel, and a scripted run of the demo location on the display writes one
// with the HUD over the town.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "game/startup.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/game_state.h"
#include "model/screen_messages.h"
#include "model/settings.h"
#include "model/startup.h"
#include "scene/scene_file.h"
#include "services/interface_assets.h"
#include "support/run_program.h"
#include "ui/hud.h"
#include "ui/hud_keys.h"
#include "window_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kGame = std::string(KESTROV_SOURCE_DIR) + "/game";
constexpr int kWidth = 640, kHeight = 480;

bool Same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The number of distinct colours in a block of the picture: a blank or flat picture has one.
size_t Colours(const PixelTarget& p, int x0, int y0, int w, int h) {
  std::vector<int> seen;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const Rgb c = PixelAt(p, x, y);
      const int key = c.r << 16 | c.g << 8 | c.b;
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  return seen.size();
}

class HudWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    ResetGameState();
    fs::copy(kGame + "/data", dir_ / "data", fs::copy_options::recursive);
    fs::create_directory_symlink(kGame + "/resources", dir_ / "resources");
  }
  void TearDown() override {
    WindowTest::TearDown();
    ResetGameState();
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};

// A lit grey floor and a red cube before the hero camera, under a blue sky, with the dungeon's
// HUD over them.
void RenderDungeonFrame() {
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 30, 60, kSpaceWorld);
  CameraLookAt(1, 0, 0, 0);
  CameraBackColor(1, 0xC08040);
  AmbientColor(0x202020);
  CreateLight3(1, 0xFFFFFF, 0, 100, 0, 2);
  LightDirection(1, -0.3f, -1, -0.5f);
  CreatePlane(1, 200, 200, 1, 1, 1, 1);
  CreateMaterial(1, 0);
  SetMaterialColor(1, 0, 0x808080);
  CreateEntity2(1, MeshID(1), MaterialID(1), 0, -4, 0);
  CreateCube(2, 12);
  CreateMaterial(2, 0);
  SetMaterialColor(2, 0, 0x0000FF);
  SetMaterialColor(2, 2, 0x0000FF);
  CreateEntity2(2, MeshID(2), MaterialID(2), 0, 0, 0);
  RenderWorld();
  DrawHud();
  screen_flip();
}

TEST_F(HudWindowTest, F12WritesTheFrameTheWindowShowsAsABmp) {
  OpenWindow(kWidth, kHeight);
  settings.screen_width = kWidth;
  settings.screen_height = kHeight;
  startup.screen_aspect = static_cast<float>(kWidth) / kHeight;
  startup.window_title = kTitle;
  world_values.scene_name = "dungeon.scn";
  ASSERT_TRUE(PreReadSceneFile());
  LoadEngineConfig();
  ReadResourcesFile();
  LoadDefinitionFiles();
  LoadInterfaceAssets();
  actors.hero_actor_name = kHeroActorName;
  Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
  hero.actor_type = "hero_droid";
  hero.life = 150;
  RenderDungeonFrame();

  settings.screen_shot_index = 3000;
  ASSERT_TRUE(TakeScreenshot());
  EXPECT_EQ(settings.screen_shot_index, 1) << "after 3000 the numbering starts again";
  EXPECT_EQ(screen_messages.ScreenMessages.First()->second_text, "kestrov_scrsh_3000.bmp");
  const PixelTarget shot = ReadBmp(dir_.Read("kestrov_scrsh_3000.bmp"));
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);

  // The screenshot starts at the window's pixel (1, 1); the row and column past the window's
  // edge are black.
  const PixelTarget window = Screenshot(kWidth, kHeight);
  int differ = 0;
  for (int y = 0; y + 1 < kHeight; ++y)
    for (int x = 0; x + 1 < kWidth; ++x)
      differ += !Same(PixelAt(shot, x, y), PixelAt(window, x + 1, y + 1));
  EXPECT_EQ(differ, 0);

  // The HUD over the scene: the life bar is green at its right end (the hero is at full life),
  // and the scene around the cube has more than one colour.
  const int life_x = static_cast<int>(kWidth * 0.034f) + 58 + 150,
            life_y = static_cast<int>(kHeight * 0.045f) + 23 + 7;
  const Rgb bar = PixelAt(window, life_x, life_y);
  EXPECT_GT(bar.g, 150) << bar;
  EXPECT_GT(Colours(window, kWidth / 2 - 60, kHeight / 2 - 40, 120, 80), 2u);
}

TEST_F(HudWindowTest, AScriptedRunOfTheTownWritesAScreenshotWithTheHud) {
  TempDir run_dir;
  CopyGameFolder(kGame, run_dir);
  run_dir.Write("data/config.cfg",
                "fullscreen=0\r\nscreen_width_height=640,480\r\nbrightness=1.000,1.000,1.000\r\n"
                "use_effect_bloom=0\r\nsound_volume=40\r\nmusic_volume=60\r\n"
                "screen_shot_index=5\r\nhide_actor_title=1\r\nshow_damage_turret=0\r\n");
  // After the fade-in of the start (51 frames).
  run_dir.Write("input.txt", "80 key_down F12\n81 key_up F12\n");
  ProgramRun run = RunKestrov(run_dir, {"--frames", "90", "--input", "input.txt"},
                              "ALSOFT_CONF='" + SoundConfigPath() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.err << run_dir.Read("kestrov.log");
  const std::string log = run_dir.Read("kestrov.log");
  EXPECT_EQ(log.find("Can't save screen shot"), std::string::npos) << log;
  const PixelTarget shot = ReadBmp(run_dir.Read("kestrov_scrsh_5.bmp"));
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // The compass (90 %, 4 %) shows its red needle over the scene; the picture is not flat.
  bool needle = false;
  for (int y = 19; y < 19 + 80; ++y)
    for (int x = 575; x < 575 + 80; ++x) {
      const Rgb c = PixelAt(shot, x, y);
      needle |= c.r > 180 && c.g < 90 && c.b < 90;
    }
  EXPECT_TRUE(needle);
  EXPECT_GT(Colours(shot, 0, 0, kWidth, kHeight), 50u);
  // The next number is saved for the next run.
  EXPECT_NE(run_dir.Read("data/config.cfg").find("screen_shot_index=6\r\n"), std::string::npos);
}

}  // namespace
