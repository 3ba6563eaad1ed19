// The scene file reader: statement rules, comment and random blocks, the loading screen, the load's
// log lines, bad files, and the teardown of one scene before the next.
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/log.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "defs/launch.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/battle_field.h"
#include "model/battle_units.h"
#include "model/defs/act_types.h"
#include "model/defs/actor_types.h"
#include "model/defs/combat_droid_types.h"
#include "model/loading_screen.h"
#include "model/object_entities.h"
#include "model/placed_objects.h"
#include "model/race_values.h"
#include "model/resource_cache.h"
#include "model/scene_settings.h"
#include "model/settings.h"
#include "model/startup.h"
#include "model/turrets.h"
#include "platform/files.h"
#include "platform/headless/inspect.h"
#include "platform/sound.h"
#include "scene/scene_fixture.h"
#include "ui/loading_screen.h"

namespace {

class SceneLoaderTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Type("box");
    Type("Box");
  }

  // The x positions (data units) of the placed objects, in placing order.
  static std::vector<float> PlacedX() {
    std::vector<float> xs;
    for (const PlacedObjectRecord& r : Items(placed_objects.PlacedObjectsByOrder))
      xs.push_back(r->position[0] / 10.0f);
    return xs;
  }
};

TEST_F(SceneLoaderTest, StatementsAreKeyEqualsValueWithTabsRemovedAndKeysLowerCased) {
  LoadScene(
      "\tob\tject=box,1,0,0,0,0,0,1,1,1,0\n"  // TABs anywhere are removed
      " object=box,2,0,0,0,0,0,1,1,1,0\n"     // a blank makes another key
      "OBJECT=Box,3,0,0,0,0,0,1,1,1,0\r\n"    // keys are lower-cased, values are not
      "object=box,4,5,6,0,0,0,1,1,1=7,8,9\n"  // the text after a second "=" is lost
      "no_such_keyword=1\n"
      "object\n");  // no "=": the whole line is the key, with no fields
  EXPECT_EQ(PlacedX(), (std::vector<float>{1, 3, 4}));
  auto records = Items(placed_objects.PlacedObjectsByOrder);
  EXPECT_EQ(records[1]->object_type, "Box");
  EXPECT_EQ(records[2]->position, (Vec3{40, 50, 60}));
  EXPECT_EQ(records[2]->scale, (Vec3{10, 10, 10}));
  EXPECT_TRUE(LoggedLine("! Scene line skipped : object= (field 1 missing) ! (string num 6) "));
  // A key that is no keyword builds nothing and says so: a misspelt keyword is found at once.
  EXPECT_TRUE(LoggedLine(
      "! Scene line skipped :  object=box,2,0,0,0,0,0,1,1,1,0 (unknown keyword  object) ! (string "
      "num 2) "));
  EXPECT_TRUE(LoggedLine(
      "! Scene line skipped : no_such_keyword=1 (unknown keyword no_such_keyword) ! (string num "
      "5) "));
  EXPECT_EQ(log_state.scene_line_number, 6);
}

TEST_F(SceneLoaderTest, CommentAndRandomBlocks) {
  LoadScene(
      "object=box,1,0,0,0,0,0,1,1,1\n"
      "comment_start\n"
      "object=box,2,0,0,0,0,0,1,1,1\n"
      "if=random,100\n"  // no effect inside a comment block
      "endif\n"
      "comment_end=any value\n"
      "if=random,100\n"
      "object=box,3,0,0,0,0,0,1,1,1\n"
      "if=random,-1\n"  // a second if decides again for the lines after it
      "object=box,4,0,0,0,0,0,1,1,1\n"
      "endif\n"
      "object=box,5,0,0,0,0,0,1,1,1\n"
      "if=sometimes,100\n"  // any first field but "random" fails
      "object=box,6,0,0,0,0,0,1,1,1\n"
      "endif\n"
      "if=random,-1\n"  // an unterminated block lasts to the end of the file
      "object=box,7,0,0,0,0,0,1,1,1\n"
      "comment_start\n"  // an unterminated comment swallows the rest
      "endif\n"
      "comment_end_not\n"
      "object=box,8,0,0,0,0,0,1,1,1\n");
  EXPECT_EQ(PlacedX(), (std::vector<float>{1, 3, 5}));
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "! Comment block from line 18 never ends : the rest of the file is "
                              "left out ! (string num 21) "}));
}

