// The interface assets of the demo location load for every scene type with no warning, under the
// interface scale, and the running sprite numbers keep clear of the fixed town-window sprites.
#include "services/interface_assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "defs/definitions.h"
#include "game/startup.h"
#include "model/battle_panel.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "model/defs/trade_items.h"
#include "model/engine_config.h"
#include "model/glyph_text.h"
#include "model/resource_cache.h"
#include "model/settings.h"
#include "model/text_labels.h"
#include "platform/decode_ahead.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "platform/media/media_inspect.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "scene/scene_file.h"
#include "services/resource_cache.h"
#include "services/screen_messages.h"
#include "services/text_labels.h"
#include "support/game_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kGame = std::string(KESTROV_SOURCE_DIR) + "/game";

class InterfaceAssetsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    fs::copy(kGame + "/data", dir_ / "data", fs::copy_options::recursive);
    fs::create_directory_symlink(kGame + "/resources", dir_ / "resources");
    StartHeadless();
  }

  // A fresh start up to the interface assets in the demo location with the scene's type.
  void StartUpTo(const std::string& scene, int64_t width = 1024, int64_t height = 768) {
    Restart();
    media_release();
    kengine::engine_model_reset();
    StartMedia();
    settings.screen_width = width;
    settings.screen_height = height;
    world_values.scene_name = scene;
    ASSERT_TRUE(PreReadSceneFile()) << scene;
    ReadResourcesFile();
    LoadDefinitionFiles();
  }

  static bool ImageLoaded(int64_t image) { return image_width(image) > 0; }
};

TEST_F(InterfaceAssetsTest, TheDemoLocationHasEveryAssetOfEachSceneType) {
  const int64_t menu[] = {0, 10, 11, 12, 13, 20, 21, 22, 23, 25, 26};
  const char* const preloaded[] = {"laser_shot_1", "gravi_catcher_catch", "hit_wood_2",
                                   "bump_metal"};
  std::vector<std::string> scenes;
  for (const fs::directory_entry& e : fs::directory_iterator(kGame + "/data/scene"))
    scenes.push_back(e.path().filename().string());
  std::sort(scenes.begin(), scenes.end());
  std::set<int64_t> types;
  for (const std::string& scene : scenes) {
    StartUpTo(scene);
    const int64_t type = world_values.scene_type;
    types.insert(type);
    LoadInterfaceAssets();
    const InterfaceAssetsState& a = interface_assets;
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{}) << scene;

    for (int64_t sprite : menu) EXPECT_GT(sprite_width(sprite), 0) << scene << " " << sprite;
    for (int64_t n : {2001, 2002, 2003}) EXPECT_EQ(IsTexture(n), 1) << n;
    for (int64_t n : {2001, 2002}) EXPECT_EQ(IsMaterial(n), 1) << n;
    EXPECT_EQ(a.shot_material_template, 2001);
    EXPECT_EQ(a.flash_material_template, 2002);
    EXPECT_TRUE(ImageLoaded(number_pools.message_base_image));
    EXPECT_EQ(sprite_width(text_labels.text_label_sprite), 1024);
    EXPECT_GT(a.crosshair_half_width, 0);
    EXPECT_GT(a.act_icon_half_width, 0);
    EXPECT_GT(a.targ_arrow_width, 0);
    for (Map<GlyphSprite>* font : {&glyph_text.GlyphFont1Sprites, &glyph_text.GlyphFont4Sprites}) {
      EXPECT_EQ(font->Size(), 49);
      EXPECT_NE(font->Find(" "), nullptr);
      EXPECT_EQ(font->Find("A"), nullptr);
      EXPECT_GT(font->Read("w").width, font->Read(".").width);
    }
    for (char d = '0'; d <= '9'; ++d)
      EXPECT_GT(sprite_width(glyph_text.DigitSprites.Read(std::string(1, d))), 0) << d;
    for (const char* sound : preloaded)
      EXPECT_EQ(sound_exists(resource_cache.LoadedSounds.Read(sound).sound), 1) << sound;

    // The pictures of the scene type, and none of another (-1, never sprite 0, the menu logo).
    EXPECT_EQ(a.town_crosshair_half_width > 0, type == 3) << scene;
    EXPECT_EQ(a.sprite_dialog_win >= 0, type == 3) << scene;
    EXPECT_EQ(a.race_digit_width > 0, type == 4) << scene;
    EXPECT_EQ(a.sprite_race_count_digit_3 >= 0, type == 4) << scene;
    EXPECT_EQ(a.komander_pan_width > 0, type == 1 || type == 2) << scene;
    EXPECT_EQ(a.sprite_btl_ms_curs_turn >= 0, type == 1 || type == 2) << scene;
    if (type == 3) {
      EXPECT_TRUE(ImageLoaded(a.trade_slot_image));
      EXPECT_EQ(a.TradeItemIcons.Size() >= 20, true);
      for (const char* key : {"wood", "credits", "grenader", "glue_1"})
        EXPECT_TRUE(ImageLoaded(a.TradeItemIcons.Read(key))) << key;
    }
    if (type == 1 || type == 2) {
      EXPECT_TRUE(ImageLoaded(a.droid_title_image));
      EXPECT_TRUE(ImageLoaded(a.droid_title_health_image));
      EXPECT_EQ(sprite_width(a.sprite_btl_intro_panel), 1024);
      Map<CommanderSkill>& skills = commander_skills.CommanderSkills;
      EXPECT_GT(skills.Size(), 0);
      for (skills.Reset(); const CommanderSkill* skill = skills.Next();)
        EXPECT_TRUE(ImageLoaded(a.CommanderSkillImages.Read(skills.CurrentKey())))
            << skill->image_file;
    }
  }
  EXPECT_EQ(types, (std::set<int64_t>{1, 2, 3, 4, 5}));
}

