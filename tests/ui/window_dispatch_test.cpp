// The window dispatch: the open town window each frame, the pointer over it, and what a dialogue
// left with "yes" does.
#include "ui/window_dispatch.h"

#include <functional>

#include "model/event_flags.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/town_windows.h"
#include "model/trade.h"
#include "model/traders.h"
#include "platform/media/sprites.h"
#include "town/dialogue_window.h"
#include "town/quests.h"
#include "town/town_fixture.h"

namespace {

class WindowDispatchTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    sprite_create(60, 16, 16);
    interface_assets.sprite_mouse_1 = 60;
    // The 200 here is why the cases that finish the quest expect credits to go from 1000 to 1200.
    AddQuest("q_pump", 1).reward = "credits,200";
    quest_data.QuestData.FindOrAdd("q_pump").end_event = "pump_fixed";
    quest_data.QuestData.FindOrAdd("q_pump").end_event_value = 1;
    AddAnswer(AddPage("q_pump", "prg.9", "Thanks.", "none"), 1, "Bye.", "exit_yes");
    // complete_ask is expected to land on this page when it reopens the dialogue.
    quest_texts.QuestTexts.FindOrAdd("q_pump").complete = "prg.9";
  }
  // The pointer draws of the frame: alpha, x, y.
  static std::vector<std::tuple<int, int, int>> PointerDraws() {
    // Reads the frame's draws and then clears them, so each call sees only what was drawn since
    // the last one; without the clear, the per-call size check of 1 would fail on the second call.
    std::vector<std::tuple<int, int, int>> out;
    for (const SpriteDraw& d : screen_state().frame)
      if (d.sprite == 60) out.emplace_back(d.alpha, d.x, d.y);
    screen_state().frame.clear();
    return out;
  }
  // Stands for a dialogue left with "yes": the dispatch acts on the kind only when the result is
  // "exit_yes", and is expected to clear the result afterwards.
  static void Accept(const std::string& kind) {
    dialogue.dialog_kind = kind;
    dialogue.dialog_result = "exit_yes";
  }
};

TEST_F(WindowDispatchTest, ThePointerFadesInOverAnOpenWindowAndIsResetWhenItCloses) {
  // Fractional pointer position: the draw is expected at x 100 and y 201, so 100.4 and 200.6 are
  // rounded to the nearest pixel.
  frame_loop.mouse_pos_x = 100.4f;
  frame_loop.mouse_pos_y = 200.6f;
  town_windows.current_window = "dialog";
  std::vector<int> alphas;
  for (int i = 0; i < 22; ++i) {
    UpdateWindowDispatch();
    auto draws = PointerDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(std::get<1>(draws[0]), 100);
    EXPECT_EQ(std::get<2>(draws[0]), 201);
    alphas.push_back(std::get<0>(draws[0]));
  }
  // The alpha rises by 12 each call: 12 on the first call, 12 × 20 = 240 on the twentieth, and it
  // then stays at 240.
  EXPECT_EQ(alphas.front(), 12);
  EXPECT_EQ(alphas[19], 240);
  EXPECT_EQ(alphas.back(), 240);
  town_windows.current_window.clear();
  // With no window open, nothing is drawn and the alpha goes back to 0, so the next window fades
  // the pointer in from the start again.
  UpdateWindowDispatch();
  EXPECT_TRUE(PointerDraws().empty());
  EXPECT_EQ(town_windows.window_pointer_alpha, 0);
}

TEST_F(WindowDispatchTest, EachWindowIsServedAndTradingPassesOnToAcceptInTheSameFrame) {
  InterfaceAssetsState& a = interface_assets;
  const std::pair<const char*, int64_t*> windows[] = {
      {"diary", &a.sprite_dialog_win_diary},
      {"inventory", &a.sprite_dialog_win_inventory},
      {"trading", &a.sprite_dialog_win_trade},
      {"jeep_info", &a.sprite_jeep_info_win},
      {"trade_accept", &a.sprite_dialog_win_trade_yesno},
  };
  // Each window's background gets its own sprite number, counting up from 70, so its draw can be
  // found by number.
  int64_t number = 70;
  for (const auto& [window, handle] : windows) {
    *handle = number++;
    sprite_create(*handle, 286, 300);
  }
  for (const auto& [window, handle] : windows) {
    town_windows.current_window = window;
    screen_state().frame.clear();
    UpdateWindowDispatch();
    bool drawn = false;
    for (const SpriteDraw& d : screen_state().frame) drawn = drawn || d.sprite == *handle;
    EXPECT_TRUE(drawn) << window;
    // Without a click, the dispatch leaves the window as it was.
    EXPECT_EQ(town_windows.current_window, window);
  }
  // A click on the trader's first row opens the accept window, which draws in the same frame.
  trade_partner.trader_name = "Trader Sella";
  InventoryEntry& row = traders.Traders.FindOrAdd("Trader Sella").goods.Append();
  row.item = "ore";
  row.count = 3;
  town_windows.current_window = "trading";
  // The click point is given as offsets from the window's origin that land on the trader's first
  // goods row.
  frame_loop.mouse_pos_x = 195 + 286 + 100;
  frame_loop.mouse_pos_y = 203 + 36 + 20;
  frame_loop.mouse_left_button = 1;
  screen_state().frame.clear();
  UpdateWindowDispatch();
  EXPECT_EQ(town_windows.current_window, "trade_accept");
  bool accept_drawn = false;
  for (const SpriteDraw& d : screen_state().frame)
    accept_drawn = accept_drawn || d.sprite == a.sprite_dialog_win_trade_yesno;
  EXPECT_TRUE(accept_drawn);
}

