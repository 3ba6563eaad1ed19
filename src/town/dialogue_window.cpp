/*
 * Shows a dialogue page and takes the player's answer. BuildDialogPage turns the current page of a
 * dialogue map into DialogueLines (replies, a blank row, then the answers) and renders them once
 * into dialog_text_sprite. UpdateDialogWindow draws that picture each frame, clears the choice,
 * then runs key choice, click choice and ActOnChoice in that order, so a click in the same frame
 * overrides a number key. A choice moves to another quest page, closes the window, or leaves
 * dialog_result for the outcome.
 */
#include "town/dialogue_window.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "platform/draw2d.h"
#include "town/text_fit.h"
#include "town/window_frame.h"

namespace {

constexpr int64_t kPageTextWidth = 285;
constexpr int kLineHeight = 16;
constexpr int64_t kClickDelay = 14;

const DialogPage* CurrentPage(const Map<Dialog>& dialogs) {
  const Dialog* dialog = dialogs.Current();
  return dialog ? dialog->pages.Current() : nullptr;
}

void AddLines(const std::string& text, const char* kind) {
  List<std::string> wrapped;
  WrapTextToWidth(text, kPageTextWidth, town_values.text_font, wrapped);
  for (wrapped.Reset(); std::string* line = wrapped.Next();) {
    DialogueLine& added = dialogue.DialogueLines.Append();
    added.kind = kind;
    added.text = *line;
  }
}

// Only the first wrapped line shows the "N. " prefix, but every line keeps the number and target,
// so a click on any line of a long answer chooses it.
void AddAnswerLines(const DialogAnswer& answer) {
  const std::string number = std::to_string(answer.number);
  List<std::string> wrapped;
  WrapTextToWidth(answer.text, kPageTextWidth, town_values.text_font, wrapped);
  bool first = true;
  for (wrapped.Reset(); std::string* line = wrapped.Next();) {
    DialogueLine& added = dialogue.DialogueLines.Append();
    added.kind = "answer";
    added.text = first ? number + ". " + *line : *line;
    added.number = number;
    added.target = answer.target;
    first = false;
  }
}

int64_t LineColour(const std::string& kind) {
  if (kind == "npc_reply") return PackColour(200, 180, 0);
  if (kind == "hero_reply") return PackColour(0, 200, 0);
  return PackColour(0, 180, 180);
}

void RenderPage() {
  if (draw_begin_sprite(number_pools.dialog_text_sprite) != 1) return;
  draw_box(0, 0, 300, 260, 0);
  draw_font(town_values.text_font);
  int y = 0;
  List<DialogueLine>& lines = dialogue.DialogueLines;
  // y grows for every line, so the blank row between replies and answers still takes its 16
  // pixels.
  for (lines.Reset(); DialogueLine* line = lines.Next(); y += kLineHeight)
    if (line->kind != "blank_str") draw_text(0, y, line->text, LineColour(line->kind));
  draw_end();
}

// Line n, counted from 1; nullptr past the last.
DialogueLine* LineAt(int64_t n) {
  int64_t i = 0;
  List<DialogueLine>& lines = dialogue.DialogueLines;
  for (lines.Reset(); DialogueLine* line = lines.Next();)
    if (++i == n) return line;
  return nullptr;
}

void Choose(const DialogueLine& line) {
  dialogue.chosen_answer = ParseInteger(line.number);
  dialogue.chosen_target = line.target;
}

void ChooseByKey() {
  DialogueState& d = dialogue;
  // dialog_answer 0 means no number key was pressed; the search stops at the first row with that
  // number, the answer's first row, and a number no answer has chooses nothing.
  if (d.dialog_answer == 0) return;
  const std::string number = std::to_string(d.dialog_answer);
  List<DialogueLine>& lines = d.DialogueLines;
  for (lines.Reset(); DialogueLine* line = lines.Next();) {
    if (line->kind == "answer" && line->number == number) {
      Choose(*line);
      return;
    }
  }
}

// The click box starts at the portrait, not at the page text: a line is picked by its height.
void ChooseByClick(int64_t x, int64_t y) {
  LowerClickDelay();
  if (!IsClickReady()) return;
  if (IsMouseIn(x + 23, y + 23, 300, 256)) {
    const float my = frame_loop.mouse_pos_y;
    const int64_t n = RoundHalfEven((my - static_cast<float>(y + kLineHeight)) / kLineHeight);
    const DialogueLine* line = n >= 1 ? LineAt(n) : nullptr;
    if (line && line->kind == "answer") Choose(*line);
  }
  // Set whenever IsClickReady let the check run, even for a click outside the answers.
  dialogue.click_delay = kClickDelay;
}

void ActOnChoice() {
  DialogueState& d = dialogue;
  const std::string& target = d.chosen_target;
  // Any other target, including the empty one when nothing was chosen, does nothing.
  if (target == "exit_no") {
    CloseTownWindow();
  } else if (target.compare(0, 3, "prg") == 0 && d.dialog_kind.compare(0, 5, "quest") == 0) {
    d.dialog_page = target;
    SelectDialogPage(quest_texts.QuestTexts, d.dialog_file_key, d.dialog_page);
    BuildDialogPage(quest_texts.QuestTexts);
  } else if (target == "exit_yes") {
    d.dialog_result = "exit_yes";
    CloseTownWindow();
  }
}

}  // namespace

