// The diary window: the rows of each tab and the selected quest's text, the window's pictures and
// their scroll at two screen sizes, the wheel, and the tab, close and row clicks.
#include "town/diary_window.h"

#include "model/data_model.h"
#include "model/diary.h"
#include "model/hero_actions.h"
#include "model/town_windows.h"
#include "town/text_fit.h"
#include "window_fixture.h"

namespace {

// Each test starts from four diary entries in this order: two active, one done and one failed. Row
// numbers count only the entries of the shown tab, so q_well, the third entry, is row 2 of tab 0.
class DiaryWindowTest : public TownWindowTest {
 protected:
  void SetUp() override {
    TownWindowTest::SetUp();
    AddEntry("q_pump", kQuestActive, "Bring two pump parts to the elder.");
    AddEntry("q_letter", kQuestDone, "Carry the letter.");
    AddEntry("q_well", kQuestActive, "Clean the well.");
    AddEntry("q_lost", kQuestFailed, "Find the lost goat.");
  }
  // Appends the diary entry and also adds a quest under the same key that holds the text. The
  // quest is given the entry count after the append, so the first entry passes 1.
  static void AddEntry(const std::string& key, int8_t status, const std::string& info) {
    DiaryEntry& entry = quest_lists.DiaryEntries.Append();
    entry.quest_key = key;
    entry.status = status;
    AddQuest(key, quest_lists.DiaryEntries.Size()).info = info;
  }
  // Sets the tab and the selected row directly, then builds the list and then the selected quest's
  // text. Test 53 shows that the build also makes the diary the current window.
  static void Open(int64_t tab, int64_t selected = 0) {
    town_values.diary_tab = tab;
    diary_window.diary_selected_line = selected;
    BuildDiaryList();
    BuildDiaryEntryText();
  }
  // Each row becomes "number.key", for example "1.q_pump", so one string comparison checks both
  // the number and the quest.
  static Texts Rows() {
    Texts out;
    for (const DiaryLine& line : Items(diary_window.DiaryLines))
      out.push_back(std::to_string(line.number) + "." + line.quest_key);
    return out;
  }
  // One frame of the window; the click delay is spent unless kept.
  static std::vector<SpriteDraw> Frame(double x, double y, int64_t button = 0, int64_t wheel = 0,
                                       bool keep_delay = false) {
    return WindowFrame(UpdateDiaryWindow, x, y, button, wheel, keep_delay);
  }
  // Many active quests, each with a one-word text.
  static void AddActive(int n) {
    // The keys run q_many_0 to q_many_(n-1). They are appended after the entries already there, so
    // they follow them in the active tab.
    for (int i = 0; i < n; ++i) AddEntry("q_many_" + std::to_string(i), kQuestActive, "word");
  }
};

// Tab 0 lists active quests, 1 done, 2 failed, and tab 3 matches no status, so it is empty.
TEST_F(DiaryWindowTest, EachTabListsItsStatusNumberedFromOne) {
  const struct {
    int64_t tab;
    Texts rows;
  } cases[] = {{0, {"1.q_pump", "2.q_well"}}, {1, {"1.q_letter"}}, {2, {"1.q_lost"}}, {3, {}}};
  for (const auto& c : cases) {
    Open(c.tab);
    EXPECT_EQ(Rows(), c.rows) << c.tab;
    EXPECT_EQ(town_windows.current_window, kTownWindowDiary);
  }
}

TEST_F(DiaryWindowTest, TheListIsDrawnRowByRowWithTheSelectedRowInItsColour) {
  // Clears the record of drawn texts, so the next call sees only what this build draws.
  DrawnInto(0);
  Open(0, 1);
  const std::string normal = std::to_string(PackColour(0, 180, 60));
  const std::string selected = std::to_string(PackColour(210, 160, 0));
  // Each drawn text reads "x,y,colour,text": rows sit at x 1, 14 pixels apart, and show the
  // number, ". " and the key.
  EXPECT_EQ(DrawnInto(number_pools.diary_list_sprite),
            (Texts{"1,0," + normal + ",1. q_pump", "1,14," + selected + ",2. q_well"}));
  // The list picture is 230 high even though it holds only two 14-pixel rows.
  EXPECT_EQ(sprite_height(number_pools.diary_list_sprite), 230);
  // A row index past the rows highlights nothing and shows no text.
  Open(0, 2);
  EXPECT_EQ(DrawnInto(number_pools.diary_list_sprite),
            (Texts{"1,0," + normal + ",1. q_pump", "1,14," + normal + ",2. q_well"}));
  EXPECT_EQ(diary_window.DiaryTextLines.Size(), 0);
  EXPECT_EQ(diary_window.diary_text, "");
  // A long title is shortened with ".." to 120 pixels in the default font.
  AddEntry("q_a_quest_with_a_very_long_key_indeed", kQuestFailed, "x");
  Open(2);
  const Texts drawn = DrawnInto(number_pools.diary_list_sprite);
  ASSERT_EQ(drawn.size(), 2u);
  // The row's shown text is everything after the last comma of its drawn record.
  const std::string long_row = drawn[1].substr(drawn[1].rfind(',') + 1);
  EXPECT_EQ(long_row.substr(long_row.size() - 2), "..");
  // The width is measured in font 0, the same font the shortening is checked against.
  draw_font(0);
  EXPECT_LT(text_width(long_row), 120);
}

TEST_F(DiaryWindowTest, TheTextOfTheSelectedQuestIsWrappedTo295AndDrawn14Apart) {
  const std::string info =
      "Bring two pump parts to the elder, one from the market and one from the foot of the watch "
      "tower, before the water runs out in the town's cisterns and the gardens dry up.";
  // q_well is row 1 of tab 0, so selecting row 1 shows this longer text.
  quest_data.QuestData.FindOrAdd("q_well").info = info;
  DrawnInto(0);
  Open(0, 1);
  List<std::string> expected;
  // The expected lines come from the same wrap routine, with width 295 and the town text font. So
  // the test checks that the window uses these settings, not where the breaks fall.
  WrapTextToWidth(info, 295, town_values.text_font, expected);
  ASSERT_GE(expected.Size(), 2);
  EXPECT_EQ(Items(diary_window.DiaryTextLines), Items(expected));
  EXPECT_EQ(diary_window.diary_text, info);
  const Texts drawn = DrawnInto(number_pools.diary_text_sprite);
  ASSERT_EQ(drawn.size(), static_cast<size_t>(expected.Size()));
  const std::string colour = std::to_string(PackColour(180, 220, 80));
  EXPECT_EQ(drawn[1], "1,14," + colour + "," + Items(expected)[1]);
  // The picture is 300 wide although the text wraps at 295.
  EXPECT_EQ(sprite_width(number_pools.diary_text_sprite), 300);
  EXPECT_EQ(sprite_height(number_pools.diary_text_sprite), 250);
}

TEST_F(DiaryWindowTest, PicturesAndTheirShownPartsAtTwoScreenSizes) {
  AddActive(18);  // 20 active rows: the list scrolls up to 5
  const struct {
    int64_t width, height, x, y;
  } sizes[] = {{1024, 768, 259, 201}, {1280, 1024, 311, 286}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.width);
    settings.screen_width = s.width;
    settings.screen_height = s.height;
    // The done tab has one row, so the list starts at its top.
    Open(1);
    std::vector<SpriteDraw> draws = Frame(0, 0);
    const InterfaceAssetsState& a = interface_assets;
    const SpriteDraw back = DrawsOf(draws, a.sprite_dialog_win_diary).at(0);
    EXPECT_EQ(std::pair(back.x, back.y), std::pair(int(s.x), int(s.y)));
    const SpriteDraw light = DrawsOf(draws, a.sprite_dialog_win_inventory_light).at(0);
    // With tab 1 chosen, the tab light sits 42 + 46 pixels right of the window's corner.
    EXPECT_EQ(std::pair(light.x, light.y), std::pair(int(s.x + 42 + 46), int(s.y + 24)));
    const SpriteDraw close = DrawsOf(draws, a.sprite_dialog_win_trade_close).at(0);
    EXPECT_EQ(std::pair(close.x, close.y), std::pair(int(s.x + 1), int(s.y + 1)));
    EXPECT_EQ(close.mode, SpriteDrawMode::kOpaque);
    // At the top: 224 rows of the list from its top, 238 of the text.
    SpriteDraw list = DrawsOf(draws, number_pools.diary_list_sprite).at(0);
    EXPECT_EQ(std::pair(list.x, list.y), std::pair(int(s.x + 21), int(s.y + 40)));
    EXPECT_EQ(std::tuple(list.clip.y, list.clip.width, list.clip.height), std::tuple(0, 124, 224));
    SpriteDraw text = DrawsOf(draws, number_pools.diary_text_sprite).at(0);
    EXPECT_EQ(std::pair(text.x, text.y), std::pair(int(s.x + 158), int(s.y + 30)));
    EXPECT_EQ(std::tuple(text.clip.y, text.clip.width, text.clip.height), std::tuple(0, 300, 238));
    // Scrolled by two rows: 226 from 28 pixels down.
    Open(0);
    Frame(s.x + 30, s.y + 100, 0, -1);
    Frame(s.x + 30, s.y + 100, 0, -1);
    draws = Frame(0, 0);
    list = DrawsOf(draws, number_pools.diary_list_sprite).at(0);
    EXPECT_EQ(std::tuple(list.clip.y, list.clip.height), std::tuple(28, 226));
  }
}

