// The unit columns at the screen's edges: a row per unit of each side with its type, life and
// shield bars, stun and hit marks and the gear of the acting unit; a destroyed unit's row fades out
// and the rows below move up.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_shot_hits.h"
#include "battle/battle_units.h"
#include "core/data_file.h"
#include "model/battle_panel.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "services/resource_cache.h"
#include "ui/battle_status.h"

namespace {

constexpr int kBarHeight = 3;

// 1. Both columns stop together at either end.
void Slide() {
  BattlePanelState& v = battle_panel;
  if (v.unit_panel_step == 0) return;
  v.unit_panel_left_x += v.unit_panel_step;
  v.unit_panel_right_x -= v.unit_panel_step;
  if (v.unit_panel_left_x <= v.unit_panel_left_hidden_x) {
    v.unit_panel_left_x = v.unit_panel_left_hidden_x;
    v.unit_panel_right_x = v.unit_panel_right_hidden_x;
    v.unit_panel_step = 0;
  } else if (v.unit_panel_left_x >= v.unit_panel_left_shown_x) {
    v.unit_panel_left_x = v.unit_panel_left_shown_x;
    v.unit_panel_right_x = v.unit_panel_right_shown_x;
    v.unit_panel_step = 0;
  }
}

// A bar of up to full pixels for part of whole. A whole below 1 shows the bar full, and more than
// the whole never draws past the picture.
int BarWidth(float part, float whole, float full) {
  const float percent = whole < 1.0f ? 100.0f : ClampedPercent(part, whole);
  return RoundToInt(percent * full / 100.0f);
}

void DrawBar(int64_t sprite, int width, int x, int y, int alpha) {
  if (width < 1) return;
  sprite_set_clip(sprite, 0, 0, width, kBarHeight);
  sprite_draw(sprite, x, y, alpha);
}

struct Column {
  List<RosterPanelRow>* rows;
  int64_t x;
  int64_t life_bar;
  bool life_bar_shown;
};

// 3.1 to 3.8 for one row; false when the row has faded out.
bool DrawRow(RosterPanelRow& row, const Column& c) {
  const InterfaceAssetsState& a = interface_assets;
  const BattlePanelState& p = battle_panel;
  // A row whose unit is gone shows as destroyed.
  const BattleUnit* u = battle_units.BattleUnits.Find(row.unit);
  const float life = u ? u->life : 0.0f;
  const int x = static_cast<int>(c.x), y = RoundToInt(35.0f + row.y);
  int64_t background = a.sprite_btl_ui_info_pan_pan1;
  if (life < 1.0f) {
    background = a.sprite_btl_ui_info_pan_pan0;
    row.alpha = std::max(row.alpha - p.unit_row_fade_step, 0.0f);
  }
  const int alpha = RoundToInt(row.alpha);
  sprite_draw(background, x, y, alpha);
  if (TakeUnitHitFlash(row.unit)) row.highlight = p.unit_row_flash_frames;
  const std::string& icon =
      combat_droid_types.CombatDroidTypes.Read(u ? u->droid_type : std::string()).ico_type;
  if (!icon.empty()) sprite_draw(FindCachedSprite(icon), x + 5, y + 5, alpha);
  if (u && u->emi_stun >= 1 && life >= 1.0f)
    sprite_draw(a.sprite_btl_ui_info_pan_electro, x + 87, y + 5);
  if (row.highlight >= 1) {
    --row.highlight;
    sprite_draw(a.sprite_btl_ui_info_pan_splash, x + 5, y + 4, 180);
  }
  if (u && life >= 1.0f) {
    if (c.life_bar_shown)
      DrawBar(c.life_bar, BarWidth(life, static_cast<float>(u->life_max), 50.0f), x + 72, y + 23,
              180);
    const int64_t gear = a.sprite_btl_ui_info_pan_gear;
    if (row.unit == battle_turn.turn_unit) {
      int64_t& angle = battle_panel.turn_gear_angle;
      angle += 2;
      if (angle > 360) angle -= 360;
      sprite_set_angle(gear, static_cast<float>(angle), 1);
      sprite_draw(gear, x + 101, y + 5, alpha);
    } else {
      sprite_set_angle(gear, 0.0f, 1);
      sprite_draw(gear, x + 101, y + 5, RoundToInt(row.alpha / 2.0f));
    }
    if (u->shield_time >= 1)
      DrawBar(
          a.sprite_btl_ui_info_pan_shield,
          BarWidth(static_cast<float>(u->shield_time), static_cast<float>(u->shield_value), 49.0f),
          x + 9, y + 23, alpha);
  }
  return row.alpha > 0.0f;
}

void DrawColumn(const Column& c) {
  List<RosterPanelRow>& rows = *c.rows;
  for (rows.Reset(); RosterPanelRow* row = rows.Next();)
    if (!DrawRow(*row, c)) rows.DeleteCurrent();
  // The rows left close up.
  float y = 0.0f;
  for (RosterPanelRow* row = rows.First(); row; row = rows.Next()) {
    row->y = y;
    y += static_cast<float>(battle_panel.unit_entry_row_height);
  }
}

}  // namespace

