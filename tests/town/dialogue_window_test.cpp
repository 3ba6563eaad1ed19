// The dialogue window: the page as display lines and rendered text, the window corner, and the
// answer chosen by a number key or by a click on its line.
#include "town/dialogue_window.h"

#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/hero_actions.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "model/town_windows.h"
#include "platform/media/sprites.h"
#include "town/text_fit.h"
#include "town_fixture.h"

namespace {

constexpr const char* kLongAnswer =
    "Yes, and I will also look for anything else the pump may need while I am out there.";

class DialogueWindowTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    DialogPage& first = AddPage("q_pump", "prg.1", "The pump has stopped.", "What does it need?");
    AddAnswer(first, 1, "Tell me more.", "prg.2");
    AddAnswer(first, 2, kLongAnswer, "exit_yes");
    AddAnswer(first, 3, "Not now.", "exit_no");
    DialogPage& second = AddPage("q_pump", "prg.2", "Two pump parts.", "none");
    AddAnswer(second, 1, "I will bring them.", "exit_yes");
  }

  // The dialogue of q_pump opened at the page, as the talk opens it.
  static void Open(const std::string& page, const std::string& kind = "quest_start") {
    DialogueState& d = dialogue;
    d.dialog_file_key = "q_pump";
    d.dialog_page = page;
    d.dialog_kind = kind;
    SelectDialogPage(quest_texts.QuestTexts, "q_pump", page);
    BuildDialogPage(quest_texts.QuestTexts);
    town_windows.current_window = kTownWindowDialog;
  }

  // One frame of the window with the mouse at (x, y), the left button as given.
  static void Frame(int64_t answer_key, float x = 0, float y = 0, int64_t button = 0) {
    dialogue.dialog_answer = answer_key;
    frame_loop.mouse_pos_x = x;
    frame_loop.mouse_pos_y = y;
    frame_loop.mouse_left_button = button;
    UpdateDialogWindow();
  }

  // The middle of page line n (from 1) on the screen: the text starts 25 pixels below the corner.
  static float LineY(int n) { return static_cast<float>(dialogue.dialog_win_y + 16 * n + 17); }
  static float LineX() { return static_cast<float>(dialogue.dialog_win_x + 200); }
};

TEST_F(DialogueWindowTest, APageBecomesWrappedLinesAndOnlyTheFirstLineOfAnAnswerIsNumbered) {
  Open("prg.1");
  List<std::string> wrapped;
  WrapTextToWidth(kLongAnswer, 285, town_values.text_font, wrapped);
  const Texts answer_lines = Items(wrapped);
  ASSERT_GE(answer_lines.size(), 2u);

  Texts expected = {"npc_reply||The pump has stopped. |", "hero_reply||What does it need? |",
                    "blank_str|||", "answer|1|1. Tell me more. |prg.2"};
  expected.push_back("answer|2|2. " + answer_lines[0] + "|exit_yes");
  for (size_t i = 1; i < answer_lines.size(); ++i)
    expected.push_back("answer|2|" + answer_lines[i] + "|exit_yes");
  expected.push_back("answer|3|3. Not now. |exit_no");
  EXPECT_EQ(PageLines(), expected);

  // Rendered line by line, 16 pixels apart, each kind in its colour; the blank line draws nothing.
  const Texts drawn = DrawnInto(number_pools.dialog_text_sprite);
  ASSERT_EQ(drawn.size(), expected.size() - 1);
  EXPECT_EQ(drawn[0], "0,0," + std::to_string(200 + 180 * 256) + ",The pump has stopped. ");
  EXPECT_EQ(drawn[1], "0,16," + std::to_string(200 * 256) + ",What does it need? ");
  EXPECT_EQ(drawn[2], "0,48," + std::to_string(180 * 256 + 180 * 65536) + ",1. Tell me more. ");
}

TEST_F(DialogueWindowTest, RepliesOfNoneAndMissingPagesShowNothing) {
  Open("prg.2");
  EXPECT_EQ(PageLines(), (Texts{"npc_reply||Two pump parts. |", "blank_str|||",
                                "answer|1|1. I will bring them. |exit_yes"}));
  Open("prg.7");
  EXPECT_EQ(PageLines(), Texts{"blank_str|||"});
  SelectDialogPage(quest_texts.QuestTexts, "q_unknown", "prg.1");
  BuildDialogPage(quest_texts.QuestTexts);
  EXPECT_EQ(PageLines(), Texts{"blank_str|||"});
  // Nothing was added to the dialogues by looking.
  EXPECT_EQ(quest_texts.QuestTexts.Size(), 1);
}

