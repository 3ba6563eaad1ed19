// The fixture of the town windows on the display: a fresh game state with the demo town's data
// read, a 1024 x 768 window, the town's two fonts, and the demo's sprites at hand by file name.
#pragma once

#include <filesystem>
#include <string>

#include "defs/town_data.h"
#include "model/data_model.h"
#include "model/game_state.h"
#include "support/temp_dir.h"
#include "window_test.h"

class TownWindowRenderTest : public WindowTest {
 protected:
  static constexpr int kWidth = 1024, kHeight = 768;

  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    ResetGameState();
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::copy(kGame + "data/town", dir_ / "data/town");
    LoadTownData();
    OpenWindow(kWidth, kHeight);
    image_decoders_register();
    font_load(town_values.text_font, "Arial", 11, kFontBold | kFontItalic);
    font_load(town_values.trade_font, "Arial", 11, kFontBold);
  }

  // A demo picture of the sprite folder (a path below it, "/" between folders) as the sprite.
  static void LoadSprite(int64_t sprite, const std::string& file) {
    ASSERT_EQ(sprite_load_ex(sprite, kSprites + file, kSpriteKeepAlpha), 1) << file;
  }

  inline static const std::string kGame = std::string(KESTROV_SOURCE_DIR) + "/game/";
  inline static const std::string kSprites = kGame + "resources/sprites/";
  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};
