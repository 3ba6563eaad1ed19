// The hero's steering in race, dungeon and town scenes: the movement request each key writes,
// the actions on movement keys and the flyer's engine sounds.
#include <string>
#include <vector>

#include "core/colour.h"
#include "core/random_geometry.h"
#include "game/hero_control_dungeon.h"
#include "game/hero_control_race.h"
#include "game/hero_control_town.h"
#include "game/mouse_look.h"
#include "hero_fixture.h"
#include "model/data_model.h"
#include "model/defs/sound_light_defs.h"
#include "model/droid_inventory_panel.h"
#include "model/editor.h"
#include "model/game_start.h"
#include "model/interface_assets.h"
#include "model/pick_rays.h"
#include "model/race_values.h"
#include "platform/engine/model.h"
#include "platform/media/sounds.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace {

using Keys = std::vector<int>;

// Steers the hero one frame at a time in the race, dungeon and town scenes and checks the movement
// request, speed, bank, sounds and panel each frame leaves behind. Frame lets go of the keys held
// in the last frame and holds the new set, so each set stands alone. It then moves the mouse if
// asked, reads input and runs mouse look before the scene's step, so that step sees this frame's
// camera turn. SetUp sets both camera speed factors to 1 and a bank shift of 0.5 a frame up to 1,
// and the expectations below depend on these values. FlyerSoundTest adds loaded sounds for the
// race flyer.
class HeroControlTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    EngineConfig& c = engine_config;
    c.actor_cam_speed_up_kf = 1;
    c.actor_cam_speed_down_kf = 1;
    c.actor_cam_shift_angle_z = 0.5f;
    c.actor_cam_shift_max_angle_z = 1.0f;
    c.actor_cam_max_angle_x = 80;
  }

  // One frame of the scene's steering with these keys held (and no other).
  void Frame(const Keys& keys, void (*step)(), int mouse_dx = 0) {
    // Letting go of the last frame's keys first means any key missing from the new set reads as
    // released.
    for (int k : held_) Let(k);
    for (int k : keys) Hold(k);
    held_ = keys;
    if (mouse_dx != 0) input_mouse_move_event(mouse_dx, 0);
    Read();
    UpdateMouseLook();
    step();
  }

  Keys held_;
};

// --- race ---

