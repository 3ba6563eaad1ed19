// Mouse look, and the battle scenes' look with the right button.
#include "game/mouse_look.h"

#include "hero_fixture.h"
#include "model/data_model.h"
#include "model/editor.h"
#include "model/town_windows.h"

namespace {

using MouseLookTest = HeroTest;

TEST_F(MouseLookTest, MouseLookTurnsTheViewByTheSceneTypeAndTheHeroType) {
  struct Case {
    const char* what;
    int64_t scene_type;
    int8_t pitch_locked;
    float turn_factor;
    bool editor_open;
    float pitch, yaw, turn_x;  // after a move of (10, 4) from pitch 5, yaw 20
  } cases[] = {
      // 0.15 per mouse unit, times the hero type's factor.
      {"town", kSceneTown, 0, 1.0f, false, 5 - 0.6f, 20 - 1.5f, 10},
      {"dungeon, slower turning type", kSceneDungeon, 0, 0.5f, false, 5 - 0.3f, 20 - 0.75f, 10},
      {"race: the keys turn", kSceneRace, 0, 1.0f, false, 5 - 0.6f, 20, 10},
      {"pitch held level", kSceneTown, 1, 1.0f, false, 0, 20 - 1.5f, 10},
      {"battle: only the right button looks", kSceneSmallBattle, 0, 1.0f, false, 5, 20, 0},
      {"the editor's menu is open", kSceneTown, 0, 1.0f, true, 5, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs SetUp and TearDown itself, so what one case sets does not carry into the
    // next.
    SetUp();
    world_values.scene_type = c.scene_type;
    hero_values.hero_pitch_locked = c.pitch_locked;
    hero_values.hero_turn_factor = c.turn_factor;
    editor.editor_active = c.editor_open ? 1 : 0;
    hero_motion.hero_pitch = 5;
    hero_motion.hero_yaw = 20;
    // Neither step sets 99: reading 10 shows the move's x was stored, and reading 0 shows the look
    // cleared it.
    hero_motion.mouse_turn_x = 99;
    input_mouse_move_event(10, 4);
    Read();
    UpdateMouseLook();
    // Both look steps run in every case; without the right button held, the battle step turns
    // nothing.
    UpdateBattleMouseLook();
    EXPECT_FLOAT_EQ(hero_motion.hero_pitch, c.pitch);
    EXPECT_FLOAT_EQ(hero_motion.hero_yaw, c.yaw);
    EXPECT_FLOAT_EQ(hero_motion.mouse_turn_x, c.turn_x);
    TearDown();
  }
}

TEST_F(MouseLookTest, InABattleTheViewTurnsWhileTheRightButtonIsHeld) {
  world_values.scene_type = kSceneBigBattle;
  hero_values.hero_pitch_locked = 1;
  hero_motion.hero_pitch = -30;
  input_mouse_button_event(2, true);
  input_mouse_move_event(-20, 8);
  RunFramePass();
  // From the start yaw of 0, a move of -20 turns the view by 20 * 0.15 = 3.
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 3.0f);
  EXPECT_FLOAT_EQ(hero_motion.hero_pitch, 0.0f) << "a level pitch holds in battle look too";
  // With the button up, the same move turns nothing.
  input_mouse_button_event(2, false);
  input_mouse_move_event(-20, 8);
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 3.0f);
}

// With the diary open, the look waits while F1 still switches the window. Once no window is open,
// a move of 30 turns the yaw by 30 * 0.15 = 4.5.
TEST_F(MouseLookTest, TheWorldControlGateStopsTheLookButNotTheTownWindowKeys) {
  MakeHero(kSceneTown);
  hero_motion.hero_yaw = 10;
  town_windows.current_window = kTownWindowDiary;
  input_mouse_move_event(30, 0);
  Tap(0x3B);  // F1 turns to the jeep panel
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 10.0f);
  EXPECT_EQ(town_windows.current_window, kTownWindowJeepInfo);
  town_windows.current_window.clear();
  input_mouse_move_event(30, 0);
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 10.0f - 4.5f);
}

}  // namespace