TEST_F(DialogueWindowTest, TheWindowCornerFollowsTheScreenSize) {
  sprite_create(50, 480, 300);
  sprite_create(51, 96, 96);
  interface_assets.sprite_dialog_win = 50;
  dialogue.npc_role_value = 51;
  Open("prg.1");
  struct Case {
    int64_t width, height, x, y;
  };
  // 10 x 28.65 lies just below 286.5.
  for (const Case& c : {Case{1024, 768, 259, 201}, Case{1280, 1024, 311, 286}}) {
    settings.screen_width = c.width;
    settings.screen_height = c.height;
    screen_state().frame.clear();
    Frame(0);
    EXPECT_EQ(dialogue.dialog_win_x, c.x);
    EXPECT_EQ(dialogue.dialog_win_y, c.y);
  }
  // Background, portrait (opaque), info panel and page text.
  const std::vector<SpriteDraw>& draws = screen_state().frame;
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[1].mode, SpriteDrawMode::kOpaque);
  EXPECT_EQ(draws[1].x, 311 + 23);
  EXPECT_EQ(draws[2].sprite, number_pools.npc_info_sprite);
  EXPECT_EQ(draws[2].y, 286 + 150);
  EXPECT_EQ(draws[3].sprite, number_pools.dialog_text_sprite);
  EXPECT_EQ(draws[3].x, 311 + 160);
}

TEST_F(DialogueWindowTest, ANumberKeyTurnsAQuestDialoguePageAndYesClosesWithTheResult) {
  Open("prg.1");
  Frame(5);  // no such answer
  EXPECT_EQ(dialogue.dialog_page, "prg.1");
  Frame(1);
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(dialogue.dialog_page, "prg.2");
  EXPECT_EQ(PageLines()[0], "npc_reply||Two pump parts. |");
  EXPECT_EQ(dialogue.dialog_result, "");
  Frame(1);
  EXPECT_EQ(town_windows.current_window, "");
  EXPECT_EQ(dialogue.dialog_result, "exit_yes");
  EXPECT_EQ(hero_values.fire_delay, 24);
}

TEST_F(DialogueWindowTest, NoClosesWithoutAResultAndAGeneratedDialogueTurnsNoPage) {
  Open("prg.1");
  Frame(3);
  EXPECT_EQ(town_windows.current_window, "");
  EXPECT_EQ(dialogue.dialog_result, "");
  EXPECT_EQ(hero_values.fire_delay, 24);

  Open("prg.1", "complete_ask");
  Frame(1);
  EXPECT_EQ(town_windows.current_window, kTownWindowDialog);
  EXPECT_EQ(dialogue.dialog_page, "prg.1");
}

TEST_F(DialogueWindowTest, AClickChoosesTheAnswerOfAnyOfItsLines) {
  Open("prg.1");
  Frame(0);  // places the window
  const int64_t lines = dialogue.DialogueLines.Size();
  // Lines 1 and 2 are replies, line 3 is blank, line 4 "Tell me more", 5 and on the long answer.
  struct Case {
    const char* what;
    float y;
    std::string result;
  };
  const std::vector<Case> cases = {
      {"a reply line", LineY(1), ""},
      {"the blank line", LineY(3), ""},
      {"below the last line", LineY(static_cast<int>(lines) + 1), ""},
      {"the second line of the long answer", LineY(6), "exit_yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("prg.1");
    dialogue.click_delay = 0;
    Frame(0, LineX(), c.y, 1);
    EXPECT_EQ(dialogue.dialog_result, c.result);
    EXPECT_EQ(dialogue.click_delay, 14);
  }
  // Outside the box (left of the portrait) only starts the delay.
  Open("prg.1");
  dialogue.click_delay = 0;
  Frame(0, static_cast<float>(dialogue.dialog_win_x + 10), LineY(6), 1);
  EXPECT_EQ(dialogue.dialog_result, "");
  EXPECT_EQ(dialogue.click_delay, 14);
}

TEST_F(DialogueWindowTest, ASecondClickWithinFourteenFramesIsIgnored) {
  Open("prg.1");
  Frame(0);
  Frame(0, LineX(), LineY(2), 1);  // a reply line: the delay starts
  for (int i = 0; i < 13; ++i) Frame(0, LineX(), LineY(4), 1);
  EXPECT_EQ(dialogue.dialog_page, "prg.1");
  Frame(0, LineX(), LineY(4), 1);  // the 14th frame after
  EXPECT_EQ(dialogue.dialog_page, "prg.2");
}

TEST_F(DialogueWindowTest, TheInfoPanelShowsNameCaptionsAndValues) {
  DrawNpcInfoPanel("Elder Ruun", "human", "colonist", "neutral");
  const std::string caption = std::to_string(180 + 180 * 256);
  const std::string value = std::to_string(200 * 256);
  EXPECT_EQ(DrawnInto(number_pools.npc_info_sprite),
            (Texts{"2,2," + std::to_string(220 + 220 * 256 + 220 * 65536) + ",Elder Ruun",
                   "2,20," + caption + ",race", "2,48," + caption + ",group",
                   "2,76," + caption + ",relation", "14,34," + value + ",human",
                   "14,62," + value + ",colonist", "14,90," + value + ",neutral"}));
}

}  // namespace