// Every picture and sound the assets load, by number, with what the log says of them.
struct Loaded {
  std::map<int64_t, std::vector<uint8_t>> sprites, images;
  std::map<int64_t, std::vector<int16_t>> sounds;
  std::vector<std::string> log;
  bool operator==(const Loaded&) const = default;
};

// Reading and decoding ahead on worker threads changes nothing the assets load or log, for any
// scene type.
TEST_F(InterfaceAssetsTest, WorkAheadLoadsAndLogsTheSame) {
  for (const char* scene : {"town.scn", "race.scn", "battle_small.scn"}) {
    Loaded runs[2];
    for (bool ahead : {false, true}) {
      StartUpTo(scene);
      if (ahead) InterfaceAssetsAhead();
      LoadInterfaceAssets();
      decode_ahead_finish();
      Loaded& out = runs[ahead];
      for (const auto& entry : screen_state().sprites)
        out.sprites[entry.first] = sprite_find(entry.first)->pixels.rgba;
      for (const auto& entry : image_state().images)
        out.images[entry.first] = image_find(entry.first)->pixels.rgba;
      for (const auto& entry : sound_state().sounds)
        out.sounds[entry.first] = entry.second.pcm->samples;
      out.log = LogLines();
    }
    EXPECT_GT(runs[0].sprites.size(), 60u) << scene;
    EXPECT_TRUE(runs[0] == runs[1]) << scene;
  }
}

TEST_F(InterfaceAssetsTest, MenuAndBattlePanelPicturesFollowTheInterfaceScale) {
  struct Case {
    int64_t width, height;
    float scale;
  } cases[] = {{1024, 768, 1.0f}, {1600, 1200, 1.0f}, {800, 600, 0.78125f}, {1280, 720, 0.9375f}};
  const int64_t kRaw = 9000;  // an unscaled copy of the picture, to measure
  for (const Case& c : cases) {
    StartUpTo("battle_small.scn", c.width, c.height);
    LoadInterfaceAssets();
    EXPECT_EQ(interface_assets.ui_scale, c.scale) << c.width << "x" << c.height;
    auto expect_scaled = [&](int64_t sprite, const std::string& file) {
      ASSERT_EQ(sprite_load_ex(kRaw, "resources\\sprites\\" + file, kSpriteKeepAlpha), 1) << file;
      EXPECT_EQ(sprite_width(sprite), RoundHalfEven(sprite_width(kRaw) * c.scale)) << file;
      EXPECT_EQ(sprite_height(sprite), RoundHalfEven(sprite_height(kRaw) * c.scale)) << file;
    };
    expect_scaled(kMenuLogoSprite, "Intro_logo_3.png");
    expect_scaled(kMenuBackSprite, "Intro_logo_butt_back.png");
    expect_scaled(interface_assets.sprite_btl_center_info_pan, "cdrd_spr\\btl_center_info_pan.png");
    // The logo stands a little above the centre: its height over 1.65, not over 2.
    EXPECT_FLOAT_EQ(interface_assets.menu_logo_y,
                    c.height / 2.0f - sprite_height(kMenuLogoSprite) / 1.65f);
    EXPECT_EQ(interface_assets.btl_center_panel_shown_y,
              RoundHalfEven(c.height - sprite_height(interface_assets.sprite_btl_center_info_pan) -
                            c.height / 100.0f * 2.3f));
  }
}

