// The town windows' screen: the open window each frame, the pointer over it, and the outcome of a
// dialogue left with "yes" in the frame of the answer.
#include "town/window_dispatch.h"

#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/town_windows.h"
#include "model/trade.h"
#include "model/traders.h"
#include "platform/media/sprites.h"
#include "town/dialogue_window.h"
#include "town/town_fixture.h"

namespace {

class WindowDispatchTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    sprite_create(60, 16, 16);
    interface_assets.sprite_mouse_1 = 60;
    AddQuest("q_pump", 1);
  }
  // The pointer draws of the frame: alpha, x, y.
  static std::vector<std::tuple<int, int, int>> PointerDraws() {
    std::vector<std::tuple<int, int, int>> out;
    for (const SpriteDraw& d : screen_state().frame)
      if (d.sprite == 60) out.emplace_back(d.alpha, d.x, d.y);
    screen_state().frame.clear();
    return out;
  }
};

TEST_F(WindowDispatchTest, ThePointerFadesInOverAnOpenWindowAndIsResetWhenItCloses) {
  frame_loop.mouse_pos_x = 100.4f;
  frame_loop.mouse_pos_y = 200.6f;
  town_windows.current_window = kTownWindowDialog;
  std::vector<int> alphas;
  for (int i = 0; i < 22; ++i) {
    UpdateWindowDispatch();
    auto draws = PointerDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(std::get<1>(draws[0]), 100);
    EXPECT_EQ(std::get<2>(draws[0]), 201);
    alphas.push_back(std::get<0>(draws[0]));
  }
  EXPECT_EQ(alphas.front(), 12);
  EXPECT_EQ(alphas[19], 240);
  EXPECT_EQ(alphas.back(), 240);
  town_windows.current_window.clear();
  UpdateWindowDispatch();
  EXPECT_TRUE(PointerDraws().empty());
  EXPECT_EQ(town_windows.window_pointer_alpha, 0);
}

TEST_F(WindowDispatchTest, EachWindowIsServedAndTradingPassesOnToAcceptInTheSameFrame) {
  InterfaceAssetsState& a = interface_assets;
  const std::pair<const char*, int64_t*> windows[] = {
      {kTownWindowDiary, &a.sprite_dialog_win_diary},
      {kTownWindowInventory, &a.sprite_dialog_win_inventory},
      {kTownWindowTrading, &a.sprite_dialog_win_trade},
      {kTownWindowJeepInfo, &a.sprite_jeep_info_win},
      {kTownWindowTradeAccept, &a.sprite_dialog_win_trade_yesno},
  };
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
    EXPECT_EQ(town_windows.current_window, window);
  }
  // A click on the trader's first row opens the accept window, which draws in the same frame.
  trade_partner.trader_name = "Trader Sella";
  InventoryEntry& row = traders.Traders.FindOrAdd("Trader Sella").goods.Append();
  row.item = "ore";
  row.count = 3;
  town_windows.current_window = kTownWindowTrading;
  frame_loop.mouse_pos_x = 195 + 286 + 100;
  frame_loop.mouse_pos_y = 203 + 36 + 20;
  frame_loop.mouse_left_button = 1;
  screen_state().frame.clear();
  UpdateWindowDispatch();
  EXPECT_EQ(town_windows.current_window, kTownWindowTradeAccept);
  bool accept_drawn = false;
  for (const SpriteDraw& d : screen_state().frame)
    accept_drawn = accept_drawn || d.sprite == a.sprite_dialog_win_trade_yesno;
  EXPECT_TRUE(accept_drawn);
}

// The window's accepting answer and its outcome meet in one frame: the quest is accepted and the
// result is gone before the next frame.
TEST_F(WindowDispatchTest, AnAcceptingAnswerActsInTheFrameItIsGiven) {
  AddAnswer(AddPage("q_pump", "prg.1", "Will you fix the pump?", "none"), 1, "Yes.", "exit_yes");
  dialogue.dialog_kind = "quest_start";
  dialogue.dialog_file_key = "q_pump";
  SelectDialogPage(quest_texts.QuestTexts, "q_pump", "prg.1");
  BuildDialogPage(quest_texts.QuestTexts);
  town_windows.current_window = kTownWindowDialog;
  dialogue.dialog_answer = 1;
  UpdateWindowDispatch();
  EXPECT_EQ(Ids(quest_lists.ActiveQuestIds), Texts{"1"});
  EXPECT_EQ(dialogue.dialog_result, "");
  EXPECT_EQ(dialogue.dialog_answer, 0);
}

TEST_F(WindowDispatchTest, ANumberKeyAnswersOnlyInItsFrame) {
  AddAnswer(AddPage("q_pump", "prg.1", "Hello.", "none"), 1, "Bye.", "exit_no");
  auto open = [] {
    dialogue.dialog_kind = "quest_start";
    SelectDialogPage(quest_texts.QuestTexts, "q_pump", "prg.1");
    BuildDialogPage(quest_texts.QuestTexts);
    town_windows.current_window = kTownWindowDialog;
  };
  open();
  dialogue.dialog_answer = 1;
  UpdateWindowDispatch();
  EXPECT_EQ(town_windows.current_window, "");
  // Frames without a window leave the key alone; the next dialogue waits for a key of its own.
  UpdateWindowDispatch();
  open();
  UpdateWindowDispatch();
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
}

}  // namespace
