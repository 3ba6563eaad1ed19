// Quests: the offer, the start and completion conditions, completion with its item moves and end
// event, and the end that closes the diary entry and moves the number to the done or failed list.
#include "town/quests.h"

#include <functional>

#include "model/event_flags.h"
#include "town_fixture.h"

namespace {

// Three quests with ids 1, 2 and 3, each with open start conditions and its dialogue, all listed
// in that order on one quest giver placed as entity 5.
class QuestsTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    AddQuest("q_before", 1);
    AddQuest("q_main", 2);
    AddQuest("q_after", 3);
    NpcType& giver = AddPerson("Giver", "quest_giver", 5);
    for (const char* key : {"q_before", "q_main", "q_after"}) giver.quests.Append() = key;
  }
  static Quest& Main() { return quest_data.QuestData.FindOrAdd("q_main"); }
  static void Flag(const std::string& name, int8_t value) {
    event_flags.EventFlags.FindOrAdd(name) = value;
  }
};

// The giver offers the first of its quests whose id is in none of the done, active and failed
// lists; with none left, or for a name that is no townsperson type, the answer is "none".
TEST_F(QuestsTest, ANpcOffersItsFirstQuestInNoList) {
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "q_before");
  quest_lists.DoneQuestIds.Append() = 1;
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "q_main");
  quest_lists.ActiveQuestIds.Append() = 2;
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "q_after");
  quest_lists.FailedQuestIds.Append() = 3;
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "none");
  EXPECT_EQ(GetNpcFreeQuest("Nobody"), "none");
}

// A quest whose dialogue the quest texts lack would open an empty window: it is passed over.
TEST_F(QuestsTest, AQuestWithoutItsDialogueIsNeverOffered) {
  quest_texts.QuestTexts.Delete("q_before");
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "q_main");
  // Keeping the quest's text entry is not enough: without its "prg.1" page the quest is passed
  // over as well.
  quest_texts.QuestTexts.FindOrAdd("q_main").pages.Delete("prg.1");
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "q_after");
}