void DrawUnitColumns() {
  Slide();
  BattlePanelState& v = battle_panel;
  if (v.unit_panel_left_x <= v.unit_panel_left_hidden_x) return;
  const InterfaceAssetsState& a = interface_assets;
  sprite_draw(a.sprite_btl_ui_drd_info_pan_l, static_cast<int>(v.unit_panel_left_x - 2), 30, 180);
  DrawColumn({&v.Team1RosterPanel, v.unit_panel_left_x, a.sprite_btl_ui_info_pan_life1, true});
  sprite_draw(a.sprite_btl_ui_drd_info_pan_r, static_cast<int>(v.unit_panel_right_x - 7), 30, 180);
  // The right column's life bar only while it is clear of the screen's right margin.
  DrawColumn({&v.Team2RosterPanel, v.unit_panel_right_x, a.sprite_btl_ui_info_pan_life2,
              v.unit_panel_right_x + 72 < settings.screen_width - 10});
}

namespace {

void PlaceUnitColumns() {
  BattlePanelState& p = battle_panel;
  p.unit_panel_left_x = 9;
  p.unit_panel_left_hidden_x = -121;
  p.unit_panel_left_shown_x = 9;
  p.unit_panel_step = 0;
  p.unit_panel_right_hidden_x = settings.screen_width;
  p.unit_panel_right_shown_x = settings.screen_width - 130;
  p.unit_panel_right_x = p.unit_panel_right_shown_x;
}

void AddUnitColumnRow(int8_t team, const std::string& unit) {
  BattlePanelState& p = battle_panel;
  const bool first_team = team == 1;
  float& y = first_team ? p.team1_roster_next_y : p.team2_roster_next_y;
  (first_team ? p.Team1RosterPanel : p.Team2RosterPanel).Append() = {
      y, 0, unit, static_cast<float>(p.unit_entry_alpha)};
  y += static_cast<float>(p.unit_entry_row_height);
}

}  // namespace

void KeepUnitColumnsUpToDate() {
  BattlePanelState& p = battle_panel;
  if (p.unit_columns_placed == 0) {
    PlaceUnitColumns();
    p.unit_columns_placed = 1;
  }
  const int64_t next = battle_values.droid_name_counter;
  if (p.unit_columns_next_unit >= next) return;
  // The droids by unit number, which is their spawn order; commanders have no row. The walk is
  // read-only, so the battle's own walks over its units go on from where they were.
  std::vector<const BattleUnit*> spawned;
  battle_units.BattleUnits.ForEach([&](const BattleUnit& u) {
    if (u.unit_number >= p.unit_columns_next_unit && u.droid_type != kCommanderType)
      spawned.push_back(&u);
  });
  std::sort(spawned.begin(), spawned.end(), [](const BattleUnit* a, const BattleUnit* b) {
    return a->unit_number < b->unit_number;
  });
  for (const BattleUnit* u : spawned) AddUnitColumnRow(u->team, std::to_string(u->unit_number));
  p.unit_columns_next_unit = next;
}