TEST_F(DiaryWindowTest, TheWheelScrollsOneRowPerFrameWithinTheLimits) {
  // This is the window's corner at 1024 by 768 from the test above, so the mouse positions assume
  // that screen size.
  const int64_t x = 259, y = 201;
  const struct {
    const char* what;
    int active_rows;  // with q_pump and q_well
    int64_t limit;
  } lists[] = {{"15 rows cannot scroll", 13, 0}, {"16 rows scroll by one", 14, 1}};
  for (const auto& c : lists) {
    SCOPED_TRACE(c.what);
    // Drops the fixture's four entries, so each case counts only its own rows.
    quest_lists.DiaryEntries.Clear();
    AddEntry("q_pump", kQuestActive, "a");
    AddEntry("q_well", kQuestActive, "b");
    AddActive(c.active_rows);
    Open(0);
    // A movement of 7 still scrolls a single row, and the scroll stops at the limit.
    Frame(x + 21, y + 40, 0, -7);  // any size: one row
    EXPECT_EQ(diary_window.diary_list_scroll, c.limit);
    Frame(x + 144, y + 279, 0, -1);  // the area's far corner
    EXPECT_EQ(diary_window.diary_list_scroll, c.limit);
    Frame(x + 146, y + 100, 0, 3);  // right of the list: no scroll
    EXPECT_EQ(diary_window.diary_list_scroll, c.limit);
    // A downward movement inside the area scrolls back and stops at 0.
    Frame(x + 100, y + 100, 0, 3);
    EXPECT_EQ(diary_window.diary_list_scroll, 0);
  }
  // The text: 17 lines scroll by one, in the text area only.
  Open(0, 0);
  // Replaces the built text with 17 lines, one more than fit, so the text's scroll limit is 1.
  diary_window.DiaryTextLines.Clear();
  for (int i = 0; i < 17; ++i) diary_window.DiaryTextLines.Append() = "line";
  // The text's wheel area runs from (158, 24) to (457, 273), although the text is drawn from y 30.
  Frame(x + 158, y + 24, 0, -1);
  EXPECT_EQ(diary_window.diary_text_scroll, 1);
  Frame(x + 457, y + 273, 0, -1);
  EXPECT_EQ(diary_window.diary_text_scroll, 1);
  Frame(x + 459, y + 100, 0, 1);  // right of the text area
  EXPECT_EQ(diary_window.diary_text_scroll, 1);
  Frame(x + 300, y + 100, 0, 1);
  EXPECT_EQ(diary_window.diary_text_scroll, 0);
}

