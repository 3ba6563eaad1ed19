// The dialogue window in a real window: the demo elder's first page over the demo window picture,
// with his portrait and info panel, read back from a screenshot.
#include "core/number_pools.h"
#include "model/defs/npc_types.h"
#include "model/dialogue.h"
#include "model/interface_assets.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "town/talk.h"
#include "town/window_dispatch.h"
#include "town_window_render.h"

namespace {

class DialogueWindowRenderTest : public TownWindowRenderTest {
 protected:
  void SetUp() override {
    TownWindowRenderTest::SetUp();
    if (IsSkipped()) return;
    LoadSprite(50, "town/dialog_win.png");
    LoadSprite(51, "npc_ruun.png");
    LoadSprite(52, "mouse_1.png");
    interface_assets.sprite_dialog_win = 50;
    interface_assets.sprite_mouse_1 = 52;
    sprite_create(number_pools.dialog_text_sprite, 300, 260);
    sprite_create(number_pools.npc_info_sprite, 120, 130);
    npc_types.NpcTypes.FindOrAdd("Elder Ruun").ico = 51;
    townspeople.Npcs.FindOrAdd("Elder Ruun").entity = 7;
  }
};

TEST_F(DialogueWindowRenderTest, ThePageReadsInItsColoursBesideThePortraitAndThePanel) {
  ASSERT_EQ(StartDialog(7), 1);
  ASSERT_EQ(town_windows.current_window, kTownWindowDialog);
  UpdateWindowDispatch();
  screen_flip();
  const PixelTarget shot = Screenshot(kWidth, kHeight);
  if (const char* keep = std::getenv("KESTROV_KEEP_SCREENSHOT")) image_save_bmp(1000, keep);

  // Where the first line of each kind was drawn on the screen, 16 pixels a line.
  auto first_y = [](const std::string& kind) {
    int line = 0;
    List<DialogueLine>& lines = dialogue.DialogueLines;
    for (lines.Reset(); DialogueLine* l = lines.Next(); ++line)
      if (l->kind == kind) return 201 + 25 + 16 * line;
    return -1000;
  };
  const int x = 259 + 160, y = 201 + 25;
  // The elder's reply in yellow, the hero's reply in green, the answers in cyan, each where its
  // lines are and inside the page's 300 x 260 box.
  EXPECT_GT(CountNear(shot, x, first_y("npc_reply"), 300, 16, {200, 180, 0}), 40);
  EXPECT_GT(CountNear(shot, x, first_y("hero_reply"), 300, 16, {0, 200, 0}), 40);
  EXPECT_GT(CountNear(shot, x, first_y("answer"), 300, 16, {0, 180, 180}), 40);
  // No text outside the page box to its right.
  EXPECT_EQ(CountNear(shot, x + 300, y, 20, 260, {200, 180, 0}), 0);
  // The portrait stands at (23, 23): its face disc in the middle.
  EXPECT_GT(CountNear(shot, 259 + 23 + 30, 201 + 23 + 25, 36, 30, {110, 80, 60}), 300);
  // The info panel's name in light grey.
  EXPECT_GT(CountNear(shot, 259 + 25, 201 + 150, 120, 16, {220, 220, 220}), 20);
}

}  // namespace
