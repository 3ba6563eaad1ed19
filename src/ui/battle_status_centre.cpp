// The centre information panel: the figures of the unit whose turn it is, the coming turn order
// and the side's control mode.
#include <algorithm>
#include <string>

#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_panel.h"
#include "model/battle_turn.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/weapon_types.h"
#include "model/interface_assets.h"
#include "model/turn_order.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "services/resource_cache.h"
#include "ui/battle_status.h"

namespace {

// Alpha of every text line and of the control-mode picture.
constexpr int64_t kTextAlpha = 170;

// How far the panel slides down before it is out of sight.
int64_t HiddenDrop() {
  const InterfaceAssetsState& a = interface_assets;
  return a.btl_center_panel_hidden_y - a.btl_center_panel_shown_y;
}

// 1. The slide stops at either end.
void Slide() {
  BattlePanelState& p = battle_panel;
  // The slide is a signed step per frame added to the drop: positive sinks the panel, negative
  // raises it, 0 keeps it still. With a hidden drop of 100 and a step of 8, a drop of 96 becomes
  // 104, is cut to 100 and the slide ends.
  if (p.btl_center_panel_slide == 0) return;
  p.btl_center_panel_drop += p.btl_center_panel_slide;
  if (p.btl_center_panel_drop > HiddenDrop()) {
    p.btl_center_panel_drop = HiddenDrop();
    p.btl_center_panel_slide = 0;
  } else if (p.btl_center_panel_drop < 0) {
    p.btl_center_panel_drop = 0;
    p.btl_center_panel_slide = 0;
  }
}

int64_t CentrePanelY() {
  return interface_assets.btl_center_panel_shown_y + battle_panel.btl_center_panel_drop;
}

void Text(int64_t x, int64_t y, const std::string& text, int64_t colour) {
  DrawGlyphText2(x, y, text, kTextAlpha, colour);
}

// 3. The acting unit's figures around the base point, which they move to the panel.
void DrawActingUnit() {
  const InterfaceAssetsState& a = interface_assets;
  BattlePanelState& p = battle_panel;
  const BattleUnit* u = battle_units.BattleUnits.Find(battle_turn.turn_unit);
  if (!u) return;
  const CombatDroidType& type = combat_droid_types.CombatDroidTypes.Read(u->droid_type);
  const int x = static_cast<int>(a.btl_center_panel_x), y = static_cast<int>(CentrePanelY());
  if (!type.ico.empty()) sprite_draw(FindCachedSprite(type.ico), x + 16, y + 10, 185);
  // The base point is stored before DrawTurnOrder and DrawControlMode run, so all three place
  // their parts from this frame's panel position.
  p.centre_base_x = x + 108;
  p.centre_base_y = y + 11;
  const int64_t bx = p.centre_base_x, by = p.centre_base_y;
  const GunType& gun = weapon_types.GunTypes.Read(u->weapons[0].gun);
  const float crit = static_cast<float>(gun.crit_chance);
  const float crit_buff = UnitBuffValue(*u, "crit_chance");
  // Life is rounded half to even; attack and defence are shown times ten, so an attack of 1.25
  // gives 12.5 and shows as 12.
  Text(bx - 2, by + 1, std::to_string(RoundHalfEven(u->life)), kStatusYellow);
  Text(bx - 2, by + 16, std::to_string(RoundHalfEven(UnitAttack(*u) * 10.0f)),
       BuffColour(UnitBuffValue(*u, "attack")));
  Text(bx - 2, by + 31, std::to_string(RoundHalfEven(UnitDefence(*u) * 10.0f)),
       BuffColour(UnitBuffValue(*u, "shield")));
  Text(bx - 3, by + 48, std::to_string(u->shield_time), kStatusYellow);
  // Spent points below zero show as 0, so -1 of 4 reads 0/4.
  Text(bx - 63, by + 78,
       std::to_string(std::max<int64_t>(u->action_points_left, 0)) + "/" +
           std::to_string(u->action_points),
       kStatusYellow);
  // The gun's crit chance is raised by the crit buff as a percentage of it.
  Text(bx - 21, by + 78, std::to_string(RoundHalfEven(crit + CalcPercentOf(crit_buff, crit))),
       BuffColour(crit_buff));
  Text(bx + 20, by + 78, std::to_string(gun.accuracy), kStatusYellow);
}

// 4. The acting unit and up to three after it, wrapping round the order.
void DrawTurnOrder() {
  const BattlePanelState& p = battle_panel;
  const int64_t bx = p.centre_base_x, by = p.centre_base_y;
  List<TurnOrderEntry>& order = turn_order.TurnOrder;
  const int64_t last = order.Size() - 1;
  // Rows counts from 0, so with fewer than four entries each shows once; an empty order gives -1
  // and draws nothing.
  const int64_t rows = last < 3 ? last : 3;
  for (int64_t i = 0; i <= rows; ++i) {
    int64_t index = turn_order.turn_index + i;
    // With six entries (last 5) and turn_index 5, row 2 gives index 7 and wraps to entry 1.
    if (index > last) index -= last + 1;
    const TurnOrderEntry* entry = order.First();
    // The entry is reached by stepping from the first one; an index past the end skips the row.
    for (int64_t at = 0; entry && at < index; ++at) entry = order.Next();
    if (!entry) continue;
    const BattleUnit& u = battle_units.BattleUnits.Read(std::to_string(entry->unit_number));
    Text(bx + 69, by + 14 * i + 18, combat_droid_types.CombatDroidTypes.Read(u.droid_type).name,
         kStatusYellow);
    // Team 1's units get the arrow in front of their names.
    if (u.team == 1)
      sprite_draw(interface_assets.sprite_btl_center_info_arrow, static_cast<int>(bx + 36),
                  static_cast<int>(by + 14 * i + 17), 200);
  }
}

// 5.
void DrawControlMode() {
  const InterfaceAssetsState& a = interface_assets;
  const BattlePanelState& p = battle_panel;
  const int bx = static_cast<int>(p.centre_base_x), by = static_cast<int>(p.centre_base_y);
  if (battle_values.battle_control_mode == kControlManual)
    sprite_draw(a.sprite_btl_center_info_mode2, bx + 44, by + 77, kTextAlpha);
  else
    sprite_draw(a.sprite_btl_center_info_mode1, bx + 50, by + 77, kTextAlpha);
}

}  // namespace

void DrawCentreInfoPanel() {
  const InterfaceAssetsState& a = interface_assets;
  const BattlePanelState& p = battle_panel;
  // Nothing is drawn once the panel rests fully dropped; a panel sliding down still draws the
  // frame in which it reaches the end.
  if (p.btl_center_panel_drop >= HiddenDrop() && p.btl_center_panel_slide == 0) return;
  // Slide first, so the panel and every part placed from it use this frame's drop.
  Slide();
  sprite_draw(a.sprite_btl_center_info_pan, static_cast<int>(a.btl_center_panel_x),
              static_cast<int>(CentrePanelY()), 185);
  DrawActingUnit();
  DrawTurnOrder();
  DrawControlMode();
}