TEST_F(DiaryWindowTest, ARowClickChoosesByHalfRowsFromTheListTopAtTwoScreenSizes) {
  AddActive(3);  // five active rows
  // Pixels below the list's top and the row chosen (-1 none); halves go to the even row.
  const struct {
    int below;
    int64_t row;
  } cases[] = {{0, -1}, {6, -1}, {7, 0},  {20, 0}, {21, 0}, {22, 1}, {34, 1},  {35, 2},  {48, 2},
               {49, 2}, {50, 3}, {62, 3}, {63, 4}, {76, 4}, {77, 4}, {78, -1}, {200, -1}};
  for (const auto& [width, height, x, y] :
       {std::tuple{1024, 768, 259, 201}, std::tuple{1280, 1024, 311, 286}}) {
    settings.screen_width = width;
    settings.screen_height = height;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.below) + " at " + std::to_string(width));
      // Row 99 lies past the rows, so a selection still at 99 means the click chose nothing.
      Open(0, 99);
      Frame(x + 60, y + 40 + c.below, 1);
      EXPECT_EQ(diary_window.diary_selected_line, c.row == -1 ? 99 : c.row);
      // Every click inside the window sets the delay to 12, even one that chooses no row.
      EXPECT_EQ(dialogue.click_delay, 12);
      if (c.row >= 0) {
        // Each of the five quests' texts fits on one line.
        EXPECT_EQ(diary_window.DiaryTextLines.Size(), 1);
      }
    }
    // Left of the list nothing is chosen.
    Open(0, 99);
    // x + 20 is one pixel left of the list, which starts at 21.
    Frame(x + 20, y + 60, 1);
    EXPECT_EQ(diary_window.diary_selected_line, 99);
  }
}