void SelectDialogPage(Map<Dialog>& dialogs, const std::string& dialog_key,
                      const std::string& page_key) {
  Dialog* dialog = dialogs.Find(dialog_key);
  if (!dialog) {
    dialogs.Reset();
    return;
  }
  if (!dialog->pages.Find(page_key)) dialog->pages.Reset();
}

void BuildDialogPage(const Map<Dialog>& dialogs) {
  DialogueState& d = dialogue;
  d.DialogueLines.Clear();
  const DialogPage* found = CurrentPage(dialogs);
  // A missing page falls back to the zero page, so the lines are still rebuilt and the picture
  // redrawn.
  const DialogPage& page = found ? *found : Map<DialogPage>::Zero();
  // "none" marks a reply the page does not have.
  if (page.npc_reply != "none") AddLines(page.npc_reply, "npc_reply");
  if (page.hero_reply != "none") AddLines(page.hero_reply, "hero_reply");
  d.DialogueLines.Append().kind = "blank_str";
  for (const DialogAnswer& answer : page.answers) AddAnswerLines(answer);
  RenderPage();
}

void DrawNpcInfoPanel(const std::string& name, const std::string& race, const std::string& group,
                      const std::string& relation) {
  if (draw_begin_sprite(number_pools.npc_info_sprite) != 1) return;
  draw_box(0, 0, 120, 130, 0);
  draw_font(town_values.text_font);
  draw_text(2, 2, name, PackColour(220, 220, 220));
  draw_font(town_values.trade_font);
  const int64_t caption = PackColour(180, 180, 0);
  const int64_t value = PackColour(0, 200, 0);
  draw_text(2, 20, "race", caption);
  draw_text(2, 48, "group", caption);
  draw_text(2, 76, "relation", caption);
  draw_text(14, 34, race, value);
  draw_text(14, 62, group, value);
  draw_text(14, 90, relation, value);
  draw_end();
}

void UpdateDialogWindow() {
  DialogueState& d = dialogue;
  d.dialog_win_x = WindowCornerX(kDialogCornerX);
  d.dialog_win_y = WindowCornerY(kDialogCornerY);
  const int64_t x = d.dialog_win_x, y = d.dialog_win_y;
  // Cleared each frame, so a choice acts only in the frame it is made and dialog_result holds only
  // what this frame's choice set.
  d.chosen_answer = 0;
  d.chosen_target.clear();
  d.dialog_result.clear();

  DrawPicture(interface_assets.sprite_dialog_win, x, y);
  // The portrait's corner is also the corner of the answer click box.
  DrawPictureOpaque(d.npc_role_value, x + 23, y + 23);
  DrawPicture(number_pools.npc_info_sprite, x + 25, y + 150);
  DrawPicture(number_pools.dialog_text_sprite, x + 160, y + 25);

  ChooseByKey();
  ChooseByClick(x, y);
  ActOnChoice();
}