TEST_F(HeroControlTest, TheRaceFlyerDrivesTurnsAndBanksOnTheKeysAndDriftsOn) {
  struct Case {
    const char* what;
    Keys keys;
    int8_t code;
    int64_t state;
    float speed, yaw, roll_shift, x, y, z;  // from speed 1, yaw 0, a drift of x 5
  } cases[] = {
      // Heading +x (camera yaw -90); speed factor 2 on W and S only.
      {"W", {kKeyW}, 1, 1, 1.3f, 0, 0, 5 + 2.6f, 0, 0},
      {"S: half a step back", {kKeyS}, 2, 1, 1.3f, 0, 0, 5 - 1.3f, 0, 0},
      {"A turns and strafes left", {kKeyA}, 3, 2, 1.015f, 3, 0.5f, 5, 0, -1.015f},
      {"D turns and strafes right", {kKeyD}, 4, 2, 1.015f, -3, -0.5f, 5, 0, 1.015f},
      {"D and E: the rise sets the state",
       {kKeyD, kKeyE},
       5,
       1,
       1.015f,
       -3,
       -0.5f,
       5,
       0.3f,
       1.015f},
      {"Q", {kKeyQ}, 6, 1, 1, 0, 0, 5, -0.3f, 0},
      {"nothing held: the drift stays", {}, 0, 0, 1, 0, 0, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ActorType type{};
    type.turn_speed = 3;
    MakeHero(kSceneRace, type);
    race_values.race_countdown = 0;
    hero_values.hero_speed_factor = 2;
    // Every case starts from speed 1, an x drift of 5, a roll of 4 and a strafe angle of 90; the
    // roll and strafe angle must come back as 0 whatever is held.
    hero_motion.hero_speed = 1;
    hero_motion.hero_move_x = 5;
    hero_motion.hero_roll = 4;
    hero_motion.strafe_angle = 90;
    TurnCamera(-90);
    Frame(c.keys, UpdateRaceControl);
    const HeroMotionState& m = hero_motion;
    // W gives x = 5 + 1.3 × 2, the raised speed times the factor of 2 added to the drift. S adds
    // only half of that, giving 5 − 1.3. A and D move z by the speed alone, without the factor,
    // and turn by the type's turn speed of 3.
    EXPECT_EQ(m.hero_move_code, c.code);
    EXPECT_EQ(m.hero_move_state, c.state);
    EXPECT_NEAR(m.hero_speed, c.speed, 1e-5);
    EXPECT_FLOAT_EQ(m.hero_yaw, c.yaw);
    EXPECT_FLOAT_EQ(m.hero_roll_shift, c.roll_shift);
    EXPECT_NEAR(m.hero_move_x, c.x, 1e-3);
    EXPECT_NEAR(m.hero_move_y, c.y, 1e-5);
    EXPECT_NEAR(m.hero_move_z, c.z, 1e-3);
    EXPECT_EQ(m.hero_roll, 0.0f);
    EXPECT_EQ(m.strafe_angle, 0);
    TearDown();
  }
}

TEST_F(HeroControlTest, TheRaceFlyerWaitsForTheStartAndTheBankStopsAtItsLargest) {
  MakeHero(kSceneRace);
  // While the countdown is still running, W is ignored completely: no move code, and the speed
  // stays 0.
  race_values.race_countdown = 1;
  Frame({kKeyW}, UpdateRaceControl);
  EXPECT_EQ(hero_motion.hero_move_code, 0);
  EXPECT_EQ(hero_motion.hero_speed, 0.0f);

  race_values.race_countdown = 0;
  // Five frames of A at 0.5 a frame would reach 2.5, but the bank stops at the configured largest
  // shift of 1.
  for (int i = 0; i < 5; ++i) Frame({kKeyA}, UpdateRaceControl);
  EXPECT_FLOAT_EQ(hero_motion.hero_roll_shift, 1.0f);
}

// Loads the same test tone under two handles, one for the engine and one for the turn sound, and
// gives the flyer's forward sound a configured volume of 5.
class FlyerSoundTest : public HeroControlTest {
 protected:
  static constexpr int64_t kEngine = 900, kTurn = 901;
  void SetUp() override {
    HeroControlTest::SetUp();
    StartMedia();
    const std::string tone =
        std::string(KESTROV_SOURCE_DIR) + "/tests/platform/media/fixtures/tone.wav";
    ASSERT_EQ(sound_load(kEngine, tone), 1);
    ASSERT_EQ(sound_load(kTurn, tone), 1);
    sound_light_defs.SoundDefs.FindOrAdd("flyer_engine").volume = 5;
    ActorType type{};
    type.move_sound_forward = "flyer_engine";
    Actor& hero = MakeHero(kSceneRace, type);
    hero.move_sound = kEngine;
    hero.turn_sound = kTurn;
    race_values.race_countdown = 0;
  }
  // The voice of the sound, or none.
  static const SoundVoice* Voice(int64_t sound) {
    // The list is kept in a static so the pointer returned stays valid, but each call replaces the
    // list and so invalidates any pointer from an earlier call.
    static std::vector<SoundVoice> playing;
    playing = sounds_playing();
    for (const SoundVoice& v : playing)
      if (v.handle == sound) return &v;
    return nullptr;
  }
};

TEST_F(FlyerSoundTest, TheEngineStartsWithAKeyAndFadesWithoutOne) {
  Frame({kKeyW}, UpdateRaceControl);
  const SoundVoice* engine = Voice(kEngine);
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->loop);
  EXPECT_EQ(sound_state().sounds.at(kEngine).volume, 5) << "the configured volume";
  EXPECT_EQ(Hero().move_sound_on, 1);
  EXPECT_EQ(Voice(kTurn), nullptr);

  Frame({kKeyA}, UpdateRaceControl);
  ASSERT_NE(Voice(kTurn), nullptr) << "turning starts the turn sound";
  // Rising while turning ends the turning state: the turn sound stops though the flyer turns.
  Frame({kKeyA, kKeyE}, UpdateRaceControl);
  EXPECT_EQ(Voice(kTurn), nullptr);
  EXPECT_EQ(Hero().turn_sound_on, 0);

  // One volume step a frame, then silence below 2.
  std::vector<int> volumes;
  for (int i = 0; i < 4; ++i) {
    Frame({}, UpdateRaceControl);
    // A voice that has stopped counts as volume 0.
    volumes.push_back(Voice(kEngine) ? sound_state().sounds.at(kEngine).volume : 0);
  }
  // From 5 the volume goes to 4, 3 and 2; the next step would be 1, which is below 2, so the voice
  // stops.
  EXPECT_EQ(volumes, (std::vector<int>{4, 3, 2, 0}));
  EXPECT_EQ(Hero().move_sound_on, 0);
}