TEST_F(SceneLoaderTest, LineNumbersCountEveryLineAndTheBarCountsStatements) {
  // A long comment makes the file large enough for a step well below the bar's width.
  std::string padding = ";" + std::string(20 * 1024, 'x') + "\n";
  std::string text = padding + "\n" + "object=box,1,0,0,0,0,0,1,1,1\n" + "comment_start\n" +
                     "; note\n" + "object=box,2,0,0,0,0,0,1,1,1\n" + "comment_end\n" + "object=\n";
  LoadScene(text);
  // The object line without fields is on line 8 and is logged with that number.
  EXPECT_TRUE(LoggedLine("! Scene line skipped : object= (field 1 missing) ! (string num 8) "));
  // Five statements count: the comment lines and the empty line do not.
  double step = 236.0 / (static_cast<double>(text.size()) / 1024.0 / 0.066);
  EXPECT_NEAR(loading_screen.loading_progress, 1.0 + 5 * step, 1e-3);
  EXPECT_TRUE(LoggedLine("Error count : 1"));
}

TEST_F(SceneLoaderTest, BrokenLinesAreLoggedAndSkippedWhileTheRestLoads) {
  LoadScene(
      "scene_type=dungeon\n"
      "object=box,abc,2,x3,0,zero,0,1,1,1,yes\n"  // text in number fields
      "object=box,8,2\n"                          // place, turn and size cut short
      "object=nothing_like_it,1,1,1,0,0,0,1,1,1,1\n"
      "unknown_key=1,2,3\n"
      "light_point=1,2\n"
      "object=box,5,0,0,0,0,0,1,1,1\n"  // body flag and name left out: no body, no name
      "if=random\n"
      "object=box,9,0,0,0,0,0,1,1,1\n"
      "comment_start\n"
      "object=box,10,0,0,0,0,0,1,1,1\n");
  EXPECT_EQ(PlacedX(), (std::vector<float>{5}));
  EXPECT_EQ(Items(placed_objects.PlacedObjectsByOrder)[0]->body_flag, 0);
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "! Scene line skipped : object=box,abc,2,x3,0,zero,0,1,1,1,yes (field 2 is no "
                "number) ! (string num 2) ",
                "! Scene line skipped : object=box,8,2 (field 4 missing) ! (string num 3) ",
                "! ! Object type not configured : nothing_like_it ! (string num 4) ",
                "! Scene line skipped : unknown_key=1,2,3 (unknown keyword unknown_key) ! "
                "(string num 5) ",
                "! Scene line skipped : light_point=1,2 (field 3 missing) ! (string num 6) ",
                "! Comment block from line 10 never ends : the rest of the file is left out ! "
                "(string num 11) "}));
  EXPECT_TRUE(Model().lights.empty());
}

