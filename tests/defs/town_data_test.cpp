/*
 * Checks the town loaders, which fill NPC types and scripts, quest dialogues, quest data, the
 * trade catalogue, random phrases and relations from data/town files. They also check the
 * cross-checks LoadTownData makes between these files. Tests write files, call one loader or
 * LoadTownData through the LoadersTest helpers, and read records back by name. The expected error
 * order shows LoadTownData reading the dialogue texts, trade items, quest data, NPC types, phrases
 * and relations in turn. It ends by creating event flag 0 and logging two closing lines.
 */
#include "defs/town_data.h"

#include "defs/npc_types.h"
#include "defs/quest_data.h"
#include "defs/quest_texts.h"
#include "defs/trade_items.h"
#include "loaders_fixture.h"
#include "model/defs/random_phrases.h"
#include "model/defs/relations.h"
#include "model/defs/trade_items.h"
#include "model/event_flags.h"

namespace {

// A plain coordinate triple with defaulted equality, so a whole path compares in one EXPECT_EQ.
struct Point {
  float x, y, z;
  bool operator==(const Point&) const = default;
};

class TownDataTest : public LoadersTest {
 protected:
  // Copies the path points into Points in list order, for comparison against a literal vector.
  static std::vector<Point> Path(NpcType& npc) {
    std::vector<Point> points;
    for (const NpcPathPoint& p : Items(npc.path)) points.push_back({p.x, p.y, p.z});
    return points;
  }
};

// A line before any block, model=outside, sets nothing. Inside, the tab is dropped and MODEL
// lower-cased. Upper-case NPC_DATA opens no record, which leaves one NPC.
TEST_F(TownDataTest, NpcTypesAndScriptsFollowTheirBlockRules) {
  LoadWithSprites("data/town/npc_types.dat",
                  "model=outside\n"
                  "npc_data=Old Ivo\n"
                  "\tMODEL=townsman_1\n"
                  "race = human\n"  // blanks stay in these blocks: an unknown key
                  "model_scale=2\n"
                  "path=1, 2, 3\n"
                  "quests=q1,q2\n"
                  "smart_terrain=257\n"
                  "ico=ivo face.png\n"
                  "display_name=Ivo,1.2,0.5\n"
                  "END_NPC_DATA=x\n"
                  "npc_data=Old Ivo\n"
                  "path=\n"
                  "path=4,5,6;7,8,9\n"
                  "end_npc_data\n"
                  "NPC_DATA=ignored\n"
                  "npc_script=walk 1\n"
                  "type = path_move\n"
                  "main_anim = walk , 1.5\n"
                  "key_point_act_list = look,idle_1,120 ; rest,sit_1,300\n"
                  "anim_pause_act=delay,time_rnd,40,20\n"
                  "end_npc_data\n"  // not this block's end key
                  "key_point_act_if=random,30\n"
                  "End_Npc_Script\n",
                  LoadNpcTypes, {"ivo face.png"});
  EXPECT_EQ(npc_types.NpcTypes.Size(), 1);
  // model_scale is stored divided by 10, so 2 gives 0.2, and path coordinates are multiplied by
  // 10. The reopened block adds to the path, an empty path line adding a point at the origin.
  // smart_terrain stores 257 as 1, and display_name is kept whole.
  NpcType& ivo = Get(npc_types.NpcTypes, "Old Ivo");
  EXPECT_EQ(ivo.model, "townsman_1");
  EXPECT_EQ(ivo.race, "");
  EXPECT_EQ(ivo.model_scale, 0.2f);
  EXPECT_EQ(Path(ivo), (std::vector<Point>{{10, 20, 30}, {0, 0, 0}, {40, 50, 60}, {70, 80, 90}}));
  EXPECT_EQ(Items(ivo.quests), (Texts{"q1", "q2"}));
  EXPECT_EQ(ivo.smart_terrain, 1);
  // The portrait is a plain sprite (black is transparent).
  EXPECT_TRUE(PlainSprite(ivo.ico)) << ivo.ico;
  EXPECT_EQ(ivo.display_name, "Ivo,1.2,0.5");
  // Script lines lose their blanks, as type, main_anim and the act list show, though the name
  // "walk 1" keeps its blank. main_anim splits into name and speed, the act list splits on ';',
  // and key_point_act_if after end_npc_data still lands in the script.
  NpcScript& walk = Get(npc_types.NpcScripts, "walk 1");
  EXPECT_EQ(walk.type, "path_move");
  EXPECT_EQ(walk.main_anim, "walk");
  EXPECT_EQ(walk.main_anim_speed, 1.5f);
  EXPECT_EQ(Items(walk.key_point_act_list), (Texts{"look,idle_1,120", "rest,sit_1,300"}));
  EXPECT_EQ(walk.anim_pause_act, "delay,time_rnd,40,20");
  EXPECT_EQ(walk.key_point_act_if, "random,30");
}

// Lines with no current page are dropped: parag=prg.0 before any quest, npc_reply=lost, the first
// answer, and hero_reply=lost too. key_phrase and complete belong to the quest itself. A later
// npc_reply replaces the earlier one, each answer splits on '>' into number, text and target, and
// "answer " with a blank is unknown. Lower-case start_quest opens nothing, and the second
// Start_Quest,q1 reopens q1 with no current page before adding prg.2.
TEST_F(TownDataTest, QuestDialoguesFillPagesAndDropRepliesWithoutAPage) {
  Load("data/town/qst_txt_1.dat",
       "parag=prg.0\n"
       "Start_Quest,q1\n"
       "npc_reply=lost\n"
       "answer=1>lost>exit_no\n"
       "key_phrase=the pump\n"
       "complete=prg.9\n"
       "parag=prg.1\n"
       "npc_reply=Hello, stranger.\n"
       "npc_reply=Hello again.\n"
       "hero_reply=Hi.\n"
       "answer=2>Tell me more.>prg.2\n"
       "answer =1>unknown key>exit_no\n"
       "answer=1>Bye.>exit_no\n"
       "End_Of_Quest\n"
       "start_quest,q2\n"
       "Start_Quest,q1\n"
       "hero_reply=lost too\n"
       "parag=prg.2\n"
       "npc_reply=The pump is broken.\n"
       "End_Of_Quest\n",
       LoadQuestTexts);
  EXPECT_EQ(quest_texts.QuestTexts.Size(), 1);
  Dialog& q1 = Get(quest_texts.QuestTexts, "q1");
  EXPECT_EQ(q1.key_phrase, "the pump");
  EXPECT_EQ(q1.complete, "prg.9");
  EXPECT_EQ(q1.pages.Size(), 2);
  DialogPage& first = Get(q1.pages, "prg.1");
  EXPECT_EQ(first.npc_reply, "Hello again.");
  EXPECT_EQ(first.hero_reply, "Hi.");
  std::vector<DialogAnswer> answers = Items(first.answers);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].number, 2);
  EXPECT_EQ(answers[0].text, "Tell me more.");
  EXPECT_EQ(answers[0].target, "prg.2");
  EXPECT_EQ(answers[1].target, "exit_no");
  DialogPage& second = Get(q1.pages, "prg.2");
  EXPECT_EQ(second.npc_reply, "The pump is broken.");
  EXPECT_EQ(second.hero_reply, "");
}

