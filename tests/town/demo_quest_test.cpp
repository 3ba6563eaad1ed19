// The demo town's dialogues through the talk, the dialogue window and the frame's dialogue
// outcome, answered with the number keys: the elder's quest taken, its parts picked up, handed in
// for the reward; the jeep repaired and recharged; and the quest's end kept by the saved game
// across a restart.
#include <filesystem>

#include "defs/saved_game.h"
#include "defs/town_data.h"
#include "model/event_flags.h"
#include "model/game_start.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "town/inventory.h"
#include "town/talk.h"
#include "town/window_dispatch.h"
#include "town_fixture.h"

namespace {

constexpr int64_t kElder = 101, kMechanic = 102, kElectrician = 103;

class DemoQuestTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/data/town", dir_ / "data/town");
    StartTown();
    // What the first game start gives.
    town_values.credits = 1000;
    town_values.jeep_condition = 75;
    town_values.jeep_battery = 50;
  }

  // The town files read and the townspeople placed, as a start of the program does.
  static void StartTown() {
    LoadTownData();
    game_start.player_group = "vosker";
    townspeople.Npcs.FindOrAdd("Elder Ruun").entity = kElder;
    townspeople.Npcs.FindOrAdd("Mechanic Dorn").entity = kMechanic;
    townspeople.Npcs.FindOrAdd("Electrician Vey").entity = kElectrician;
  }

  // One frame with the number key released: the window, then the dialogue outcome.
  static void Press(int64_t key) {
    dialogue.dialog_answer = key;
    UpdateWindowDispatch();
  }
};

TEST_F(DemoQuestTest, TheElderGivesThePumpQuestAndPaysForTheParts) {
  ASSERT_EQ(StartDialog(kElder), 1);
  EXPECT_EQ(dialogue.dialog_kind, "quest_start");
  Press(1);  // "Tell me more."
  EXPECT_EQ(dialogue.dialog_page, "prg.2");
  Press(1);  // "I will bring them."
  EXPECT_EQ(town_windows.current_window, "");
  EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{"1"});
  ASSERT_EQ(quest_lists.DiaryEntries.Size(), 1);
  EXPECT_EQ(quest_lists.DiaryEntries.First()->quest_key, "Water pump");

  // Without the parts only "not yet" is there.
  StartDialog(kElder);
  EXPECT_EQ(dialogue.dialog_kind, "complete_ask");
  Press(1);
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  Press(2);
  EXPECT_EQ(town_windows.current_window, "");

  // The two parts lying in the town, taken into the jeep.
  ChangeInventoryItem("pump_part", 1);
  ChangeInventoryItem("pump_part", 1);
  const int64_t goods_before = GetInventoryCount("repair_kit_1");

  StartDialog(kElder);
  Press(1);  // yes: the quest's completion page opens
  EXPECT_EQ(dialogue.dialog_kind, "complete_ok");
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  Press(1);  // "Goodbye."
  EXPECT_EQ(town_windows.current_window, "");
  EXPECT_EQ(GetInventoryCount("pump_part"), 0);
  EXPECT_EQ(GetInventoryCount("repair_kit_1"), goods_before + 1);
  EXPECT_EQ(town_values.credits, 1200);
  EXPECT_EQ(event_flags.EventFlags.FindOrAdd("pump_fixed"), 1);
  EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{});
  EXPECT_EQ(Ids(quest_lists.DoneQuestIds), Texts{"1"});
  EXPECT_EQ(quest_lists.DiaryEntries.First()->status, kQuestDone);
}

TEST_F(DemoQuestTest, TheMechanicRepairsAndTheElectricianRecharges) {
  StartDialog(kMechanic);
  EXPECT_EQ(dialogue.dialog_kind, "repair");
  Press(2);
  EXPECT_EQ(town_values.jeep_condition, 100);
  EXPECT_EQ(town_values.credits, 1000 - 133);
  StartDialog(kElectrician);
  EXPECT_EQ(dialogue.dialog_kind, "recharge");
  Press(2);
  EXPECT_EQ(town_values.jeep_battery, 100);
  EXPECT_EQ(town_values.credits, 1000 - 133 - 200);
  // Nothing left to do: only "no" is offered.
  StartDialog(kMechanic);
  Press(2);
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  Press(1);
  EXPECT_EQ(town_windows.current_window, "");
  EXPECT_EQ(town_values.credits, 1000 - 133 - 200);
}

TEST_F(DemoQuestTest, TheSavedGameKeepsTheQuestsEndAcrossARestart) {
  StartDialog(kElder);
  Press(1);
  Press(1);
  ChangeInventoryItem("pump_part", 2);
  StartDialog(kElder);
  Press(1);
  Press(1);
  ASSERT_EQ(Ids(quest_lists.DoneQuestIds), Texts{"1"});
  SaveGame();

  Restart();
  StartTown();
  ReadSavedGameBack();
  EXPECT_EQ(event_flags.EventFlags.FindOrAdd("pump_fixed"), 1);
  // The quest lists start empty; the flag alone keeps the pump quest from being offered again.
  StartDialog(kElder);
  EXPECT_EQ(dialogue.dialog_kind, "nothing_to_say");

  // Without the saved game it is offered anew.
  std::filesystem::remove(dir_ / "data/auto_save.dat");
  Restart();
  StartTown();
  StartDialog(kElder);
  EXPECT_EQ(dialogue.dialog_kind, "quest_start");
}

}  // namespace