// The scene of wrong lines in fixtures/: the log names each mistake with its line, and the good
// lines between them build what they say, the battle field included.
TEST_F(SceneLoaderTest, EachMistakeOfAWrongSceneIsLoggedWithItsLine) {
  act_types.ActTypes.FindOrAdd("switch").life = 100;
  Type("lever").action_type = "switch";
  Type("nomesh", "");
  Type("flat_plane", "create,plane,0,2000");
  for (const char* marker :
       {"btl_ground_grid", "btl_frame_red", "btl_selframe", "btl_frame_attack", "btl_path_arrow_1"})
    Type(marker);
  ActorType& droid = actor_types.ActorTypes.FindOrAdd("droid");
  droid.body_entity = "none";
  droid.en_shield_type = "none";
  droid.life_max = 10;
  CombatDroidType& raider = combat_droid_types.CombatDroidTypes.FindOrAdd("light_raider_1");
  raider.entity_base = {"box", 0, 0, 0};
  raider.entity_top = {"none", 0, 0, 0};
  SplitLaunchParameters("L;G;1,0,0,0,0,0;1,0,0,0,0,0;x;x;s;1");
  std::ifstream file(std::string(KESTROV_SOURCE_DIR) + "/tests/game/fixtures/wrong_lines.scn");
  LoadScene(std::string(std::istreambuf_iterator<char>(file), {}));
  EXPECT_EQ(
      ErrorLines(),
      (std::vector<std::string>{
          "! Scene line skipped : object=crate,8,2 (field 4 missing) ! (string num 6) ",
          "! ! Object type not configured : levr ! (string num 7) ",
          "! Scene line skipped : object=lever,abc,0,0,0,0,0,1,1,1,0,bad_lever (field 2 is "
          "no number) ! (string num 8) ",
          "! ! Townsperson not configured : Nobody Known ! (string num 9) ",
          "! Scene object not found : gate_levr (set_state_link) ! (string num 10) ",
          "! Scene object not found : gat (attach_object) ! (string num 11) ",
          "! Scene object not found : gate_crate (add_to_container) ! (string num 12) ",
          "! Scene object not found : gate_2 (set_states_on) ! (string num 13) ",
          "! Scene object not found : lamp (link_particle_to_act_object) ! (string num 14) ",
          "! Unknown combat droid type : scout (set_cdrd_pos) ! (string num 15) ",
          "! Scene line skipped : objet=lever,7,0,0,0,0,0,1,1,1,0,misspelt_lever "
          "(unknown keyword objet) ! (string num 19) ",
          "! Scene line skipped : object=lever,9,0,0,0,0,0,1,0.0,1,0,flat_lever (size field "
          "9 0.0 is not above 0) ! (string num 20) ",
          "! ! Can't load mesh : object type nomesh names none ! (string num 21) ",
          "! ! Can't load mesh : create,plane,0,2000 (a size is not above 0) ! (string num "
          "22) ",
          "! Particle effect not found : no_such_effect (link_particle_to_act_object) ! "
          "(string num 25) ",
          "! Actor light for a missing actor : gaurd ! (string num 27) ",
          "! Actor ammo for a missing actor : gaurd ! (string num 28) ",
          "! Actor script for a missing actor : gaurd ! (string num 29) ",
          "! Unknown turret type : no_such_turret (turret east_gun) ! (string num 31) ",
          "! Battle cell array with its corners in the wrong order : 4,4,2,2,1 (x1,z1 must "
          "not lie past x2,z2) : nothing blocked ! (string num 33) ",
          "! Battle cell skipped : 3,3 (x, z and a value wanted) ! (string num 34) ",
          "! Comment block from line 35 never ends : the rest of the file is left out ! "
          "(string num 36) ",
          // Linked names are looked up once the scene has loaded.
          "! Scene object not found : misspelt_gate (set_state_link) ! (string num 23) ",
          "! Scene object not found : door_missing (set_same_state_link) ! (string num 24) "}));
  // The types without a mesh stand as the error cube, where the author can see and fix them.
  EXPECT_EQ(PlacedX(), (std::vector<float>{0, 2, 6, 10, 11}));
  EXPECT_EQ(active_objects.ActiveObjects.Find("gate")->state, 1);
  EXPECT_EQ(Items(active_objects.ActiveObjects.Find("gate_lever")->state_links),
            (std::vector<std::string>{"gate"}));
  EXPECT_EQ(Items(active_objects.ActiveObjects.Find("last_lever")->state_links),
            (std::vector<std::string>{"gate"}));
  EXPECT_EQ(active_objects.ActiveObjects.Find("gate")->linked_emitter, "");
  EXPECT_EQ(actors.Actors.Find("guard")->ai_state, "patrol");
  EXPECT_EQ(turrets.Turrets.Find("east_gun"), nullptr);
  // The good battle lines hold: the start of the raider and the two cells of value 1; both sides
  // have their raider.
  const DroidStart* start = battle_field.PlayerDroidStarts.Find("light_raider_1");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ((std::array<int64_t, 2>{start->cell_x, start->cell_z}), (std::array<int64_t, 2>{2, 3}));
  std::vector<std::array<int64_t, 3>> blocked;
  for (const BlockedCell& b : Items(battle_field.BlockedBattleCells))
    blocked.push_back({b.cell_x, b.cell_z, b.value});
  EXPECT_EQ(blocked, (std::vector<std::array<int64_t, 3>>{{1, 1, 1}, {5, 5, 1}}));
  EXPECT_EQ(battle_units.BattleUnits.Size(), 2);
}

