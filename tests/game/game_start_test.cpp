// The game start: the scene load and the first save's countdown, the hero for the scene type with
// its equipment, the screen effects, the editor's type list, the battle camera and the goods.
#include "game/game_start.h"

#include <filesystem>

#include "core/background_writes.h"
#include "core/number_pools.h"
#include "loop_fixture.h"
#include "model/actors.h"
#include "model/battle_units.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/defs/trade_items.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/inventory.h"
#include "model/loading_screen.h"
#include "model/player_control.h"
#include "model/screen_effects.h"
#include "model/turn_order.h"
#include "platform/engine.h"
#include "platform/headless/inspect.h"
#include "platform/image.h"
#include "platform/media/images.h"
#include "platform/system.h"
#include "ui/loading_screen.h"

namespace {

class GameStartTest : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    std::filesystem::create_directories(dir_ / "data");
    CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
  }
  // The first start without the scene load, which other tests leave to the scene loader.
  static void StartWithoutSceneLoad() {
    game_start.game_start_mode = 2;
    StartFirstGame();
  }
  static const Actor* Hero() { return actors.Actors.Find(kHeroActorName); }
};

TEST_F(GameStartTest, AGameStartLoadsTheSceneAndArmsTheFirstAutoSave) {
  dir_.Write("data/scene/s.scn", "scene_type=stat_town\r\n");
  world_values.scene_name = "s.scn";
  window_open_main(800, 600, "test");
  StartGame();
  EXPECT_TRUE(Logged("Start load scene s.scn"));
  EXPECT_EQ(game_start.game_start_mode, 2);
  EXPECT_EQ(frame_loop.auto_save_pending, 1);
  EXPECT_EQ(frame_loop.auto_save_countdown, 250);
  EXPECT_EQ(hero_start.hero_place_frames, 3);
  EXPECT_EQ(screen_effects.screen_fade_alpha, 255);
  EXPECT_TRUE(headless_records().main_window.shown);

  // The save comes in the 251st pass after the start, once.
  for (int pass = 1; pass <= 250; ++pass) RunFramePass();
  EXPECT_FALSE(Logged("New auto save done."));
  RunFramePass();
  // Written off the frame: the outcome is logged once the files are on the disk.
  FinishBackgroundWrites();
  EXPECT_TRUE(Logged("New auto save done."));
  EXPECT_EQ(frame_loop.auto_save_pending, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data/auto_save.dat"));
}

// The loading window's backdrop and picture hold no pixels once the game has started, and the next
// load paints them again.
TEST_F(GameStartTest, TheLoadingPicturesGiveBackTheirPixelsOnceTheGameHasStarted) {
  dir_.Write("data/scene/s.scn", "scene_type=stat_town\r\n");
  world_values.scene_name = "s.scn";
  window_open_main(800, 600, "test");
  PrepareLoadingImages(800, 600);
  const int64_t backdrop = loading_screen.loading_backdrop_image;
  const int64_t picture = loading_screen.loading_background_image;
  const auto& images = image_state().images;
  StartGame();
  EXPECT_FALSE(headless_records().windows.count(kLoadingWindow)) << "closed";
  ASSERT_TRUE(images.count(backdrop));
  EXPECT_TRUE(images.at(backdrop).pixels.rgba.empty());
  if (images.count(picture)) {
    EXPECT_TRUE(images.at(picture).pixels.rgba.empty());
  }
  EXPECT_EQ(image_width(backdrop), 800);

  // A scene change loads through the loading window again: the backdrop is painted afresh.
  ShowLoadingScreen();
  const PixelTarget& painted = image_find(backdrop)->pixels;
  ASSERT_EQ(painted.rgba.size(), size_t{800} * 600 * 4);
  EXPECT_EQ(painted.rgba[0], 1) << "the dark backdrop";
}

TEST_F(GameStartTest, TheDifficultyChoosesTheLifeRate) {
  struct Case {
    const char* level;
    float life_rate;
  } cases[] = {{"easy", 0.5f}, {"normal", 1.5f}, {"hard", 3.0f}, {"Hard", 1.0f}, {"", 1.0f}};
  for (const Case& c : cases) {
    SetUp();
    engine_config.gm_lvl_life_rate_easy = 0.5f;
    engine_config.gm_lvl_life_rate_mid = 1.5f;
    engine_config.gm_lvl_life_rate_hard = 3.0f;
    engine_config.gm_lvl_hard = c.level;
    game_start.game_start_mode = 2;
    StartGame();
    EXPECT_EQ(game_start.life_rate, c.life_rate) << c.level;
    EXPECT_EQ(frame_loop.auto_save_pending, 0) << "no scene load, no countdown";
    TearDown();
  }
}

TEST_F(GameStartTest, TheHerosTypeFollowsTheSceneTypeAndSceneTypeZeroHasNone) {
  struct Case {
    int64_t scene_type;
    const char* actor_type;  // nullptr: no hero
  } cases[] = {{1, "hero_camera"},  {2, "hero_camera"}, {3, "human"},
               {4, "race_flyer_1"}, {5, "hero_droid"},  {0, nullptr}};
  for (const Case& c : cases) {
    SetUp();
    world_values.scene_type = c.scene_type;
    if (c.actor_type) actor_types.ActorTypes.FindOrAdd(c.actor_type).camera = 1;
    StartWithoutSceneLoad();
    SCOPED_TRACE(c.scene_type);
    if (c.actor_type) {
      ASSERT_NE(Hero(), nullptr);
      EXPECT_EQ(Hero()->actor_type, c.actor_type);
      EXPECT_EQ(Hero()->camera, number_pools.main_camera_number);
    } else {
      EXPECT_TRUE(actors.Actors.Empty());
    }
    EXPECT_FALSE(Logged("! ! Hero actor type not configured"));
    TearDown();
  }
  // A type file that lacks the hero's type (garbled, cut short) leaves a hero of no type: said.
  SetUp();
  world_values.scene_type = 5;
  StartWithoutSceneLoad();
  EXPECT_TRUE(Logged("! ! Hero actor type not configured : hero_droid (data\\actor_types.dat) !"));
}

TEST_F(GameStartTest, TheFirstStartEquipsTheHeroWithWhatTheSaveKept) {
  world_values.scene_type = 5;
  ActorType& type = actor_types.ActorTypes.FindOrAdd("hero_droid");
  type.life_max = 100;
  type.energy_max = 50;
  type.actor_cam_max_angle_x = 60;
  type.guns[0].gun_name = "Techo laser";
  type.camera = 1;
  enhancements.EnhancementLevels.FindOrAdd("max_health").value = 20;
  enhancements.EnhancementLevels.FindOrAdd("max_energy").value = 5;
  engine_config.grenade_max_num = 10;
  dir_.Write("data/auto_save.dat", "grenades=blast,3\r\nartefact=4\r\n");

  StartWithoutSceneLoad();

  ASSERT_NE(Hero(), nullptr);
  const Actor& hero = *Hero();
  EXPECT_EQ(hero.life, 120.0f);
  EXPECT_EQ(hero.energy, 55.0f);
  EXPECT_EQ(hero.artefacts, 4);
  const GrenadeStock& stock = actors.Actors.FindOrAdd(kHeroActorName).grenades.FindOrAdd("1");
  EXPECT_EQ(stock.grenade_type, "blast");
  EXPECT_EQ(stock.count, 3);
  EXPECT_EQ(hero.weapons[0].ammo, "Laser charge");
  EXPECT_EQ(game_start.hero_pitch_limit, 60);
  EXPECT_EQ(game_start.overlay_camera_number, number_pools.main_camera_number);
  EXPECT_EQ(game_start.player_name, "player");
  EXPECT_EQ(game_start.player_group, "vosker");
  // Three lights in order; the lamp of mode "point" shows only the point light.
  std::vector<std::pair<std::string, bool>> lights;
  List<ActorLight>& hero_lights = actors.Actors.FindOrAdd(kHeroActorName).lights;
  for (hero_lights.Reset(); ActorLight* light = hero_lights.Next();)
    lights.emplace_back(light->kind, kengine::engine_model().lights.at(light->light).hidden);
  EXPECT_EQ(lights, (std::vector<std::pair<std::string, bool>>{
                        {"point", false}, {"spot", true}, {"spot_add", true}}));
  EXPECT_EQ(actors.NpcGroundRays.Size(), 5);
  EXPECT_EQ(actors.ActorGroundRays.Size(), 6);

  // A type whose first gun is "none" gets no weapon visuals.
  SetUp();
  world_values.scene_type = 5;
  actor_types.ActorTypes.FindOrAdd("hero_droid").guns[0].gun_name = "none";
  StartWithoutSceneLoad();
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(Hero()->weapons[0].ammo, "");
}

// A scene change replaces the hero by the hero of the new scene's type, which keeps only its
// artefacts and the grenade count of its selected slot, as "blast" grenades.
TEST_F(GameStartTest, ASceneChangeMakesTheHeroOfTheNewSceneType) {
  engine_config.grenade_max_num = 10;
  // Heroes with bodies: only a hero whose body stands is made anew at a scene change.
  for (const char* name : {"hero_droid", "human"}) {
    ActorType& type = actor_types.ActorTypes.FindOrAdd(name);
    type.phys_body = "cylinder";
    type.phys_body_radius = 0.5f;
    type.phys_body_height = 2;
  }
  actor_types.ActorTypes.FindOrAdd("hero_droid").life_max = 80;
  actor_types.ActorTypes.FindOrAdd("human").life_max = 100;
  world_values.scene_type = kSceneDungeon;
  StartWithoutSceneLoad();
  Actor& droid = actors.Actors.FindOrAdd(kHeroActorName);
  droid.artefacts = 3;
  GrenadeStock& frag = droid.grenades.FindOrAdd("2");
  frag = {"frag", 7};
  droid.grenade_slot = 2;
  std::vector<int64_t> old_lights;
  for (droid.lights.Reset(); const ActorLight* light = droid.lights.Next();)
    old_lights.push_back(light->light);

  dir_.Write("data/scene/town.scn", "scene_type=stat_town\r\n");
  world_values.scene_name = "town.scn";
  game_start.game_start_mode = 0;
  StartGame();
  ASSERT_NE(Hero(), nullptr);
  Actor& human = actors.Actors.FindOrAdd(kHeroActorName);
  EXPECT_EQ(human.actor_type, "human");
  EXPECT_EQ(human.life, 100.0f);
  EXPECT_EQ(human.artefacts, 3);
  EXPECT_EQ(human.grenade_slot, 1);
  EXPECT_EQ(human.grenades.Size(), 1);
  const GrenadeStock& blast = human.grenades.FindOrAdd("1");
  EXPECT_EQ(blast.grenade_type, "blast");
  EXPECT_EQ(blast.count, 7);
  EXPECT_EQ(human.lights.Size(), 3);
  for (int64_t light : old_lights) EXPECT_FALSE(IsLight(light)) << light;

  // A scene of no type frees the hero and makes none.
  dir_.Write("data/scene/none.scn", "ambient_color=1,1,1\r\n");
  world_values.scene_type = kSceneNone;
  world_values.scene_name = "none.scn";
  game_start.game_start_mode = 0;
  StartGame();
  EXPECT_EQ(Hero(), nullptr);
  EXPECT_TRUE(actors.Actors.Empty());
}

// Until a hero exists (the first load of a run) the load makes none: the start-up does.
TEST_F(GameStartTest, TheFirstLoadLeavesTheHeroToTheStartUp) {
  dir_.Write("data/scene/s.scn", "scene_type=dungeon\r\n");
  world_values.scene_name = "s.scn";
  StartGame();
  EXPECT_TRUE(actors.Actors.Empty());
}

TEST_F(GameStartTest, TheScreenEffectsAreNumberedAfterBloomAndTintedByTheBrightness) {
  struct Case {
    int8_t bloom;
    int64_t brightness_level;
    int64_t brightness_effect;
    float factor;
  } cases[] = {{0, 50, 1, 1.0f}, {1, 50, 2, 1.0f}, {0, 0, 1, 0.0f}, {0, 100, 1, 2.0f}};
  for (const Case& c : cases) {
    SetUp();
    kengine::engine_model().compositor_scripts = {"Bloom", "Brightness"};
    settings.use_effect_bloom = c.bloom;
    settings.brightness_level = c.brightness_level;
    StartWithoutSceneLoad();
    SCOPED_TRACE("bloom " + std::to_string(c.bloom) + ", level " +
                 std::to_string(c.brightness_level));
    const auto& effects = kengine::engine_model().effects;
    EXPECT_EQ(game_start.brightness_effect, c.brightness_effect);
    EXPECT_EQ(effects.size(), static_cast<size_t>(c.brightness_effect));
    if (c.bloom == 1) {
      EXPECT_EQ(effects.at(1).compositor, "Bloom");
    }
    ASSERT_EQ(effects.count(c.brightness_effect), 1u);
    const kengine::EffectRecord& brightness = effects.at(c.brightness_effect);
    EXPECT_EQ(brightness.compositor, "Brightness");
    ASSERT_EQ(brightness.parameters.size(), 1u);
    const kengine::CompositorParameter& colour = brightness.parameters[0];
    EXPECT_EQ(colour.name, "ColorValue");
    EXPECT_EQ(colour.type, 7);
    EXPECT_EQ(std::vector<float>(colour.values, colour.values + 4),
              (std::vector<float>{c.factor, c.factor, c.factor, 1.0f}));
    TearDown();
  }
}

TEST_F(GameStartTest, TheEditorListsEveryTypeSortedAndItsMenuShowsAtMost39) {
  for (int count : {3, 20, 100}) {
    SetUp();
    for (int i = count; i >= 1; --i)
      object_types.ObjectTypes.FindOrAdd((i % 2 ? "Type_" : "type_") + std::to_string(1000 + i));
    StartWithoutSceneLoad();
    List<std::string>& names = editor.EditorTypeNames;
    std::vector<std::string> listed;
    for (names.Reset(); std::string* name = names.Next();) listed.push_back(*name);
    ASSERT_EQ(listed.size(), static_cast<size_t>(count));
    EXPECT_EQ(listed.front(), "Type_1001");
    EXPECT_EQ(listed[1], "type_1002");
    EXPECT_EQ(editor.editor_menu_first, 0);
    EXPECT_EQ(editor.editor_menu_last, std::min(38, count - 1));
    TearDown();
  }
}

TEST_F(GameStartTest, ABattleStartPutsTheCameraByTheUnitWhoseTurnItIs) {
  for (bool units : {true, false}) {
    SetUp();
    world_values.scene_type = 1;
    hero_start.cdrd_auto = 1;
    hero_start.hero_start_x = 7.0f;
    if (units) {
      // After the advance unit 9 has the highest phase (0.2 + 0.7), unit 4 only 0.3 + 0.1.
      turn_order.TurnOrder.Add() = {4, 1, 0.1f, 0.3f};
      turn_order.TurnOrder.Add() = {9, 2, 0.7f, 0.2f};
      CreateCube(1, 10);
      CreateEntity2(40, MeshID(1), 0, 100, 20, -40);
      BattleUnit& unit = battle_units.BattleUnits.FindOrAdd("9");
      unit.unit_number = 9;
      unit.base_entity = 40;
    }
    StartWithoutSceneLoad();
    SCOPED_TRACE(units ? "two units" : "no unit");
    if (units) {
      // On the player's side of it, looking along +x across the field.
      EXPECT_FLOAT_EQ(hero_start.hero_start_x, -6.0f);
      EXPECT_FLOAT_EQ(hero_start.hero_start_y, 12.0f);
      EXPECT_FLOAT_EQ(hero_start.hero_start_z, -4.0f);
      EXPECT_EQ(hero_motion.hero_pitch, -30.0f);
      EXPECT_EQ(hero_motion.hero_yaw, 270.0f);
    } else {
      // An empty turn order leaves the hero start as the scene set it.
      EXPECT_EQ(hero_start.hero_start_x, 7.0f);
      EXPECT_TRUE(Logged("! Battle camera : no unit in the turn order !"));
    }
    TearDown();
  }
}

TEST_F(GameStartTest, ANewGameStartsWithTheJeepCreditsAndGoods) {
  trade_items.TradeItems.FindOrAdd("stone").category = "resource";
  town_values.credits = 5;
  StartWithoutSceneLoad();
  EXPECT_EQ(town_values.jeep_condition, 75);
  EXPECT_EQ(town_values.jeep_battery, 50);
  EXPECT_EQ(town_values.jeep_capacity, 100);
  EXPECT_EQ(town_values.credits, 1000);
  std::vector<std::string> goods;
  List<InventoryEntry>& entries = inventory.Inventory;
  for (entries.Reset(); InventoryEntry* e = entries.Next();)
    goods.push_back(e->item + ":" + std::to_string(e->count) + ":" + e->category);
  EXPECT_EQ(goods, (std::vector<std::string>{
                       "stone:10:resource", "wood:12:", "metall:6:", "mineral:4:", "antibiotic:5:",
                       "el_repair:2:", "brendi:1:", "ananas:1:", "lock_picks:10:", "glue_1:1:"}));
}

}  // namespace
