// The town window keys: F1, F2 and F3 open their window in place of another or close it, the
// opening centres the mouse and holds the hero, and the number keys answer while a window is open.
#include "town/town_window_keys.h"

#include "model/actors.h"
#include "model/arrival.h"
#include "model/diary.h"
#include "model/inventory_window.h"
#include "model/pause_menu.h"
#include "model/player_control.h"
#include "model/town_windows.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "window_fixture.h"

namespace {

constexpr int kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D;

class TownWindowKeysTest : public TownWindowTest {
 protected:
  void SetUp() override {
    TownWindowTest::SetUp();
    world_values.scene_type = kSceneTown;
    Catalogue("stone", 2.5f, "Stone", "resource");
    Give("stone", 10);
  }
  // The keys go down and up before the frame's keys are tested.
  static void Press(std::initializer_list<int> keys) {
    for (int key : keys) {
      input_key_event(key, true);
      input_key_event(key, false);
    }
    UpdateTownWindowKeys();
  }
};

TEST_F(TownWindowKeysTest, EachKeyTogglesItsWindowInPlaceOfAnother) {
  // The window before, the keys released in one frame, the window after.
  const struct {
    const char* before;
    std::initializer_list<int> keys;
    const char* after;
  } cases[] = {
      {"", {kF1}, kTownWindowJeepInfo},
      {kTownWindowJeepInfo, {kF1}, ""},
      {"", {kF2}, kTownWindowInventory},
      {kTownWindowInventory, {kF2}, ""},
      {"", {kF3}, kTownWindowDiary},
      {kTownWindowDiary, {kF3}, ""},
      {kTownWindowJeepInfo, {kF2}, kTownWindowInventory},
      {"", {kF1, kF2}, kTownWindowInventory},
      {kTownWindowInventory, {kF3}, kTownWindowDiary},
      {kTownWindowDiary, {kF1}, kTownWindowJeepInfo},
      {kTownWindowDialog, {kF2}, kTownWindowInventory},
      {kTownWindowTrading, {kF1}, kTownWindowJeepInfo},
      {kTownWindowJeepInfo, {kF1, kF2}, kTownWindowInventory},
  };
  for (const auto& c : cases) {
    town_windows.current_window = c.before;
    Press(c.keys);
    EXPECT_EQ(town_windows.current_window, c.after) << "from '" << c.before << "'";
  }
}

TEST_F(TownWindowKeysTest, OpeningBuildsTheWindowCentresTheMouseAndHoldsTheHero) {
  actors.hero_actor_name = kHeroActorName;
  Actor& hero = actors.Actors.FindOrAdd(kHeroActorName);
  hero.model_entity = 42;
  CreateEntity2(42, 0, 0, 12.5f, 3.0f, -40.0f);
  settings.screen_width = 1280;
  settings.screen_height = 1024;
  inventory_window.inventory_tab = 2;
  Press({kF2});
  EXPECT_EQ(inventory_window.inventory_tab, 0);
  EXPECT_EQ(inventory_window.InventoryView.Size(), 1);
  int x = 0, y = 0;
  mouse_position(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(640, 512));
  const HeroMotionState& m = hero_motion;
  EXPECT_EQ(std::tuple(m.hero_anchor_x, m.hero_anchor_y, m.hero_anchor_z),
            std::tuple(12.5f, 3.0f, -40.0f));

  // The diary builds its list and its text.
  DiaryEntry& entry = quest_lists.DiaryEntries.Append();
  entry.quest_key = "q_pump";
  AddQuest("q_pump", 1).info = "Bring two pump parts.";
  Press({kF3});
  EXPECT_EQ(diary_window.DiaryLines.Size(), 1);
  EXPECT_EQ(diary_window.DiaryTextLines.Size(), 1);
  // Closing leaves the anchor and the mouse alone.
  MoveEntity2(42, 0, 0, 0, kSpaceWorld);
  mouse_set_position(5, 5);
  Press({kF3});
  EXPECT_EQ(town_windows.current_window, "");
  EXPECT_EQ(m.hero_anchor_x, 12.5f);
  mouse_position(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(5, 5));
}

TEST_F(TownWindowKeysTest, TheLastNumberKeyInTheOrder51234AnswersWhileAWindowIsOpen) {
  const struct {
    std::initializer_list<int> keys;  // scan codes of 1 ... 5 are 2 ... 6
    int64_t answer;
  } cases[] = {{{}, 0},           {{0x02}, 1},       {{0x06}, 5}, {{0x02, 0x05}, 4},
               {{0x06, 0x02}, 1}, {{0x04, 0x03}, 3}, {{0x07}, 0}};
  for (const auto& c : cases) {
    town_windows.current_window = kTownWindowDialog;
    dialogue.dialog_answer = 9;
    Press(c.keys);
    EXPECT_EQ(dialogue.dialog_answer, c.answer);
  }
  // No window: the number keys are left for others.
  town_windows.current_window.clear();
  dialogue.dialog_answer = 0;
  Press({0x02});
  EXPECT_EQ(dialogue.dialog_answer, 0);
  EXPECT_EQ(key_released(0x02), 1);
}

TEST_F(TownWindowKeysTest, OutsideTheTownAndDuringAnArrivalOrThePauseMenuTheKeysRest) {
  const struct {
    const char* what;
    int64_t scene_type, teleport_state, pause;
  } cases[] = {{"dungeon", kSceneDungeon, 0, 0},
               {"battle", kSceneSmallBattle, 0, 0},
               {"arrival", kSceneTown, 1, 0},
               {"pause menu", kSceneTown, 0, 1}};
  for (const auto& c : cases) {
    world_values.scene_type = c.scene_type;
    arrival.teleport_state = c.teleport_state;
    pause_menu.pause_menu_open = c.pause;
    town_windows.current_window = kTownWindowDialog;
    dialogue.dialog_answer = 0;
    Press({kF1, 0x02});
    EXPECT_EQ(town_windows.current_window, kTownWindowDialog) << c.what;
    EXPECT_EQ(dialogue.dialog_answer, 0) << c.what;
    input_reset();
  }
}

}  // namespace