// A whole last line without a line end, as many editors save files, loads with no error; a file
// cut short inside a line, or inside a comment block, says so with that line.
TEST_F(SceneLoaderTest, OnlyAFileCutShortSaysItsLastLineHasNoLineEnd) {
  LoadScene(
      "object=box,1,0,0,0,0,0,1,1,1\n"
      "object=box,2,0,0,0,0,0,1,1,1");
  EXPECT_EQ(PlacedX(), (std::vector<float>{1, 2}));
  EXPECT_TRUE(LoggedLine("Error count : 0"));
  LoadScene(
      "object=box,1,0,0,0,0,0,1,1,1\r\n"
      "object=box,3,0,0");
  EXPECT_EQ(PlacedX(), (std::vector<float>{1}));
  LoadScene(
      "comment_start\n"
      "object=box,4,0,0,0,0,0,1,1,1");
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "! Scene line skipped : object=box,3,0,0 (field 5 missing) ! (string num 2) ",
                "! ! Last line has no line end : the file may be cut short ! (string num 2) ",
                "! Comment block from line 1 never ends : the rest of the file is left out ! "
                "(string num 2) ",
                "! ! Last line has no line end : the file may be cut short ! (string num 2) "}));
}

TEST_F(SceneLoaderTest, TheLoadLogsItsFigures) {
  LoadScene("object=box,1,0,0,0,0,0,1,1,1\nobject=box,2,0,0,0,0,0,1,1,1\n");
  auto lines = LogLines();
  auto at = std::find(lines.begin(), lines.end(), std::string(34, '='));
  ASSERT_NE(at, lines.end());
  ASSERT_GE(lines.end() - at, 6);
  EXPECT_EQ(at[1], "Start load scene test.scn");
  EXPECT_EQ(at[2].rfind("Scene time to load : 0.00 s , VMem use=", 0), 0u) << at[2];
  EXPECT_EQ(at[3], "Loaded : objects 2, meshes " + std::to_string(number_pools.mesh_number) +
                       ", textures " + std::to_string(number_pools.texture_number));
  EXPECT_EQ(at[4], "Error count : 0");
  EXPECT_EQ(at[5], "Start game " + std::string(54, '-'));
}