TEST_F(QuestsTest, StartConditions) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    int64_t offered;
  };
  // Item lists are "item,count" entries split by "|": any entry held at its count withholds the
  // quest, and reading stops at an empty entry, so the grain after "||" is never checked. The
  // quest conditions take the other quest's id as text; an event condition reads an unset flag as
  // 0.
  const std::vector<Case> cases = {
      {"no condition", [] {}, 1},
      {"any equipment condition withholds it for good", [] { Main().cnd_have_equip = "radio"; }, 0},
      {"an absent equipment condition is not \"none\"", [] { Main().cnd_have_equip = ""; }, 0},
      // The item condition withholds the quest while the items are held: the opposite sense of
      // the completion test.
      {"4 grain held, 5 listed",
       [] {
         Main().cnd_have_item = "grain,5";
         Give("grain", 4);
       },
       1},
      {"5 grain held, 5 listed",
       [] {
         Main().cnd_have_item = "grain,5";
         Give("grain", 5);
       },
       0},
      {"any listed item held",
       [] {
         Main().cnd_have_item = "wood,1|grain,5";
         Give("grain", 9);
       },
       0},
      {"an empty entry ends the item list",
       [] {
         Main().cnd_have_item = "wood,1||grain,5";
         Give("grain", 9);
       },
       1},
      {"the required quest is not active", [] { Main().cnd_qst_active = "1"; }, 0},
      {"the required quest is active",
       [] {
         Main().cnd_qst_active = "1";
         quest_lists.ActiveQuestIds.Append() = 1;
       },
       1},
      {"the required quest is active, not done",
       [] {
         Main().cnd_qst_done = "1";
         quest_lists.ActiveQuestIds.Append() = 1;
       },
       0},
      {"the required quest is done",
       [] {
         Main().cnd_qst_done = "1";
         quest_lists.DoneQuestIds.Append() = 1;
       },
       1},
      {"a flag never set reads 0", [] { AddCondition(Main().cnd_events, "gate_open", 0); }, 1},
      {"a flag at another value",
       [] {
         AddCondition(Main().cnd_events, "gate_open", 0);
         Flag("gate_open", 1);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // q_main is rebuilt through AddQuest because a blank Quest has empty condition strings, and an
    // empty equipment condition withholds the quest.
    Main() = Quest{};
    AddQuest("q_main", 2);
    inventory.Inventory.Clear();
    quest_lists = QuestListsState{};
    event_flags.EventFlags.Clear();
    c.arrange();
    EXPECT_EQ(CanOfferQuest("q_main"), c.offered);
  }
  // The key "none", an empty key and a key with no quest record are never offered.
  EXPECT_EQ(CanOfferQuest("none"), 0);
  EXPECT_EQ(CanOfferQuest(""), 0);
  EXPECT_EQ(CanOfferQuest("q_unknown"), 0);
}

TEST_F(QuestsTest, CompletionConditions) {
  // Completion needs every listed item at its count and every event condition at its value; either
  // alone is not enough.
  Main().cmplt_have_item = "grain,5|medkit,1";
  AddCondition(Main().cmplt_events, "pump_fixed", 1);
  EXPECT_EQ(IsQuestComplete("q_main"), 0);
  Give("grain", 5);
  Give("medkit", 1);
  EXPECT_EQ(IsQuestComplete("q_main"), 0);
  Flag("pump_fixed", 1);
  EXPECT_EQ(IsQuestComplete("q_main"), 1);
  // The first row is the grain, given first: 4 of 5 undoes the completion.
  inventory.Inventory.First()->count = 4;
  EXPECT_EQ(IsQuestComplete("q_main"), 0);
  EXPECT_EQ(IsQuestComplete("none"), 0);
}

// The completion items are taken first, then the rewards are given in list order, each with a
// screen message; credits go to town_values.credits rather than the inventory, and the grain row,
// brought to 0, leaves the inventory.
TEST_F(QuestsTest, CompletingHandsOverThenRewardsInListOrderAndSetsTheEndEvent) {
  Main().cmplt_have_item = "grain,5";
  Main().reward = "credits,300|medkit,1";
  Main().end_event = "pump_fixed";
  Main().end_event_value = 2;
  Give("grain", 5);
  town_values.credits = 10;
  CompleteQuest("q_main");
  EXPECT_EQ(InventoryRows(), Texts{"medkit:1"});
  EXPECT_EQ(town_values.credits, 310);
  EXPECT_EQ(Messages(),
            (Texts{"Remove from inventory :|   -5 grain.", "Add to inventory :|   300 credit(s).",
                   "Add to inventory :|   1 medkit."}));
  EXPECT_EQ(event_flags.EventFlags.FindOrAdd("pump_fixed"), 2);
  // The lists and the diary are EndQuest's.
  EXPECT_EQ(Ids(quest_lists.DoneQuestIds), Texts{});
}

TEST_F(QuestsTest, AnEndEventNamedZeroOrEmptySetsNoFlag) {
  // Both names count as no event: after completing, the flag table stays empty.
  for (const char* name : {"0", ""}) {
    event_flags.EventFlags.Clear();
    Main().end_event = name;
    Main().end_event_value = 1;
    CompleteQuest("q_main");
    EXPECT_EQ(event_flags.EventFlags.Size(), 0) << '"' << name << '"';
  }
}

TEST_F(QuestsTest, AcceptedQuestsEndDoneOrFailed) {
  // Each acceptance appends the id to the active list and a diary entry with the key, the id, the
  // active status and a date above 0, in acceptance order.
  AcceptQuest("q_before");
  AcceptQuest("q_main");
  AcceptQuest("q_after");
  EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), (Texts{"1", "2", "3"}));
  std::vector<DiaryEntry> diary = Items(quest_lists.DiaryEntries);
  ASSERT_EQ(diary.size(), 3u);
  EXPECT_EQ(diary[1].quest_key, "q_main");
  EXPECT_EQ(diary[1].quest_id, 2);
  EXPECT_EQ(diary[1].status, kQuestActive);
  EXPECT_GT(diary[1].date, 0);

  // A second argument of 0 moves the id to the done list and 1 to the failed list; each leaves the
  // active list, and only its own diary entry changes status.
  EndQuest("q_main", 0);
  EndQuest("q_after", 1);
  EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{"1"});
  EXPECT_EQ(Ids(quest_lists.DoneQuestIds), Texts{"2"});
  EXPECT_EQ(Ids(quest_lists.FailedQuestIds), Texts{"3"});
  diary = Items(quest_lists.DiaryEntries);
  EXPECT_EQ(diary[0].status, kQuestActive);
  EXPECT_EQ(diary[1].status, kQuestDone);
  EXPECT_EQ(diary[2].status, kQuestFailed);
  // Never offered again.
  EXPECT_EQ(GetNpcFreeQuest("Giver"), "none");
}

}  // namespace