// quest_id is cut to 12. cnd_have_item is kept as text, and info ends at the next '=' with its
// blank. cnd_events adds name,value pairs split on ';', and cmplt_events stores 257 as 1.
// end_event splits into name and value, and "reward " with a blank is an unknown key.
TEST_F(TownDataTest, QuestDataReadsConditionsAndTheEndEvent) {
  Load("data/town/qst_dat.dat",
       "Start_Data,q1\n"
       "quest_id=12.7\n"
       "cnd_have_equip=none\n"
       "cnd_have_item=pump_part,2|battery_1,1\n"
       "cnd_events=gate_open,1;pump_fixed,0\n"
       "cnd_events=\n"
       "cmplt_events=pump_fixed,257\n"
       "end_event=pump_fixed,1\n"
       "info=Fix the pump = please\n"
       "cnd_relation=-1\n"
       "reward =credits,100\n"
       "End_Data\n",
       LoadQuestData);
  Quest& q1 = Get(quest_data.QuestData, "q1");
  EXPECT_EQ(q1.quest_id, 12);
  EXPECT_EQ(q1.cnd_have_equip, "none");
  EXPECT_EQ(q1.cnd_have_item, "pump_part,2|battery_1,1");
  // The empty line adds no condition.
  std::vector<EventCondition> conditions = Items(q1.cnd_events);
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[0].name, "gate_open");
  EXPECT_EQ(conditions[0].value, 1);
  EXPECT_EQ(conditions[1].name, "pump_fixed");
  EXPECT_EQ(Items(q1.cmplt_events)[0].value, 1);
  EXPECT_EQ(q1.end_event, "pump_fixed");
  EXPECT_EQ(q1.end_event_value, 1);
  EXPECT_EQ(q1.info, "Fix the pump ");
  EXPECT_EQ(q1.cnd_relation, -1);
  EXPECT_EQ(q1.reward, "");
}