TEST_F(DiaryWindowTest, TabsCloseAndTheClickDelay) {
  const int64_t x = 259, y = 201;
  const struct {
    const char* what;
    int dx, dy;
    int64_t tab;  // -1: unchanged
    bool closes;
  } cases[] = {
      {"tab 0", 24, 24, 0, false},
      {"tab 1", 68, 37, 1, false},
      {"tab 2 far edge", 148, 37, 2, false},
      {"tab 3", 156, 30, 3, false},
      {"gap", 64, 30, -1, false},
      {"below the tabs", 30, 38, -1, false},
      {"close", 0, 0, -1, true},
      {"close far corner", 20, 20, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    town_windows.current_window = kTownWindowDiary;
    // Closing sets the hero's fire delay to 24; tab clicks leave it at 0.
    hero_values.fire_delay = 0;
    Open(1, 0);
    Frame(x + c.dx, y + c.dy, 1);
    // The cases show that tabs end at dy 37, that dx 64 falls between tabs 0 and 1, and that the
    // close box covers 0 to 20 on both axes.
    EXPECT_EQ(town_values.diary_tab, c.tab == -1 ? 1 : c.tab);
    EXPECT_EQ(town_windows.current_window, c.closes ? "" : kTownWindowDiary);
    EXPECT_EQ(hero_values.fire_delay, c.closes ? 24 : 0);
  }
  // A tab change keeps the selected row and shows the new tab's rows.
  Open(0, 1);
  Frame(x + 24, y + 24, 1);
  EXPECT_EQ(Rows(), (Texts{"1.q_pump", "2.q_well"}));
  Frame(x + 70, y + 30, 1);
  EXPECT_EQ(Rows(), Texts{"1.q_letter"});
  EXPECT_EQ(diary_window.diary_selected_line, 1);
  // A second click within 12 frames is not taken.
  Open(0, 0);
  // The frames below keep the delay, so only the window itself lowers it. After the tab-1 click,
  // 11 further clicks are refused and the twelfth is taken.
  dialogue.click_delay = 0;
  Frame(x + 70, y + 30, 1, 0, true);
  EXPECT_EQ(town_values.diary_tab, 1);
  for (int i = 0; i < 11; ++i) Frame(x + 24, y + 24, 1, 0, true);
  EXPECT_EQ(town_values.diary_tab, 1);
  Frame(x + 24, y + 24, 1, 0, true);
  EXPECT_EQ(town_values.diary_tab, 0);
}

}  // namespace