// The demo's battle status pictures hold what is drawn on them: the tooltip box its six figure
// lines (the last at y + 66) down to where the skill lines hang on (y + 120), and a type mark
// of the unit columns the room at (5, 5) of its 28-pixel row above the shield bar (y + 23) and
// left of the life bar (x + 72).
TEST_F(InterfaceAssetsTest, BattleStatusPicturesHoldTheirContents) {
  StartUpTo("battle_small.scn");
  LoadInterfaceAssets();
  const InterfaceAssetsState& a = interface_assets;
  for (int64_t tip : {a.sprite_btl_cdrd_tip_1, a.sprite_btl_cdrd_tip_2}) {
    EXPECT_GE(sprite_height(tip), 120) << tip;
    EXPECT_GE(sprite_width(tip), 110) << tip;
  }
  EXPECT_EQ(sprite_height(a.sprite_btl_ui_info_pan_pan1), battle_panel.unit_entry_row_height);
  Map<CombatDroidType>& types = combat_droid_types.CombatDroidTypes;
  int64_t marks = 0;
  for (types.Reset(); CombatDroidType* type = types.Next();) {
    if (type->ico_type.empty()) continue;
    const int64_t mark = FetchSprite("cdrd_spr\\" + type->ico_type, kSpriteKeepAlpha);
    EXPECT_GT(sprite_width(mark), 0) << type->ico_type;
    EXPECT_LE(5 + sprite_height(mark), 23) << type->ico_type;
    EXPECT_LE(5 + sprite_width(mark), 72) << type->ico_type;
    ++marks;
  }
  EXPECT_GT(marks, 0);
}

TEST_F(InterfaceAssetsTest, RunningSpriteNumbersKeepClearOfTheTownWindowSprites) {
  StartUpTo("town.scn");
  number_pools.sprite_number = 390;  // as if more pictures had been loaded before
  LoadInterfaceAssets();
  struct Work {
    int64_t sprite;
    int width, height;
  } work[] = {{400, 300, 260}, {401, 120, 130}, {402, 124, 230}, {403, 300, 250}, {450, 258, 42}};
  for (const Work& w : work) {
    EXPECT_EQ(sprite_width(w.sprite), w.width) << w.sprite;
    EXPECT_EQ(sprite_height(w.sprite), w.height) << w.sprite;
  }
  Map<int64_t>& cached = resource_cache.CachedSprites;
  for (cached.Reset(); int64_t* n = cached.Next();)
    EXPECT_TRUE(*n < 400 || *n > 450) << cached.CurrentKey() << " " << *n;
  EXPECT_GT(interface_assets.sprite_cross_hair_town_1, 450);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// The label overlay the assets make is left untouched (its pixels not even made) until a label
// comes; once the label is gone the next rebuild leaves it black all over again.
TEST_F(InterfaceAssetsTest, TheLabelOverlayIsNotTouchedWhileNoLabelIsShown) {
  StartUpTo("town.scn");
  LoadInterfaceAssets();
  const int64_t overlay = text_labels.text_label_sprite;
  auto blank = [overlay] { return screen_state().sprites.at(overlay).blank; };
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    ShowScreenMessages();
    EXPECT_TRUE(blank()) << "rebuild " << rebuild;
  }
  AddTextLabel(100, 100, "a label", -1, -1, -1);
  ShowScreenMessages();
  ASSERT_FALSE(blank());
  const std::vector<uint8_t>& rgba = sprite_find(overlay)->pixels.rgba;
  auto black = [&rgba] {
    for (size_t i = 0; i < rgba.size(); i += 4)
      if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0 || rgba[i + 3] != 255) return false;
    return true;
  };
  EXPECT_FALSE(black());
  for (int frame = 0; frame <= engine_config.render_text_max_del_cnt; ++frame) ShowScreenMessages();
  EXPECT_TRUE(black());
}

}  // namespace