TEST_F(FlyerSoundTest, AfterTheFinishTheFlyerCoastsOutWithoutKeys) {
  Frame({kKeyW}, UpdateRaceControl);
  Frame({kKeyA}, UpdateRaceControl);
  // Once the race is finished, held keys are ignored: the drift of 3 stays and the engine fades
  // from 5 to 4 as if no key were held.
  race_values.race_finished = 1;
  hero_motion.hero_move_x = 3;
  Frame({kKeyW, kKeyA}, UpdateRaceControl);
  EXPECT_EQ(hero_motion.hero_move_x, 3.0f) << "no key drives it";
  EXPECT_EQ(Voice(kTurn), nullptr);
  EXPECT_EQ(sound_state().sounds.at(kEngine).volume, 4);
  // Three more frames bring the volume to 3, then 2, then below 2, which stops the voice.
  for (int i = 0; i < 3; ++i) Frame({}, UpdateRaceControl);
  EXPECT_EQ(Voice(kEngine), nullptr);
}

// --- dungeon ---

TEST_F(HeroControlTest, TheDungeonDroidTakesEachNewKeyFromStandstillAndGlidesOn) {
  struct Case {
    const char* what;
    std::vector<Keys> frames;
    float speed;
    int8_t code;
    int64_t state, strafe;
  } cases[] = {
      {"W three frames", {{kKeyW}, {kKeyW}, {kKeyW}}, 0.9f, 1, 1, 0},
      {"W, let go: the droid glides on", {{kKeyW}, {kKeyW}, {}}, 0.6f, 1, 0, 0},
      {"W again keeps the speed", {{kKeyW}, {}, {kKeyW}}, 0.6f, 1, 1, 0},
      {"A after W starts from 0", {{kKeyW}, {kKeyW}, {kKeyA}}, 0.3f / 1.03f, 3, 2, -90},
      {"W and A together only strafe", {{kKeyW, kKeyA}, {kKeyW, kKeyA}}, 0.3f / 1.03f, 3, 3, -90},
      {"D", {{kKeyD}, {kKeyD}}, (0.3f / 1.03f + 0.3f) / 1.03f, 4, 2, 90},
      {"S backwards", {{kKeyS}, {kKeyS}}, -0.6f, 2, 1, 0},
      {"A after S starts from 0 to the left", {{kKeyS}, {kKeyA}}, 0.3f / 1.03f, 3, 2, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    MakeHero(kSceneDungeon);
    hero_values.hero_speed_factor = 2;
    TurnCamera(-90);  // heading +x: the dungeon reads the yaw as 270
    // Each frame W adds 0.3 and S takes away 0.3. A strafe key after a different key starts again
    // from 0, and each strafing frame divides the speed by 1.03, so D held twice gives (0.3/1.03 +
    // 0.3)/1.03.
    for (const Keys& keys : c.frames) Frame(keys, UpdateDungeonControl);
    const HeroMotionState& m = hero_motion;
    EXPECT_NEAR(m.hero_speed, c.speed, 1e-5);
    EXPECT_EQ(m.hero_move_code, c.code);
    EXPECT_EQ(m.hero_move_state, c.state);
    EXPECT_EQ(m.strafe_angle, c.strafe);
    EXPECT_EQ(m.camera_yaw_whole, 270);
    // The move of the last frame: the speed along the heading plus the strafe angle.
    float x = 0, z = 0;
    // The expected move uses the heading of -270 turned by the strafe angle, at the speed times
    // the factor of 2.
    MoveByAngle(x, z, -270.0f + static_cast<float>(c.strafe), c.speed * 2);
    EXPECT_NEAR(m.hero_move_x, x, 1e-4);
    EXPECT_NEAR(m.hero_move_z, z, 1e-4);
    TearDown();
  }
}

TEST_F(HeroControlTest, TheDungeonDroidBacksUpToTheSpeedLimitAndBanksWithTheMouse) {
  MakeHero(kSceneDungeon);
  // One more backward step would pass -14, so the speed is held at -14.
  hero_motion.hero_speed = -13.9f;
  hero_motion.hero_move_code = 2;
  Frame({kKeyS}, UpdateDungeonControl);
  EXPECT_FLOAT_EQ(hero_motion.hero_speed, -14.0f);

  // A mouse move of -10 while W is held gives state 3 and a bank of 0.5.
  Frame({kKeyW}, UpdateDungeonControl, -10);
  EXPECT_EQ(hero_motion.hero_move_state, 3) << "straight and turning";
  EXPECT_FLOAT_EQ(hero_motion.hero_roll_shift, 0.5f);
  // Turning back with no key held gives state 2 and brings the bank back to 0.
  Frame({}, UpdateDungeonControl, 10);
  EXPECT_EQ(hero_motion.hero_move_state, 2);
  EXPECT_FLOAT_EQ(hero_motion.hero_roll_shift, 0.0f);
}

TEST_F(HeroControlTest, JumpSprintAndGunCoolingLiveOnTheirKeys) {
  ActorType type{};
  type.jump_time = 12;
  Actor& hero = MakeHero(kSceneDungeon, type);
  EngineConfig& c = engine_config;
  c.sprint_add_actor_cam_speed_limit = 7;
  c.sprint_add_actor_cam_speed_up = 0.4f;
  c.energy_sprint_fall_speed = 0.2f;
  c.energy_gun_temper_fall_speed = 0.5f;
  c.add_gun_temper_fall_spd = 1.5f;

  hero.energy = 1;
  // The tapped Caps Lock starts the jump, and Shift and R, held in the same frame, add the sprint
  // and the gun cooling, each taking its own energy.
  Tap(kCapsLock);
  Frame({kLeftShift, kKeyR}, UpdateDungeonControl);
  EXPECT_EQ(hero_motion.hero_jump_strength, 12);
  // The jump lasts twice the type's jump time: 12 × 2 = 24 frames.
  EXPECT_EQ(hero_motion.hero_jump_frames, 24);
  EXPECT_FLOAT_EQ(hero_motion.sprint_speed_limit_add, 7);
  EXPECT_FLOAT_EQ(hero_motion.sprint_climb_add, 0.4f);
  EXPECT_FLOAT_EQ(hero_motion.hero_gun_cooling, -1.5f);
  // The energy is 1 − 0.5 for cooling − 0.2 for sprint, which leaves 0.3.
  EXPECT_FLOAT_EQ(hero.energy, 1 - 0.5f - 0.2f);

  // A second jump key during the jump is ignored, also once the jump is over.
  hero_motion.hero_jump_strength = 3;
  Tap(kCapsLock);
  Frame({kLeftShift, kKeyR}, UpdateDungeonControl);
  EXPECT_EQ(hero_motion.hero_jump_strength, 3);
  hero_motion.hero_jump_frames = 0;
  // Energy may end one step below 0; at 0 neither sprint nor cooling works.
  hero.energy = 0.1f;
  Frame({kLeftShift, kKeyR}, UpdateDungeonControl);
  EXPECT_EQ(hero_motion.hero_jump_frames, 0);
  // An energy of 0.1 still passes the check and then loses 0.7, so it ends below 0.
  EXPECT_LT(hero.energy, 0.0f);
  hero.energy = 0;
  Frame({kLeftShift, kKeyR}, UpdateDungeonControl);
  EXPECT_EQ(hero_motion.sprint_speed_limit_add, 0.0f);
  EXPECT_EQ(hero_motion.sprint_climb_add, 0.0f);
  EXPECT_EQ(hero_motion.hero_gun_cooling, 0.0f);
  EXPECT_EQ(hero.energy, 0.0f);
}

TEST_F(HeroControlTest, TheInventoryKeyOpensTheDroidsPanelUnlessTheEditorHoldsAnObject) {
  Actor& hero = MakeHero(kSceneDungeon);
  for (const char* item : {"battery_1", "repair_box_1"}) hero.inventory.Append() = {item, 1};
  StartMedia();
  interface_assets.sprite_gui_droid_inventory = 70;
  sprite_create(70, 300, 200);
  engine_config.show_inventory_maxtime = 250;

  editor.editor_edit_mode = 1;
  Tap(kKeyI);
  Frame({}, UpdateDungeonControl);
  EXPECT_EQ(droid_inventory_panel.droid_inventory_open, 0);
  EXPECT_EQ(key_released(kKeyI), 1) << "the key is left to the editor";

  editor.editor_edit_mode = 0;
  Tap(kKeyI);
  Frame({}, UpdateDungeonControl);
  const DroidInventoryPanelState& fx = droid_inventory_panel;
  EXPECT_EQ(fx.droid_inventory_open, 1);
  EXPECT_EQ(fx.droid_inventory_count, 2);
  EXPECT_EQ(fx.droid_inventory_lines, 3);
  EXPECT_EQ(fx.droid_inventory_time, 250);
  EXPECT_EQ(fx.droid_inventory_alpha, 255);
  // The panel's position is checked for a sprite of 300 by 200.
  EXPECT_EQ(fx.droid_inventory_x, 400 + 100);
  EXPECT_EQ(fx.droid_inventory_y, 300 - 100);
  Tap(kKeyI);
  Frame({}, UpdateDungeonControl);
  EXPECT_EQ(fx.droid_inventory_open, 0);
}

TEST_F(HeroControlTest, TheGravityCatcherTakesTheObjectAndShowsItTranslucent) {
  Actor& hero = MakeHero(kSceneDungeon);
  engine_config.carry_object_trans = 150;
  CreateCube(1, 2);
  CreateMaterial(44, 0);
  SetMaterialColor(44, 0, PackColour(10, 20, 30));
  CreateEntity(40, MeshID(1), MaterialID(44));
  // The catch ray's result is set as if it had hit entity 40.
  pick_rays.catch_target_valid = 1;
  pick_rays.catch_target_entity = 40;

  Tap(kKeyF);
  Frame({}, UpdateDungeonControl);
  EXPECT_EQ(hero.carried_entity, 40);
  const kengine::EngineModel& model = kengine::engine_model();
  const auto& carry = *model.materials.at(number_pools.carry_material);
  EXPECT_EQ(carry.blending, 3);
  // The carry material is white, uses blending mode 3 and takes the configured 150 as its alpha.
  EXPECT_EQ(carry.diffuse, PackColour(255, 255, 255, 150));
  EXPECT_EQ(model.entities.at(40).material.get(), &carry);
  EXPECT_EQ(model.materials.at(number_pools.pick_highlight_material)->diffuse,
            PackColour(10, 20, 30))
      << "the object's own material is kept for its release";

  // Holding one, or a target freed since the catch ray saw it: nothing is taken.
  hero.carried_entity = 0;
  // Once the entity is freed, the catch target left over from before no longer counts.
  FreeEntity(40);
  Tap(kKeyF);
  Frame({}, UpdateDungeonControl);
  EXPECT_EQ(hero.carried_entity, 0);
}

// --- town ---

TEST_F(HeroControlTest, TheTownWalkerWalksStepsAsideAndCrouches) {
  struct Case {
    const char* what;
    Keys keys;
    std::string type;
    int8_t code;
    int64_t state;
    float speed, x, y, z;  // from speed 1, heading +x, speed factor 2
    float crouch;
  } cases[] = {
      {"W", {kKeyW}, "human", 1, 1, 1.3f, 2.6f, 0, 0, 0},
      {"S: full speed back", {kKeyS}, "human", 2, 2, 1.3f, -2.6f, 0, 0, 0},
      {"A alone", {kKeyA}, "human", 3, 0, 1.3f / 1.025f, 0, 0, -2.6f / 1.025f, 0},
      {"W and D: slower aside",
       {kKeyW, kKeyD},
       "human",
       4,
       1,
       1.6f / 1.1f,
       2.6f,
       0,
       3.2f / 1.1f,
       0},
      {"E: only the camera hero rises", {kKeyE}, "human", 0, 0, 1, 0, 0, 0, 0},
      {"E for the camera hero", {kKeyE}, "hero_camera", 0, 1, 1, 0, 0.6f, 0, 0},
      {"Ctrl", {kLeftCtrl}, "human", 0, 0, 1, 0, 0, 0, -3.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Only the hero_camera type rises on E; the human type ignores it.
    MakeHero(kSceneTown, {}, c.type);
    hero_values.hero_speed_factor = 2;
    hero_motion.hero_speed = 1;
    hero_motion.hero_move_code = 4;
    hero_motion.hero_crouch_offset = -3.2f;
    TurnCamera(-90);
    // Every case starts from speed 1, move code 4 and a crouch offset of -3.2; the offset goes
    // back to 0 unless Ctrl is held.
    Frame(c.keys, UpdateTownControl);
    const HeroMotionState& m = hero_motion;
    // S runs backwards at full speed, -2.6, where the race flyer took only half a step. A alone
    // divides the speed by 1.025.
    EXPECT_EQ(m.hero_move_code, c.code);
    EXPECT_EQ(m.hero_move_state, c.state);
    EXPECT_NEAR(m.hero_speed, c.speed, 1e-5);
    // The heading 270 - 360 goes through the game's rough degree factor.
    EXPECT_NEAR(m.hero_move_x, c.x, 5e-3);
    EXPECT_NEAR(m.hero_move_y, c.y, 1e-5);
    EXPECT_NEAR(m.hero_move_z, c.z, 5e-3);
    EXPECT_FLOAT_EQ(m.hero_crouch_offset, c.crouch);
    TearDown();
  }
}

TEST_F(HeroControlTest, EachSceneTypeHoldsThePitchWithinItsLimit) {
  struct Case {
    int64_t scene_type;
    void (*step)();
    float pitch;
  } cases[] = {
      {kSceneRace, UpdateRaceControl, -80},
      {kSceneDungeon, UpdateDungeonControl, -80},
      {kSceneTown, UpdateTownControl, -45},  // the scene's own limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene_type);
    SetUp();
    MakeHero(c.scene_type);
    race_values.race_countdown = 0;
    game_start.hero_pitch_limit = 45;
    hero_motion.hero_pitch = -120;
    // From -120, race and dungeon clamp the pitch to the camera's 80, and town clamps it to the
    // game start's 45.
    Frame({}, c.step);
    EXPECT_FLOAT_EQ(hero_motion.hero_pitch, c.pitch);
    TearDown();
  }
}

}  // namespace
