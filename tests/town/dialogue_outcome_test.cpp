// The outcome of a dialogue left with "yes": by the dialogue's kind the jeep is repaired or
// recharged and paid for, a quest is accepted, completed or handed in, or its completion page
// opens.
#include "town/dialogue_outcome.h"

#include <functional>

#include "model/event_flags.h"
#include "model/town_windows.h"
#include "town/quests.h"
#include "town/town_fixture.h"

namespace {

// Fixture with one quest, q_pump, whose reward is 200 credits and whose end sets the event flag
// pump_fixed to 1; its completion page prg.9 has one answer that leaves with exit_yes.
class DialogueOutcomeTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    AddQuest("q_pump", 1).reward = "credits,200";
    quest_data.QuestData.FindOrAdd("q_pump").end_event = "pump_fixed";
    quest_data.QuestData.FindOrAdd("q_pump").end_event_value = 1;
    AddAnswer(AddPage("q_pump", "prg.9", "Thanks.", "none"), 1, "Bye.", "exit_yes");
    quest_texts.QuestTexts.FindOrAdd("q_pump").complete = "prg.9";
  }
  // Sets up a dialogue as if it had been left with yes, which is the only result the outcome acts
  // on.
  static void Accept(const std::string& kind) {
    dialogue.dialog_kind = kind;
    dialogue.dialog_result = "exit_yes";
  }
};

TEST_F(DialogueOutcomeTest, ADialogueLeftWithYesActsOnItsKind) {
  struct Case {
    const char* kind;
    std::function<void()> arrange;
    std::function<void()> check;
  };
  // Each case arranges its state, runs the outcome once and checks it; the loop resets the shared
  // state first, so no case sees what an earlier one left.
  const std::vector<Case> cases = {
      {"repair", [] { town_values.jeep_condition = 60; },
       [] {
         // At condition 60 the repair up to 100 costs 212, taken from the 1000 credits.
         EXPECT_EQ(town_values.jeep_repair_cost, 212);
         EXPECT_EQ(town_values.credits, 1000 - 212);
         EXPECT_EQ(town_values.jeep_condition, 100);
       }},
      {"recharge", [] { town_values.jeep_battery = 75; },
       [] {
         // Recharging from 75 to 100 costs 100, leaving 900.
         EXPECT_EQ(town_values.jeep_recharge_cost, 100);
         EXPECT_EQ(town_values.credits, 900);
         EXPECT_EQ(town_values.jeep_battery, 100);
       }},
      {"quest_start", [] { dialogue.dialog_file_key = "q_pump"; },
       [] {
         EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{"1"});
         ASSERT_EQ(quest_lists.DiaryEntries.Size(), 1);
         EXPECT_EQ(quest_lists.DiaryEntries.First()->quest_key, "q_pump");
         EXPECT_EQ(quest_lists.DiaryEntries.First()->status, kQuestActive);
         // Accepting pays nothing; the 200 credits come only when the quest ends.
         EXPECT_EQ(town_values.credits, 1000);
       }},
      // Accepted, completed and ended in the same frame.
      {"quest_start_end", [] { dialogue.dialog_file_key = "q_pump"; },
       [] {
         EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{});
         EXPECT_EQ(Ids(quest_lists.DoneQuestIds), Texts{"1"});
         EXPECT_EQ(quest_lists.DiaryEntries.First()->status, kQuestDone);
         // The 1000 start credits plus the 200 credits of the reward.
         EXPECT_EQ(town_values.credits, 1200);
         EXPECT_EQ(event_flags.EventFlags.FindOrAdd("pump_fixed"), 1);
       }},
      {"complete_ask", [] { dialogue.dialog_quest = "q_pump"; },
       [] {
         // complete_ask hands nothing in: it reopens the window on the quest's completion page,
         // with the kind switched to complete_ok for the next yes.
         EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
         EXPECT_EQ(dialogue.dialog_kind, "complete_ok");
         EXPECT_EQ(dialogue.dialog_page, "prg.9");
       }},
      {"complete_ok",
       [] {
         dialogue.dialog_quest = "q_pump";
         // The quest is accepted first, so that there is an active quest to hand in.
         AcceptQuest("q_pump");
       },
       [] {
         EXPECT_EQ(Ids(quest_lists.DoneQuestIds), Texts{"1"});
         EXPECT_EQ(town_values.credits, 1200);
       }},
      {"nothing_to_say", [] {}, [] { EXPECT_EQ(town_values.credits, 1000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    quest_lists = QuestListsState{};
    event_flags.EventFlags.Clear();
    town_values.credits = 1000;
    town_windows.current_window.clear();
    c.arrange();
    Accept(c.kind);
    ApplyDialogueOutcome();
    c.check();
    // Every kind clears the result, so a later frame does not act on it again.
    EXPECT_EQ(dialogue.dialog_result, "");
  }
}

// With no exit_yes in the result, a repair dialogue changes neither the credits nor the condition.
TEST_F(DialogueOutcomeTest, WithoutYesNothingHappens) {
  town_values.credits = 1000;
  town_values.jeep_condition = 60;
  dialogue.dialog_kind = "repair";
  ApplyDialogueOutcome();
  EXPECT_EQ(town_values.credits, 1000);
  EXPECT_EQ(town_values.jeep_condition, 60);
}

}  // namespace
