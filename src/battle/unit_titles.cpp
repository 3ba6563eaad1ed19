/*
 * Builds and redraws a unit's title billboard. Creation takes fresh group, texture and material
 * numbers and attaches the billboard to the body. Each redraw recreates the texture and material
 * from the current bar percentage and active buffs, then rebinds the material to the group.
 * CreateBattleUnitTitle must run first, since drawing reuses the numbers it stored.
 */
#include "battle/unit_titles.h"

#include <algorithm>

#include "battle/battle_units.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "model/interface_assets.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "platform/image.h"

namespace {

constexpr int kBarX = 16;
constexpr int kBarY = 73;
constexpr int kBarHeight = 8;
// A full bar is 196 pixels wide: 50 percent gives round(98.0) = 98 pixels.
constexpr float kBarPixelsPerPercent = 1.96f;
constexpr int64_t kColourBlending = 4;

int64_t BarImage(const BattleUnit& u) {
  const InterfaceAssetsState& a = interface_assets;
  return u.team == 1 ? a.droid_title_energy_image : a.droid_title_health_image;
}

// The title into the unit's texture; bar_width -1 draws the bar image whole.
void DrawTitleTexture(BattleUnit& u, int bar_width, bool effects) {
  const InterfaceAssetsState& a = interface_assets;
  // The texture is 48 pixels wider and 24 taller than the title picture, which is drawn 24 pixels
  // down. The strip above it holds the effect icons, drawn from x 142 at y 11.
  CreateTexture(u.title_texture, image_width(a.droid_title_image) + 48,
                image_height(a.droid_title_image) + 24);
  LockTexture(u.title_texture);
  draw_image(a.droid_title_image, 0, 24);
  if (bar_width < 0)
    draw_image(BarImage(u), kBarX, kBarY);
  else
    draw_image_scaled(BarImage(u), kBarX, kBarY, bar_width, kBarHeight);
  draw_font(a.label_font);
  draw_text(6, 30, combat_droid_types.CombatDroidTypes.Read(u.droid_type).name,
            PackColour(255, 255, 120));
  if (effects) {
    int x = 142;
    for (u.buffs.Reset(); const UnitBuff* buff = u.buffs.Next();) {
      // Buffs with value 0 take no icon slot, so the icons stay packed 33 pixels apart.
      if (buff->value == 0.0f) continue;
      draw_image(interface_assets.CommanderSkillImages.Read(buff->skill_code), x, 11);
      x += 33;
    }
  }
  draw_end();
  CreateMaterial(u.title_material, TextureID(u.title_texture));
  MaterialBlendingMode(u.title_material, kColourBlending);
  DisableMaterialLighting(u.title_material, 1);
}

}  // namespace

float BattleUnitTitlePercent(const BattleUnit& u) {
  if (u.droid_type == kCommanderType) {
    const int64_t most = combat_droid_types.CombatDroidTypes.Read(u.droid_type).max_able_resp;
    return ClampedPercent(static_cast<float>(u.readiness), static_cast<float>(most));
  }
  return BattleUnitLifePercent(u);
}

void CreateBattleUnitTitle(BattleUnit& u) {
  u.title_group = TakeBillboardGroupNumber();
  u.title_texture = TakeSceneTextureNumber();
  u.title_material = TakeMaterialNumber();
  DrawTitleTexture(u, -1, false);
  CreateBillboardGroup(u.title_group, MaterialID(u.title_material), 1.0f, 1.0f);
  AddBillboard(u.title_group, 0.0f, 0.0f, 0.0f);
  const float height = combat_droid_types.CombatDroidTypes.Read(u.droid_type).title_height;
  if (u.base_entity > 0) AttachEntityObject2(u.base_entity, "", BillboardGroupID(u.title_group));
  MoveBillboardGroup(u.title_group, 0.0f, height + 0.25f, 0.0f);
  u.title_hidden = 0;
}

void DrawBattleUnitTitle(const std::string& unit) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u || u->title_hidden != 0) return;
  // A negative width becomes 0 before drawing.
  const int width = static_cast<int>(
      std::max<int64_t>(RoundHalfEven(BattleUnitTitlePercent(*u) * kBarPixelsPerPercent), 0));
  // Effects are drawn only on redraws, so a newly created title shows none until its first
  // DrawBattleUnitTitle.
  DrawTitleTexture(*u, width, true);
  BillboardGroupMaterial(u->title_group, MaterialID(u->title_material));
}