// "none" is no event condition; a reward item or an item to hand in that the trade catalogue does
// not hold (a quest that can never be completed), a quest without its dialogue, a quest a
// townsperson offers that the quest data does not hold and a townsperson without a portrait are
// logged with the quest or townsperson and the line.
TEST_F(TownDataTest, NoneIsNoConditionAndUnknownItemsAndQuestsAreLogged) {
  // Only repair_kit_1 is in the catalogue, yet credits draws no error as a reward while it is
  // reported as an item to hand in. The townsperson keeps q1, none and Q1 as written: none is
  // skipped, and Q1 is reported because it does not match q1's case.
  WriteFile("data/town/trade_item.dat", "repair_kit_1=60;Repair-kit;goods\n");
  WriteFile("data/town/npc_types.dat",
            "npc_data=Elder\n"
            "quests=q1,none,Q1\n"
            "end_npc_data\n");
  Load("data/town/qst_dat.dat",
       "Start_Data,q1\n"
       "cnd_events=none\n"
       "cmplt_events=none,0\n"
       "; the kit is spelt right, the part is not\n"
       "reward=credits,100|repair_kit_1,1|pump_prat,2\n"
       "cmplt_have_item=repair_kit_1,1|credits,5\n"
       "End_Data\n",
       LoadTownData);
  Quest& q1 = Get(quest_data.QuestData, "q1");
  EXPECT_TRUE(q1.cnd_events.Empty());
  EXPECT_TRUE(q1.cmplt_events.Empty());
  EXPECT_EQ(Items(Get(npc_types.NpcTypes, "Elder").quests), (Texts{"q1", "none", "Q1"}));
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "! ! Can't open file data\\town\\qst_txt_1.dat !",
                          "! Quest q1 has no dialogue in data\\town\\qst_txt_1.dat : it is never "
                          "offered ! (data\\town\\qst_dat.dat line 1) ",
                          "! Quest q1 : reward item not in the trade catalogue : pump_prat ! "
                          "(data\\town\\qst_dat.dat line 5) ",
                          "! Quest q1 : item to hand in not in the trade catalogue : credits ! "
                          "(data\\town\\qst_dat.dat line 6) ",
                          "! Townsperson Elder offers a quest that is not configured : Q1 ! "
                          "(data\\town\\npc_types.dat line 2) ",
                          "! Townsperson Elder has no portrait (ico) : the dialogue shows none ! "
                          "(data\\town\\npc_types.dat line 3) ",
                          "! ! Can't open file data\\town\\rnd_phrases.dat !",
                          "! ! Can't open file data\\town\\relations.dat !"}));
}

