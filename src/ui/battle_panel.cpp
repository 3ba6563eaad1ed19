#include "ui/battle_panel.h"

#include <algorithm>
#include <string>

#include "battle/battle_commands.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "model/battle_field.h"
#include "model/battle_panel.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/frame_loop.h"
#include "model/hud.h"
#include "model/interface_assets.h"
#include "model/pause_menu.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "ui/battle_panel_buttons.h"
#include "ui/battle_panel_skills.h"
#include "ui/battle_status.h"

namespace {

constexpr int kGaugeAlpha = 200, kGaugeFillAlpha = 150;

// 8. The options popup with a check at each display switch that is on.
void DrawOptionsPopup() {
  const InterfaceAssetsState& a = interface_assets;
  const BattlePanelState& p = battle_panel;
  if (p.battle_options_open != 1) return;
  const int x = static_cast<int>(p.btl_panel_origin_x), y = static_cast<int>(p.btl_panel_origin_y);
  sprite_draw(a.sprite_btl_ui_opt_menu, x, y);
  const BattleValues& v = battle_values;
  const int8_t checks[] = {v.show_battle_markers, v.show_unit_titles, v.show_battle_damage,
                           v.show_unit_tips};
  const int rows[] = {6, 25, 44, 63};
  for (int i = 0; i < 4; ++i)
    if (checks[i] == 1) sprite_draw(a.sprite_btl_ui_opt_menu_check, x + 105, y + rows[i]);
}

// 9. The panel bar picture and its buttons.
void DrawBottomBar() {
  sprite_draw(interface_assets.sprite_btl_intro_panel, 0, 0);
  DrawPanelBarButtons(CurrentPanelScale());
}

// The commander's readiness in percent of its type's maximum. A maximum below 100 would make the
// whole-number step 0: such a type's readiness is measured against the maximum itself.
int64_t ReadinessPercent(const BattleUnit& commander) {
  const int64_t most = combat_droid_types.CombatDroidTypes.Read(commander.droid_type).max_able_resp;
  const int64_t step = most / 100;
  if (step != 0) return commander.readiness / step;
  return most > 0 ? commander.readiness * 100 / most : 100;
}

// 10. The gauge fills from the top as the readiness grows.
void DrawReadinessGauge(const PanelScale& scale) {
  const InterfaceAssetsState& a = interface_assets;
  const int64_t sprite = a.sprite_btl_ico_komander_pan_1;
  const int x = RoundToInt(64.0f * scale.sx), y = RoundToInt(727.0f * scale.sy);
  const int width = static_cast<int>(a.komander_pan_width);
  const int height = static_cast<int>(a.komander_pan_height);
  sprite_set_clip(sprite, 0, 0, width, height);
  sprite_draw(sprite, x, y, kGaugeAlpha);
  const std::string& key = battle_field.commander_unit;
  if (key.empty()) return;
  const int64_t percent = ReadinessPercent(battle_units.BattleUnits.Read(key));
  // A readiness above the maximum would cut more than the picture holds.
  const int64_t cut = std::clamp<int64_t>(percent * a.komander_pan_height / 100, 0, height);
  if (cut < 1) return;
  sprite_set_clip(sprite, 0, 0, width, static_cast<int>(cut));
  const int64_t tint = percent == 100 ? PackColour(0, 180, 210) : PackColour(0, 170, 100);
  sprite_draw_tinted(sprite, x, y, kGaugeFillAlpha, tint);
}

// 11. The seconds left of the player's manual turn.
void DrawTimeLeft(const PanelScale& scale) {
  const BattleValues& v = battle_values;
  if (battle_turn.turn_team != 1 || v.turn_control_mode != kControlManual ||
      v.battle_control_mode != kControlManual)
    return;
  const int64_t seconds = (v.manual_turn_time - v.manual_idle_frames) / 60;
  DrawGlyphText2(RoundToInt(480.0f * scale.sx), RoundToInt(752.0f * scale.sy),
                 "time left: " + std::to_string(seconds), 255, PackColour(200, 200, 50));
}

// 15. The battle cursor at the pointer, unless the pause menu is open.
void DrawBattleCursor() {
  if (pause_menu.pause_menu_open != 0) return;
  sprite_draw(battle_turn.battle_cursor_sprite, RoundToInt(frame_loop.mouse_pos_x),
              RoundToInt(frame_loop.mouse_pos_y), 200);
}

}  // namespace

void UpdateBattleCommandPanel() {
  KeepUnitColumnsUpToDate();
  if (hud.hud_visible != 1 || clip_playback.clip_playing != 0) return;
  const PanelScale scale = CurrentPanelScale();
  BattlePanelState& p = battle_panel;
  p.btl_panel_origin_x = RoundHalfEven(100.0f * scale.sx);
  p.btl_panel_origin_y = RoundHalfEven(633.0f * scale.sy);
  HoldClicksAfterFieldClick();
  if (p.click_delay > 0) --p.click_delay;
  FindHoveredPanelButton(scale);
  TakePanelClick();
  DrawUnitTooltip();
  DrawCentreInfoPanel();
  DrawUnitColumns();
  DrawOptionsPopup();
  DrawBottomBar();
  DrawReadinessGauge(scale);
  DrawTimeLeft(scale);
  UpdateSkillList();
  DrawBattleResult();
  AimCommanderSkill();
  DrawBattleCursor();
}

void ClearBattlePanel() { battle_panel = BattlePanelState{}; }
