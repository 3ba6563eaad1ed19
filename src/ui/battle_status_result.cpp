// The result window at the end of a battle: victory, defeat or the retreat's losses, and each
// side's lives by droid type.
#include <algorithm>
#include <cctype>
#include <string>

#include "core/colour.h"
#include "core/data_file.h"
#include "defs/launch.h"
#include "model/battle_panel.h"
#include "model/data_model.h"
#include "model/interface_assets.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "ui/battle_status.h"

namespace {

constexpr int64_t kFadeStep = 4, kMostAlpha = 250;
constexpr int64_t kLossColour = PackColour(255, 255, 255);

// The table row of a droid type; 0 for a type the table has no row for.
int64_t TableRow(std::string type) {
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const char* const kRows[] = {"light_raider_1", "heavy_droid_1", "grenader_1", "sniper_1",
                                      "emi_1"};
  for (int64_t i = 0; i < 5; ++i)
    if (type == kRows[i]) return i + 1;
  return 0;
}

void DrawHeadline(int64_t x, int64_t y, int alpha) {
  const InterfaceAssetsState& a = interface_assets;
  const BattlePanelState& p = battle_panel;
  const int hx = static_cast<int>(x + 110), hy = static_cast<int>(y + 19);
  if (p.battle_result_mode == kResultRetreat) {
    sprite_draw(a.sprite_btl_statistic_escape, hx, hy, alpha);
    // After the word, which the demo's picture sets at its left. The colour modulates the glyphs'
    // own blue: an orange would leave a dark green that the window's dark ground swallows, so the
    // glyphs keep their full colour.
    DrawGlyphText3(x + 200, y + 22, "losses - " + std::to_string(p.retreat_loss_percent) + "%",
                   alpha, kLossColour);
    return;
  }
  const BattleUnitsState& s = battle_units;
  sprite_draw(s.battle_units_side2 < s.battle_units_side1 ? a.sprite_btl_statistic_victory
                                                          : a.sprite_btl_statistic_defeat,
              hx, hy, alpha);
}

// Units of one type and side write into the same row. A type without a row of its own takes the
// row of the unit drawn before it; before any row is known such a unit is left out.
void DrawUnitTable(int64_t x, int64_t y, int64_t alpha) {
  int64_t row = 0;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); const BattleUnit* u = units.Next();) {
    if (u->droid_type == kCommanderType) continue;
    if (const int64_t found = TableRow(u->droid_type); found != 0) row = found;
    if (row == 0) continue;
    const int64_t top = y + 15 * row + (u->team == 1 ? 37 : 127);
    const int64_t now = ResultLife(u->life);
    DrawGlyphText1(x + 135, top, std::to_string(u->life_max), alpha, -1);
    DrawGlyphText1(x + 194, top, std::to_string(u->life_max - now), alpha, -1);
    DrawGlyphText1(x + 253, top, std::to_string(now), alpha, -1);
  }
}

}  // namespace

void DrawBattleResult() {
  BattlePanelState& p = battle_panel;
  if (battle_values.battle_over != 1 || p.battle_leave_requested != 0) return;
  p.battle_result_alpha = std::min(p.battle_result_alpha + kFadeStep, kMostAlpha);
  p.battle_result_x = 350;
  p.battle_result_y = 270;
  const int alpha = static_cast<int>(p.battle_result_alpha);
  sprite_draw(interface_assets.sprite_btl_statistic_win, static_cast<int>(p.battle_result_x),
              static_cast<int>(p.battle_result_y), alpha);
  DrawHeadline(p.battle_result_x, p.battle_result_y, alpha);
  DrawUnitTable(p.battle_result_x, p.battle_result_y, alpha);
}