TEST_F(WindowDispatchTest, ADialogueLeftWithYesActsOnItsKind) {
  struct Case {
    const char* kind;
    std::function<void()> arrange;
    std::function<void()> check;
  };
  // Each case arranges its state, the dispatch runs once after Accept, and the check reads the
  // outcome; credits start at 1000 every time.
  const std::vector<Case> cases = {
      {"repair", [] { town_values.jeep_condition = 60; },
       [] {
         // Repairing from a condition of 60 costs 212, which is charged, and the jeep is back at
         // 100.
         EXPECT_EQ(town_values.jeep_repair_cost, 212);
         EXPECT_EQ(town_values.credits, 1000 - 212);
         EXPECT_EQ(town_values.jeep_condition, 100);
       }},
      {"recharge", [] { town_values.jeep_battery = 75; },
       [] {
         EXPECT_EQ(town_values.jeep_recharge_cost, 100);
         EXPECT_EQ(town_values.credits, 900);
         EXPECT_EQ(town_values.jeep_battery, 100);
       }},
      {"quest_start", [] { dialogue.dialog_file_key = "q_pump"; },
       [] {
         // Starting the quest makes it active under its id "1" and adds one diary entry; there is
         // no reward yet.
         EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{"1"});
         ASSERT_EQ(quest_lists.DiaryEntries.Size(), 1);
         EXPECT_EQ(quest_lists.DiaryEntries.First()->quest_key, "q_pump");
         EXPECT_EQ(quest_lists.DiaryEntries.First()->status, kQuestActive);
         EXPECT_EQ(town_values.credits, 1000);
       }},
      // Accepted, completed and ended in the same frame.
      {"quest_start_end", [] { dialogue.dialog_file_key = "q_pump"; },
       [] {
         EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{});
         EXPECT_EQ(Ids(quest_lists.DoneQuestIds), Texts{"1"});
         EXPECT_EQ(quest_lists.DiaryEntries.First()->status, kQuestDone);
         EXPECT_EQ(town_values.credits, 1200);
         // The end event and its value come from the quest data set up in SetUp.
         EXPECT_EQ(event_flags.EventFlags.FindOrAdd("pump_fixed"), 1);
       }},
      {"complete_ask", [] { dialogue.dialog_quest = "q_pump"; },
       [] {
         EXPECT_EQ(town_windows.current_window, "dialog");
         EXPECT_EQ(dialogue.dialog_kind, "complete_ok");
         EXPECT_EQ(dialogue.dialog_page, "prg.9");
       }},
      {"complete_ok",
       [] {
         // complete_ok needs the quest already accepted, otherwise there would be nothing to
         // complete.
         dialogue.dialog_quest = "q_pump";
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
    // Resets the lists, flags, credits and window so that no case sees what the previous one left.
    quest_lists = QuestListsState{};
    event_flags.EventFlags.Clear();
    town_values.credits = 1000;
    town_windows.current_window.clear();
    c.arrange();
    Accept(c.kind);
    UpdateWindowDispatch();
    c.check();
    EXPECT_EQ(dialogue.dialog_result, "");
  }
}

TEST_F(WindowDispatchTest, ANumberKeyAnswersOnlyInItsFrame) {
  AddAnswer(AddPage("q_pump", "prg.1", "Hello.", "none"), 1, "Bye.", "exit_no");
  auto open = [] {
    dialogue.dialog_kind = "quest_start";
    SelectDialogPage(quest_texts.QuestTexts, "q_pump", "prg.1");
    BuildDialogPage(quest_texts.QuestTexts);
    town_windows.current_window = "dialog";
  };
  open();
  // Answer 1 of prg.1 is "exit_no", so the key closes the window without any of the yes effects.
  dialogue.dialog_answer = 1;
  UpdateWindowDispatch();
  EXPECT_EQ(town_windows.current_window, "");
  // Frames without a window leave the key alone; the next dialogue waits for a key of its own.
  UpdateWindowDispatch();
  open();
  // The key pressed earlier is not applied again, so the reopened dialogue stays open.
  UpdateWindowDispatch();
  EXPECT_EQ(town_windows.current_window, "dialog");
}

TEST_F(WindowDispatchTest, WithoutYesNothingHappens) {
  town_values.credits = 1000;
  town_values.jeep_condition = 60;
  // Only the kind is set and the result stays unset, so no repair is charged or carried out.
  dialogue.dialog_kind = "repair";
  UpdateWindowDispatch();
  EXPECT_EQ(town_values.credits, 1000);
  EXPECT_EQ(town_values.jeep_condition, 60);
}

}  // namespace
