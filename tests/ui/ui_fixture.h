// The fixture of the interface tests: the demo location's definitions, engine configuration and
// interface assets on the headless platform, a hero of the scene type's actor type, and readers
// of what a frame drew: sprite draws and glyph text.
#pragma once

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "game/startup.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/glyph_text.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "model/startup.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/media/sprites.h"
#include "platform/screen.h"
#include "scene/scene_file.h"
#include "services/interface_assets.h"
#include "support/game_test.h"

class UiTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    namespace fs = std::filesystem;
    const std::string game = std::string(KESTROV_SOURCE_DIR) + "/game";
    fs::copy(game + "/data", dir_ / "data", fs::copy_options::recursive);
    fs::create_directory_symlink(game + "/resources", dir_ / "resources");
    StartHeadless();
  }
  void TearDown() override {
    frame_step_recorder = nullptr;
    GameTest::TearDown();
  }

  // The demo location up to its interface assets for the scene, on a window of width x height,
  // with the hero of the scene type (life and energy at the type's maxima). The log starts empty.
  void LoadDemo(const std::string& scene, int64_t width = 1024, int64_t height = 768) {
    Restart();
    media_release();
    kengine::engine_model_reset();
    StartMedia();
    settings.screen_width = width;
    settings.screen_height = height;
    startup.screen_aspect = static_cast<float>(width) / static_cast<float>(height);
    world_values.scene_name = scene;
    ASSERT_TRUE(PreReadSceneFile()) << scene;
    LoadEngineConfig();
    ReadResourcesFile();
    LoadDefinitionFiles();
    LoadInterfaceAssets();
    const std::string type_name = HeroActorType(world_values.scene_type);
    actors.hero_actor_name = kHeroActorName;
    if (type_name.empty()) return;
    Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
    hero.actor_type = type_name;
    const ActorType& type = actor_types.ActorTypes.Read(type_name);
    hero.life = static_cast<float>(type.life_max);
    hero.energy = static_cast<float>(type.energy_max);
  }

  static Actor& Hero() { return actors.Actors.FindOrAdd(kHeroActorName); }

  // One pass of the frame loop; its draws are then the inspection's last frame.
  static const std::vector<SpriteDraw>& Frame() {
    RunFramePass();
    return screen_state().last_frame;
  }

  // Every draw of the sprite in the last frame, in order.
  static std::vector<SpriteDraw> DrawsOf(int64_t sprite) {
    std::vector<SpriteDraw> draws;
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.sprite == sprite) draws.push_back(d);
    return draws;
  }
  static bool Drawn(int64_t sprite) { return !DrawsOf(sprite).empty(); }

  // The glyph text of the last frame drawn at y between two x, in any of the four glyph fonts,
  // its characters in order of x.
  static std::string TextAt(int y, int from_x = std::numeric_limits<int>::min(),
                            int to_x = std::numeric_limits<int>::max()) {
    std::map<int64_t, char> glyphs;
    GlyphTextState& t = glyph_text;
    for (Map<GlyphSprite>* font :
         {&t.GlyphFont1Sprites, &t.GlyphFont2Sprites, &t.GlyphFont3Sprites, &t.GlyphFont4Sprites})
      for (font->Reset(); const GlyphSprite* g = font->Next();)
        glyphs[g->sprite] = font->CurrentKey()[0];
    std::vector<std::pair<int, char>> found;
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.y == y && d.x >= from_x && d.x <= to_x && glyphs.count(d.sprite))
        found.emplace_back(d.x, glyphs[d.sprite]);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [x, c] : found) text += c;
    return text;
  }

  // The digits of the last frame drawn at y, in order of x, with their x.
  static std::vector<std::pair<int, char>> DigitsAt(int y) {
    std::map<int64_t, char> digits;
    Map<int64_t>& all = glyph_text.DigitSprites;
    for (all.Reset(); const int64_t* sprite = all.Next();) digits[*sprite] = all.CurrentKey()[0];
    std::vector<std::pair<int, char>> found;
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.y == y && digits.count(d.sprite)) found.emplace_back(d.x, digits[d.sprite]);
    std::sort(found.begin(), found.end());
    return found;
  }
};
