// Talking to a townsperson: the person found by the entity, and by the role the jeep service,
// the trade window or a quest giver's dialogue.
#include "town/talk.h"

#include "model/defs/random_phrases.h"
#include "model/defs/relations.h"
#include "model/game_start.h"
#include "model/town_windows.h"
#include "model/trade.h"
#include "town_fixture.h"

namespace {

class TalkTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    game_start.player_group = "vosker";
    town_values.credits = 1000;
    town_values.jeep_condition = 75;
    town_values.jeep_battery = 50;
    random_phrases.quest_completion_phrases.qst_cmpl_ask.Append() = "Done?";
    random_phrases.quest_completion_phrases.qst_cmpl_answ_no.Append() = "No.";
    random_phrases.quest_completion_phrases.qst_cmpl_answ_yes.Append() = "Yes.";

    AddPerson("Dorn", "mechanic", 11).ico = 77;
    AddPerson("Vey", "electrician", 12);
    AddPerson("Sella", "trader_resourse", 13).group = "traders";
    NpcType& ruun = AddPerson("Ruun", "quest_giver", 14);
    ruun.quests.Append() = "q_pump";
    ruun.quests.Append() = "q_next";
    AddQuest("q_pump", 1).cmplt_have_item = "pump_part,2";
    AddQuest("q_next", 2).cnd_qst_done = "1";
    AddAnswer(AddPage("q_pump", "prg.1", "The pump has stopped.", "none"), 1, "I will fix it.",
              "exit_yes");

    TradeFactors& f = relations.trade_factors;
    f.trade_good = {0.9f, 1.1f, 70};
    f.trade_neutral = {0.7f, 1.3f, 50};
    f.trade_bad = {0.5f, 1.8f, 25};
  }
  static void Relation(int8_t value) {
    relations.Relations.FindOrAdd("traders").relations.FindOrAdd("vosker") = value;
  }
};

TEST_F(TalkTest, AnEntityOfNoTownspersonDoesNothing) {
  for (int64_t entity : {0, 99}) {
    EXPECT_EQ(StartDialog(entity), 0);
    EXPECT_EQ(town_windows.current_window, "");
    EXPECT_EQ(dialogue.talking_npc, "");
  }
  // A type never placed has no townsperson, whatever the entity.
  AddPerson("Unplaced", "mechanic", 0);
  EXPECT_EQ(StartDialog(0), 0);
}

TEST_F(TalkTest, ATownspersonOfAnEarlierSceneDoesNotAnswer) {
  // The scene change forgets the townspeople; Dorn's entity number is nobody's then.
  townspeople.Npcs.Clear();
  EXPECT_EQ(StartDialog(11), 0);
  EXPECT_EQ(town_windows.current_window, "");
  // The next scene places Vey under that number: it is Vey who answers.
  townspeople.Npcs.FindOrAdd("Vey").entity = 11;
  EXPECT_EQ(StartDialog(11), 1);
  EXPECT_EQ(dialogue.dialog_kind, "recharge");
}

TEST_F(TalkTest, TheMechanicRepairsAndTheElectricianRecharges) {
  EXPECT_EQ(StartDialog(11), 1);
  EXPECT_EQ(dialogue.dialog_kind, "repair");
  EXPECT_EQ(dialogue.npc_role_value, 77);
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(DrawnInto(number_pools.npc_info_sprite).size(), 7u);
  EXPECT_EQ(dialogue.talking_npc, "");
  EXPECT_EQ(StartDialog(12), 1);
  EXPECT_EQ(dialogue.dialog_kind, "recharge");
}

TEST_F(TalkTest, ATradersRelationChoosesThePriceFactors) {
  struct Case {
    int8_t relation;
    float sell, buy;
  };
  // Relation 2 is none of the three: it trades as neutral, on the first trade (whose factors
  // would otherwise be 0, every price 0) and after a bad one alike.
  for (const Case& c : {Case{2, 0.7f, 1.3f}, Case{1, 0.9f, 1.1f}, Case{-1, 0.5f, 1.8f},
                        Case{2, 0.7f, 1.3f}, Case{0, 0.7f, 1.3f}}) {
    Relation(c.relation);
    EXPECT_EQ(StartDialog(13), 1);
    EXPECT_EQ(trade_partner.trader_name, "Sella");
    EXPECT_EQ(trade_partner.trade_sell_factor, c.sell) << int{c.relation};
    EXPECT_EQ(trade_partner.trade_buy_factor, c.buy) << int{c.relation};
    EXPECT_EQ(town_windows.current_window, kTownWindowTrading);
  }
  EXPECT_TRUE(Logged("! Trade : relation 2 of traders is none of -1, 0, 1; trading as neutral !"));
}

TEST_F(TalkTest, AQuestGiverOffersHandsInOrHasNothingToSay) {
  EXPECT_EQ(StartDialog(14), 1);
  EXPECT_EQ(dialogue.dialog_kind, "quest_start");
  EXPECT_EQ(dialogue.dialog_file_key, "q_pump");
  EXPECT_EQ(dialogue.dialog_page, "prg.1");
  EXPECT_EQ(PageLines()[0], "npc_reply||The pump has stopped. |");

  // Already complete when offered: accepted and completed in one go.
  Give("pump_part", 2);
  StartDialog(14);
  EXPECT_EQ(dialogue.dialog_kind, "quest_start_end");

  // An active quest of the person is asked about.
  quest_lists.ActiveQuestIds.Append() = 1;
  StartDialog(14);
  EXPECT_EQ(dialogue.dialog_kind, "complete_ask");
  EXPECT_EQ(dialogue.dialog_quest, "q_pump");

  // The next free quest is q_next, whose condition (q_pump done) does not hold yet.
  quest_lists.ActiveQuestIds.Clear();
  quest_lists.FailedQuestIds.Append() = 1;
  StartDialog(14);
  EXPECT_EQ(dialogue.dialog_kind, "nothing_to_say");
  EXPECT_EQ(dialogue.offered_quest, "q_next");
  EXPECT_EQ(PageLines()[0], "npc_reply||I don't have a task for you. |");
}

}  // namespace
