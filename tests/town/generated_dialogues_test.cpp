// The dialogues built at run time: nothing to say, the completion question and page, the jeep
// repair and recharge with their costs, and the random completion phrases.
#include "town/generated_dialogues.h"

#include <set>

#include "model/defs/random_phrases.h"
#include "model/town_windows.h"
#include "town/quests.h"
#include "town_fixture.h"

namespace {

// Each phrase list gets one entry, so every random choice in these tests gives a known text.
class GeneratedDialoguesTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    QuestCompletionPhrases& p = random_phrases.quest_completion_phrases;
    p.qst_cmpl_ask.Append() = "Is it done?";
    p.qst_cmpl_answ_yes.Append() = "Yes.";
    p.qst_cmpl_answ_no.Append() = "Not yet.";
  }
  // The answers of the shown page as "number|target".
  static Texts Answers() {
    // Only answer lines whose text begins with their own number and ". " are kept, as
    // "number|target".
    Texts out;
    for (const DialogueLine& line : Items(dialogue.DialogueLines))
      if (line.kind == "answer" && line.text.rfind(line.number + ". ", 0) == 0)
        out.push_back(line.number + "|" + line.target);
    return out;
  }
};

TEST_F(GeneratedDialoguesTest, NothingToSayHasOneGoodbye) {
  dialogue.nothing_to_say_text = "I don't have a task for you.";
  OpenNothingToSayDialog();
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(dialogue.dialog_kind, "nothing_to_say");
  // Page lines read "kind|number|text|target". Both the reply and the answer text end with a
  // space.
  EXPECT_EQ(PageLines(), (Texts{"npc_reply||I don't have a task for you. |", "blank_str|||",
                                "answer|1|1. It Is Clear. Goodbye. |exit_no"}));
  // Opening the dialog builds exactly one dialog.
  EXPECT_EQ(dialogue.BuiltDialogs.Size(), 1);
}

TEST_F(GeneratedDialoguesTest, TheJeepServicesAreOfferedWhenThereIsSomethingToDoAndTheMoneyForIt) {
  struct Case {
    const char* what;
    bool repair;
    int64_t level, credits, cost;
    Texts answers;
  };
  // Repair costs follow from the missing condition: 25 points give 133. A recharge of 50 missing
  // points costs 200. Credits equal to the cost are enough, but 199 against 200 is not, and with
  // nothing to do the cost is 0 whatever the money.
  const std::vector<Case> cases = {
      // 25 x 5.3 in single precision lies just above 132.5.
      {"repair at 75", true, 75, 1000, 133, {"1|exit_no", "2|exit_yes"}},
      {"repair at 75, too little money", true, 75, 120, 133, {"1|exit_no"}},
      {"repair at 75, just enough", true, 75, 133, 133, {"1|exit_no", "2|exit_yes"}},
      {"nothing to repair", true, 100, 5000, 0, {"1|exit_no"}},
      {"recharge at 50", false, 50, 1000, 200, {"1|exit_no", "2|exit_yes"}},
      {"recharge at 50, too little money", false, 50, 199, 200, {"1|exit_no"}},
      {"nothing to recharge", false, 100, 1000, 0, {"1|exit_no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    town_values.credits = c.credits;
    if (c.repair) {
      town_values.jeep_condition = c.level;
      OpenJeepRepairDialog();
      EXPECT_EQ(town_values.jeep_repair_cost, c.cost);
      EXPECT_EQ(dialogue.dialog_kind, "repair");
    } else {
      town_values.jeep_battery = c.level;
      OpenJeepRechargeDialog();
      EXPECT_EQ(town_values.jeep_recharge_cost, c.cost);
      EXPECT_EQ(dialogue.dialog_kind, "recharge");
    }
    EXPECT_EQ(Answers(), c.answers);
    // Both services use the same dialog file and page.
    EXPECT_EQ(dialogue.dialog_file_key, "jeep_repair");
    EXPECT_EQ(dialogue.dialog_page, "prg.1");
    EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  }
}

TEST_F(GeneratedDialoguesTest, TheCompletionQuestionOffersYesOnlyForACompleteQuest) {
  Quest& quest = AddQuest("q_pump", 1);
  // The requirement reads "item,count": two pump parts.
  quest.cmplt_have_item = "pump_part,2";
  dialogue.dialog_quest = "q_pump";
  OpenQuestCompletionAskDialog();
  EXPECT_EQ(dialogue.dialog_kind, "complete_ask");
  // The no answer keeps its number 2.
  EXPECT_EQ(PageLines(),
            (Texts{"npc_reply||Is it done? |", "blank_str|||", "answer|2|2. Not yet. |exit_no"}));
  // With both parts owned, the yes answer 1 leads to exit_yes and comes before no.
  Give("pump_part", 2);
  OpenQuestCompletionAskDialog();
  EXPECT_EQ(Answers(), (Texts{"1|exit_yes", "2|exit_no"}));
}

TEST_F(GeneratedDialoguesTest, TheCompletionPageIsTheQuestsOwn) {
  AddAnswer(AddPage("q_pump", "prg.9", "Thank you.", "none"), 1, "Goodbye.", "exit_yes");
  quest_texts.QuestTexts.FindOrAdd("q_pump").complete = "prg.9";
  dialogue.dialog_quest = "q_pump";
  OpenNothingToSayDialog();
  OpenQuestCompletionOkDialog();
  EXPECT_EQ(dialogue.BuiltDialogs.Size(), 0);
  EXPECT_EQ(dialogue.dialog_kind, "complete_ok");
  EXPECT_EQ(dialogue.dialog_page, "prg.9");
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(PageLines(),
            (Texts{"npc_reply||Thank you. |", "blank_str|||", "answer|1|1. Goodbye. |exit_yes"}));
  // A completion key naming no page shows an empty page.
  quest_texts.QuestTexts.FindOrAdd("q_pump").complete = "prg.5";
  OpenQuestCompletionOkDialog();
  EXPECT_EQ(PageLines(), Texts{"blank_str|||"});
}

TEST_F(GeneratedDialoguesTest, CompletionPhrasesAreDrawnFromTheirList) {
  random_phrases.quest_completion_phrases.qst_cmpl_ask.Append() = "So?";
  std::set<std::string> seen;
  // Two hundred draws from a list of two are expected to return both entries.
  for (int i = 0; i < 200; ++i) seen.insert(ChooseQuestCompletionPhrase("qst_cmpl_ask"));
  EXPECT_EQ(seen, (std::set<std::string>{"Is it done?", "So?"}));
  EXPECT_EQ(ChooseQuestCompletionPhrase("qst_other"), "");
  random_phrases.quest_completion_phrases.qst_cmpl_answ_no.Clear();
  EXPECT_EQ(ChooseQuestCompletionPhrase("qst_cmpl_answ_no"), "");
}

}  // namespace