// A block left open runs to the end of its file, keeping what it read, and loading goes on.
TEST_F(TownDataTest, UnterminatedBlocksEndAtTheEndOfTheFile) {
  // Each case pairs a file text with a check run after loading. In the first, Start_Quest,q2
  // inside the open q1 opens nothing, so the answer joins q1's prg.1. In the second, "End_Data "
  // with a trailing blank is no end key, so reward still reaches q1. In the fourth, only the exact
  // End_Data closes the block, keeping reward=x,1 out.
  const std::vector<FileCase> cases = {
      {"Start_Quest,q1\nparag=prg.1\nnpc_reply=Hi.\nStart_Quest,q2\nanswer=1>Bye.>exit_no",
       [this] {
         EXPECT_EQ(quest_texts.QuestTexts.Size(), 1);
         DialogPage& page = Get(Get(quest_texts.QuestTexts, "q1").pages, "prg.1");
         EXPECT_EQ(page.npc_reply, "Hi.");
         EXPECT_EQ(Items(page.answers).size(), 1u);
       }},
      {"Start_Data,q1\nquest_id=3\nEnd_Data \nreward=kit,1\n",
       [this] {
         EXPECT_EQ(Get(quest_data.QuestData, "q1").quest_id, 3);
         EXPECT_EQ(Get(quest_data.QuestData, "q1").reward, "kit,1");
       }},
      // The end keys match as written: another letter case ends nothing.
      {"Start_Quest,q1\nparag=prg.1\nend_of_quest\nEND_OF_QUEST\nnpc_reply=Still q1.\n",
       [this] {
         EXPECT_EQ(Get(Get(quest_texts.QuestTexts, "q1").pages, "prg.1").npc_reply, "Still q1.");
       }},
      {"Start_Data,q1\nquest_id=3\nend_data\nEND_DATA\nreward=kit,1\nEnd_Data\nreward=x,1\n",
       [this] { EXPECT_EQ(Get(quest_data.QuestData, "q1").reward, "kit,1"); }},
      {"npc_script=idle 1\ntype=idle\n",
       [this] { EXPECT_EQ(Get(npc_types.NpcScripts, "idle 1").type, "idle"); }},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.text);
    ResetGameState();
    // All three files are written empty first so only the case's own file holds text; the start of
    // the text picks which file it replaces.
    WriteFile("data/town/qst_txt_1.dat", "");
    WriteFile("data/town/qst_dat.dat", "");
    WriteFile("data/town/npc_types.dat", "");
    std::string file = c.text.starts_with("Start_Quest")  ? "qst_txt_1.dat"
                       : c.text.starts_with("Start_Data") ? "qst_dat.dat"
                                                          : "npc_types.dat";
    WriteFile("data/town/" + file, c.text);
    LoadTownData();
    c.check();
  }
}