TEST_F(SceneLoaderTest, TheLoadingWindowShowsThePictureAndTheBar) {
  startup.window_title = "Game";
  LoadScene("load_fon=missing.jpg\nobject=box,1,0,0,0,0,0,1,1,1\n");
  const HeadlessWindow& window = headless_records().windows.at(kLoadingWindow);
  EXPECT_EQ(window.title, "Game (load)");
  EXPECT_EQ((std::array<int, 2>{window.width, window.height}), (std::array<int, 2>{1024, 768}));
  EXPECT_EQ(headless_records().window_backgrounds.at(kLoadingWindow),
            loading_screen.loading_backdrop_image);

  // The default picture (40 x 30) centred on the dark backdrop.
  const PixelTarget& backdrop = image_find(loading_screen.loading_backdrop_image)->pixels;
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &backdrop.rgba[(static_cast<size_t>(y) * backdrop.width + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(492, 369), (std::array<int, 3>{0x80, 0x40, 0x20}));
  EXPECT_EQ(pixel(531, 398), (std::array<int, 3>{0x80, 0x40, 0x20}));
  EXPECT_EQ(pixel(491, 369), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(pixel(532, 399), (std::array<int, 3>{1, 1, 1}));

  const auto& controls = image_state().controls;
  const ImageControl& bar = controls.at(kLoadingBarControl);
  EXPECT_EQ((std::array<int64_t, 5>{bar.x, bar.y, bar.width, bar.height, bar.image}),
            (std::array<int64_t, 5>{384, 700, 256, 68, loading_screen.loading_bar_base_image}));
  // The first statement polls: the fill shows the progress image at the full width.
  const ImageControl& fill = controls.at(kLoadingFillControl);
  EXPECT_EQ((std::array<int64_t, 5>{fill.x, fill.y, fill.width, fill.height, fill.image}),
            (std::array<int64_t, 5>{394, 739, 236, 15, loading_screen.loading_bar_progress_image}));
}

TEST_F(SceneLoaderTest, InFullScreenOnlyTheProgressRuns) {
  settings.fullscreen_mode = 1;
  LoadScene("object=box,1,0,0,0,0,0,1,1,1\nobject=box,2,0,0,0,0,0,1,1,1\n");
  EXPECT_TRUE(headless_records().windows.empty());
  EXPECT_EQ(loading_screen.loading_progress, kLoadingBarWidth);
}

TEST_F(SceneLoaderTest, TheBarStepFollowsTheFileSize) {
  const std::pair<int64_t, float> cases[] = {
      {66 * 1024, 0.236f}, {132 * 1024, 0.118f}, {10, kLoadingBarWidth}, {0, kLoadingBarWidth}};
  for (auto [bytes, step] : cases) {
    SetLoadingStep(bytes);
    EXPECT_NEAR(loading_screen.loading_progress_step, step, 1e-5) << bytes;
  }
}

TEST_F(SceneLoaderTest, AMissingEmptyOrOutsideSceneEndsTheProgram) {
  dir_.Write("data/scene/empty.scn", "");
  dir_.Write("data/outside.scn", "object=box,1,0,0,0,0,0,1,1,1\n");
  const std::pair<std::string, std::string> cases[] = {
      {"missing.scn", "!!! Scene : missing.scn - not found ! Abort program !"},
      {"..\\outside.scn", "!!! Scene : ..\\outside.scn - not found ! Abort program !"},
      {"empty.scn", "! ! ! Scene file empty.scn not found ! Aborted !"},
  };
  for (const auto& [name, line] : cases) {
    world_values.scene_name = name;
    EXPECT_EXIT(LoadSceneFile(), ::testing::ExitedWithCode(0), "") << name;
    EXPECT_EQ(LogLines().back().rfind(line, 0), 0u) << LogLines().back();
  }
}

TEST_F(SceneLoaderTest, ASecondSceneReplacesTheFirstCompletely) {
  ObjectType& post = Type("post");
  post.attach.Add() = "box,0,1,0,0,0,0,1,1,1";
  post.sfx = "emissive,1,1,1,2,2,2,1";
  post.phys_receive_impulse = 1;
  post.destroy_type = "burst";
  Type("plane", "create,plane,10,10", "grass.png").mat_layer.Add() = {"layer.png", 1, 0};
  const std::string a =
      "object=plane,0,0,0,0,0,0,1,1,1,1\nobject=post,1,0,0,0,0,0,1,1,1\nobject=post,2,0,0,0,0,0,1,"
      "1,1\n"
      "object=box,3,0,0,0,0,0,1,1,1,0\n";
  const std::string b = "object=post,5,0,5,0,0,0,1,1,1\nobject=plane,0,0,0,0,0,0,1,1,1\n";

  LoadScene(a, "a.scn");
  auto counts = [] {
    const auto& m = Model();
    return std::array<size_t, 6>{m.entities.size(), m.meshes.size(), m.materials.size(),
                                 m.textures.size(), m.lights.size(), m.emitters.size()};
  };
  const auto after_a = counts();
  const int64_t entities = number_pools.entity_number, materials = number_pools.material_number;
  const int64_t meshes = number_pools.mesh_number, textures = number_pools.texture_number;
  const auto placed_a = placed_objects.PlacedObjects.Size();
  const auto effects_a = Items(object_entities.MaterialEffects).size();

  // What lives for the whole run, and what the previous scene left in pools the counters do not
  // reach.
  CreateCube(8001, 1);
  CreateEntity(8001, MeshID(8001), 0);  // an actor model
  CreateMaterial(2001, 0);              // an interface material
  CreateLight3(8001, 0, 0, 0, 0, 1);    // an actor light
  CreateCamera(1, 0, 0, 100, 100);      // the main camera
  Model().particle_scripts.insert("Spark");
  GetScriptParticleEmitter(3999, "Spark");  // an emitter of the wrapping pool
  CreateEntity(3600, MeshID(8001), 0);      // a ring object
  CreateLight3(5500, 0, 0, 0, 0, 1);        // a temporary light
  dir_.Write("res/tune.wav", SilentWav());
  ASSERT_EQ(sound_load(7, "res/tune.wav"), 1);
  resource_cache.LoadedSounds.FindOrAdd("tune").sound = 7;
  scene_settings.music_name = "tune";
  race_values.race_point_total = 3;
  race_values.race_countdown = 0;

  LoadScene(b, "b.scn");
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), 2);
  EXPECT_FALSE(sound_exists(7));
  EXPECT_EQ(scene_settings.music_name, "");
  EXPECT_EQ(race_values.race_point_total, 0);
  EXPECT_EQ(race_values.race_countdown, 4);

  LoadScene(a, "a.scn");
  auto kept = counts();
  EXPECT_EQ(kept[0], after_a[0] + 1);  // the actor model
  EXPECT_EQ(kept[1], after_a[1] + 1);  // its mesh
  EXPECT_EQ(kept[2], after_a[2] + 1);  // the interface material
  EXPECT_EQ(kept[3], after_a[3]);
  EXPECT_EQ(kept[4], after_a[4] + 1);  // the actor light
  EXPECT_EQ(kept[5], 0u);
  EXPECT_TRUE(IsEntity(8001) && IsMaterial(2001) && IsLight(8001) && IsCamera(1));
  EXPECT_FALSE(IsParticleEmitter(3999) || IsEntity(3600) || IsLight(5500));
  EXPECT_EQ(number_pools.entity_number, entities);
  EXPECT_EQ(number_pools.material_number, materials);
  EXPECT_EQ(number_pools.mesh_number, meshes);
  EXPECT_EQ(number_pools.texture_number, textures);
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), placed_a);
  EXPECT_EQ(Items(object_entities.MaterialEffects).size(), effects_a);
  EXPECT_EQ(Items(object_entities.ImpulseReceivers).size(), 2u);
  EXPECT_EQ(placed_objects.DestructibleProps.Size(), 2);
  EXPECT_EQ(scene_settings.sun_light_number, 1);
  EXPECT_EQ(number_pools.light_number, 1);
  EXPECT_TRUE(object_types.ObjectTypes.Find("post"));  // definitions stay
}

// A scene larger than the room below the actor models takes its numbers beyond them, and the next
// teardown frees every scene number while the actors' models stay.
TEST_F(SceneLoaderTest, ABigSceneAndTheActorModelsKeepApart) {
  std::string big;
  for (int i = 0; i < 7000; ++i)
    big += "object=box," + std::to_string(i % 100) + ",0,0,0,0,0,1,1,1,0\n";
  LoadScene(big, "big.scn");
  EXPECT_GT(number_pools.entity_number, 100000);
  const int64_t actor = TakeActorEntityNumber();
  EXPECT_EQ(actor, 8001);
  EXPECT_EQ(Model().entities.count(actor), 0u) << "no scene object holds it";
  CreateEntity(actor, MeshID(number_pools.mesh_number), 0);

  LoadScene("object=box,0,0,0,0,0,0,1,1,1,0\n", "small.scn");
  EXPECT_EQ(Model().entities.count(actor), 1u);
  EXPECT_EQ(Model().entities.size(), 2u);  // the actor model and the one box
}

}  // namespace
