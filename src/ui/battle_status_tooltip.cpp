// The tooltip of the combat droid under the pointer.
#include <string>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_text.h"
#include "model/battle_panel.h"
#include "model/battle_pointer.h"
#include "model/battle_shots.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/pause_menu.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "services/screen_panels.h"
#include "ui/battle_status.h"

namespace {

// The size of the drawn tip panel.
constexpr int64_t kTipWidth = 180, kTipHeight = 120;
// The same cyan and red that BuffColour gives to raised and lowered figures.
constexpr int64_t kCyan = PackColour(0, 160, 180), kRed = PackColour(255, 0, 0);

// The unit the tip may show for this frame, or nullptr.
const BattleUnit* TipUnit() {
  const BattlePointerState& p = battle_pointer;
  // No tip while the pointer is off the grid or on no unit, tips are switched off, the pause menu
  // is open, the shot camera runs or the battle is over.
  if (p.hovered_unit.empty() || p.mouse_on_grid != 1 || battle_values.show_unit_tips != 1 ||
      pause_menu.pause_menu_open != 0 || battle_shots.shot_camera_state.active != 0 ||
      battle_values.battle_over != 0)
    return nullptr;
  const BattleUnit* u = battle_units.BattleUnits.Find(p.hovered_unit);
  // Commanders and hidden units never get a tip.
  if (!u || u->droid_type == kCommanderType || u->hidden != 0) return nullptr;
  return u;
}

void DrawFigures(const BattleUnit& u, int64_t x, int64_t y) {
  const GunType& gun = weapon_types.GunTypes.Read(u.weapons[0].gun);
  const float crit_buff = UnitBuffValue(u, "crit_chance");
  const int64_t tx = x + 3;
  DrawGlyphText3(tx, y + 3, combat_droid_types.CombatDroidTypes.Read(u.droid_type).name, 185,
                 kStatusYellow);
  DrawGlyphText3(
      tx, y + 18,
      "num : " + std::to_string(RoundHalfEven(u.life)) + " / " + std::to_string(u.life_max), 170,
      kStatusYellow);
  // Attack and defence are shown times ten with one decimal.
  DrawGlyphText3(tx, y + 30, "attack : " + FixedDecimals(UnitAttack(u) * 10.0f, 1), 170,
                 BuffColour(UnitBuffValue(u, "attack")));
  DrawGlyphText3(tx, y + 42, "defence : " + FixedDecimals(UnitDefence(u) * 10.0f, 1), 170,
                 BuffColour(UnitBuffValue(u, "shield")));
  DrawGlyphText3(tx, y + 54, "accuracy : " + std::to_string(gun.accuracy), 170, kStatusYellow);
  // Crit chance adds the buff straight to the gun's chance and turns cyan only for a positive
  // buff.
  DrawGlyphText3(
      tx, y + 66,
      "crt. chance : " +
          std::to_string(RoundHalfEven(static_cast<float>(gun.crit_chance) + crit_buff)) + "%",
      170, crit_buff > 0.0f ? kCyan : kStatusYellow);
}

// The skills working on the unit, one line each under the box.
void DrawBuffs(const BattleUnit& u, int64_t x, int64_t y) {
  const InterfaceAssetsState& a = interface_assets;
  List<std::string>& codes = battle_panel.DroidPanelBuffs;
  // The buff list is rebuilt every frame, keeping only buffs with a non-zero value.
  codes.Clear();
  u.buffs.ForEach([&](const UnitBuff& b) {
    if (b.value != 0.0f) codes.Append() = b.skill_code;
  });
  const int64_t count = codes.Size();
  int64_t i = 1;
  for (const std::string* code = codes.First(); code; code = codes.Next(), ++i) {
    // The last line gets the closing connector and the others the middle one, so three buffs draw
    // mid, mid, fin.
    const int64_t connector =
        i == count ? a.sprite_btl_cdrd_tip_bot_fin : a.sprite_btl_cdrd_tip_bot_mid;
    // Line i sits 14 * i + 106 below the box's top, so the first starts at 120, just under the
    // 120-high box.
    sprite_draw(connector, static_cast<int>(x), static_cast<int>(y + 14 * i + 106), 200);
    const CommanderSkill& skill = commander_skills.CommanderSkills.Read(*code);
    int64_t colour = kStatusYellow;
    // The colour comes from the skill's own definition: red for a destroy skill or a negative
    // value, cyan for a positive one, yellow for zero.
    if (skill.kind == "destroy" || skill.value < 0.0f)
      colour = kRed;
    else if (skill.value > 0.0f)
      colour = kCyan;
    DrawGlyphText3(x + 3, y + 14 * i + 108,
                   skill.title + " " + std::to_string(RoundHalfEven(skill.value)) + "%", 180,
                   colour);
  }
}

}  // namespace

void DrawUnitTooltip() {
  BattlePanelState& p = battle_panel;
  const BattleUnit* u = TipUnit();
  if (!u) {
    // Every frame without a tip unit restarts the wait, so the tip waits again after the pointer
    // leaves a unit.
    p.unit_tip_delay = engine_config.cdrd_show_tip_delay;
    return;
  }
  // The tip appears once the count drops below zero and stays at 0 after; a delay of 3 hides it
  // for three frames and shows it on the fourth.
  if (--p.unit_tip_delay >= 0) return;
  p.unit_tip_delay = 0;
  const FrameLoopState& f = frame_loop;
  // The box starts 32 right of and 36 above the pointer before ClampPanelPosition adjusts it for a
  // 180 x 120 panel.
  int64_t x = RoundHalfEven(f.mouse_pos_x + 32.0f), y = RoundHalfEven(f.mouse_pos_y - 36.0f);
  ClampPanelPosition(x, y, kTipWidth, kTipHeight);
  const InterfaceAssetsState& a = interface_assets;
  sprite_draw(u->team == 1 ? a.sprite_btl_cdrd_tip_1 : a.sprite_btl_cdrd_tip_2, static_cast<int>(x),
              static_cast<int>(y), 200);
  DrawFigures(*u, x, y);
  DrawBuffs(*u, x, y);
}