TEST_F(TownDataTest, TradeItemsPhrasesAndRelations) {
  // Lines are name=price;title;category. Names are lower-cased, so PUMP_PART replaces pump_part's
  // price 12.5 with 15 and its title, keeping the comma. The category files each name once under
  // resource or goods, and quest puts it in neither list.
  WriteFile("data/town/trade_item.dat",
            "; name=price;title;category\n"
            "Pump_Part=12.5;Pump part;resource\n"
            "battery_1=40;Battery;goods\n"
            "PUMP_PART=15;Pump part, new;resource\n"
            "ore=2;Iron ore;resource\n"
            "letter=0;A letter;quest\n");
  // Phrase keys match only as written in lower case, so QST_CMPL_ASK is ignored; repeated keys add
  // to their list in order.
  WriteFile("data/town/rnd_phrases.dat",
            "qst_cmpl_ask=Is it done?\n"
            "qst_cmpl_ask=Well?\n"
            "qst_cmpl_answ_no=Not yet.\n"
            "qst_cmpl_answ_yes=Done.\n"
            "QST_CMPL_ASK=ignored\n");
  // trade_good and trade_bad give sell factor, buy factor and stock chance, the chance cut to an
  // integer, so 10.9 gives 10; trade_neutral, absent, stays 0. Each relation line adds to the set
  // named before the colon, giving traders three entries. "relation " with a blank is unknown, so
  // no bandits set exists.
  WriteFile("data/town/relations.dat",
            "trade_good=0.8,1.1,60\n"
            "trade_bad=0.4,2,10.9\n"
            "relation=traders:vosker,1;bandits,-1\n"
            "relation=traders:miners,0\n"
            "relation =bandits:vosker,-1\n");
  LoadTownData();

  EXPECT_EQ(trade_items.TradeItems.Find("Pump_Part"), nullptr);
  TradeItem& part = Get(trade_items.TradeItems, "pump_part");
  EXPECT_EQ(part.price, 15.0f);
  EXPECT_EQ(part.title, "Pump part, new");
  Texts resources = Items(trade_items.ResourceNames);
  // Sorted first because the test fixes no order for the resource names.
  std::sort(resources.begin(), resources.end());
  EXPECT_EQ(resources, (Texts{"ore", "pump_part"}));
  EXPECT_EQ(Items(trade_items.GoodsNames), (Texts{"battery_1"}));

  QuestCompletionPhrases& phrases = random_phrases.quest_completion_phrases;
  EXPECT_EQ(Items(phrases.qst_cmpl_ask), (Texts{"Is it done?", "Well?"}));
  EXPECT_EQ(Items(phrases.qst_cmpl_answ_no), (Texts{"Not yet."}));
  EXPECT_EQ(Items(phrases.qst_cmpl_answ_yes), (Texts{"Done."}));

  const TradeFactors& factors = relations.trade_factors;
  EXPECT_EQ(factors.trade_good.sell_factor, 0.8f);
  EXPECT_EQ(factors.trade_good.buy_factor, 1.1f);
  EXPECT_EQ(factors.trade_good.stock_chance, 60);
  EXPECT_EQ(factors.trade_bad.stock_chance, 10);
  EXPECT_EQ(factors.trade_neutral.stock_chance, 0);
  RelationSet& traders = Get(relations.Relations, "traders");
  EXPECT_EQ(traders.relations.Size(), 3);
  EXPECT_EQ(traders.relations.Read("vosker"), 1);
  EXPECT_EQ(traders.relations.Read("bandits"), -1);
  EXPECT_EQ(relations.Relations.Find("bandits"), nullptr);
}

// Whatever the files hold, loading ends with the flag "0" and the two closing log lines.
TEST_F(TownDataTest, LoadingWithoutFilesStillCreatesTheZeroFlag) {
  // With no files, each loader logs one open failure in load order, yet loading still completes.
  LoadTownData();
  EXPECT_EQ(Errors(), (Texts{"! ! Can't open file data\\town\\qst_txt_1.dat !",
                             "! ! Can't open file data\\town\\trade_item.dat !",
                             "! ! Can't open file data\\town\\qst_dat.dat !",
                             "! ! Can't open file data\\town\\npc_types.dat !",
                             "! ! Can't open file data\\town\\rnd_phrases.dat !",
                             "! ! Can't open file data\\town\\relations.dat !"}));
  ASSERT_NE(event_flags.EventFlags.Find("0"), nullptr);
  EXPECT_EQ(event_flags.EventFlags.Read("0"), 0);
  std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(lines[lines.size() - 2].starts_with("Game data loaded. time="))
      << lines[lines.size() - 2];
  EXPECT_EQ(lines.back(), "Object types count=0");
}

}  // namespace
