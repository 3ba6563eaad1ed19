/*
 * Shows the commander's skill list and takes its click, once per frame while the acting unit is a
 * team-1 commander under manual control with no skill chosen, the battle on and the pause menu
 * closed. After a short wait the list fades in, the row under the pointer is drawn shifted and
 * brighter, and a left click on it passes that button's kind and skill code to
 * ChooseCommanderSkill. The wait, the alpha and the hovered row number live in battle_panel.
 */
#include "ui/battle_panel_skills.h"

#include <algorithm>
#include <string>

#include "battle/battle_commands.h"
#include "core/random_geometry.h"
#include "model/battle_choice.h"
#include "model/battle_panel.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/pause_menu.h"
#include "model/skill_buttons.h"
#include "platform/screen.h"
#include "services/screen_panels.h"

namespace {

constexpr int64_t kListWait = 5;
constexpr int64_t kAlphaStep = 7, kAlphaMost = 220, kHoverAlpha = 35;
constexpr int64_t kListX = 512, kListY = 300, kListWidth = 135, kRowHeight = 20;
constexpr int64_t kHoverShift = 15;

bool CommanderChooses() {
  const BattleValues& v = battle_values;
  const BattleUnit& u = battle_units.BattleUnits.Read(battle_turn.turn_unit);
  return u.droid_type == kCommanderType && v.turn_control_mode == kControlManual &&
         v.battle_control_mode == kControlManual && battle_choice.skill_selected == 0 &&
         v.battle_over == 0 && u.team == 1 && pause_menu.pause_menu_open == 0;
}

}  // namespace

void UpdateSkillList() {
  if (!CommanderChooses()) return;
  BattlePanelState& p = battle_panel;
  // The wait counts up each call: after a reset the first five calls return, and from the sixth on
  // it stays pinned at 5 so the list draws every frame.
  if (++p.skill_menu_delay <= kListWait) return;
  p.skill_menu_delay = kListWait;
  // Alpha rises 7 a frame up to 220, so from 0 it gets there on the 32nd drawn frame; the hovered
  // row adds 35 on top.
  p.skill_menu_alpha = std::min(p.skill_menu_alpha + kAlphaStep, kAlphaMost);

  List<SkillButton>& buttons = skill_buttons.SkillButtons;
  int64_t x = kListX, y = kListY;
  ClampPanelPosition(x, y, kListWidth, buttons.Size() * kRowHeight);
  p.skill_menu_hovered = 0;
  const FrameLoopState& f = frame_loop;
  int64_t i = 1;
  // Rows are numbered from 1, so row i's top is 20 * i below y and a skill_menu_hovered of 0 means
  // no row.
  for (const SkillButton* b = buttons.First(); b; b = buttons.Next(), ++i) {
    const int64_t top = y + kRowHeight * i;
    if (IsPointInRect(static_cast<float>(x + 2), static_cast<float>(top), 122.0f, 17.0f,
                      f.mouse_pos_x, f.mouse_pos_y) == 1) {
      sprite_draw(b->sprite, static_cast<int>(x + kHoverShift), static_cast<int>(top),
                  static_cast<int>(p.skill_menu_alpha + kHoverAlpha));
      p.skill_menu_hovered = i;
    } else {
      sprite_draw(b->sprite, static_cast<int>(x), static_cast<int>(top),
                  static_cast<int>(p.skill_menu_alpha));
    }
  }

  if (f.mouse_left_button != 1 || p.skill_menu_hovered <= 0) return;
  i = 1;
  // A second walk finds the button whose number was hovered.
  for (const SkillButton* b = buttons.First(); b; b = buttons.Next(), ++i) {
    if (i != p.skill_menu_hovered) continue;
    ChooseCommanderSkill(b->kind, b->skill_code);
    break;
  }
  // The list fades in again the next time it shows.
  p.skill_menu_delay = 0;
  p.skill_menu_alpha = 0;
}
