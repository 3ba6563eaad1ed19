/*
 * Draws the HUD over the 3D picture once a frame. DrawHud first checks the scene type and stores
 * the HUD height in hud.hud_height, which every DownPercent position reads. It then looks up the
 * hero and draws the panels and the carry prompt while the HUD is visible and no clip plays. The
 * aggressor arrows come next, then the messages and the damage overlay outside teleports, and last
 * the two cross-hairs. Positions are percentages of the screen width and HUD height plus pixel
 * offsets. Pulses, spins, fades and timers keep their counters in the shared hud state; they
 * advance as the drawing code runs, and the Show* setters at the end only load timers for it to
 * count down.
 */
#include "ui/hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actor_damage.h"
#include "actors/enhancements.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_text.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/arrival.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/defs/trade_items.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/enhancement_screen.h"
#include "model/hero_actions.h"
#include "model/interface_assets.h"
#include "model/pause_menu.h"
#include "model/pick_rays.h"
#include "model/settings.h"
#include "model/shots.h"
#include "model/startup.h"
#include "model/town_windows.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "services/rising_icons.h"
#include "services/screen_messages.h"
#include "services/view_rays.h"

namespace {

// Tint for the ammunition and grenade digits; the artefact count passes -1 instead.
constexpr int64_t kDigitColour = PackColour(0, 240, 250);
constexpr int64_t kAimedTint = PackColour(255, 0, 0);
constexpr int64_t kCrosshairTint = PackColour(16, 174, 243);
// Shown in place of an ammo count of -1.
constexpr int64_t kUnlimitedAmmoShown = 999;

const InterfaceAssetsState& Assets() { return interface_assets; }
int64_t SceneType() { return world_values.scene_type; }
bool InDungeon() { return SceneType() == kSceneDungeon; }
bool InTown() { return SceneType() == kSceneTown; }
bool InDungeonOrTown() { return InDungeon() || InTown(); }
int64_t ScreenW() { return settings.screen_width; }
int64_t ScreenH() { return settings.screen_height; }

// "a %" across the screen and "b %" down the HUD's height.
float AcrossPercent(float a) { return static_cast<float>(ScreenW()) / 100.0f * a; }
// Reads the height stored by DrawHud this frame, e.g. a height of 1080 and b = 88.5 give 955.8.
float DownPercent(float b) { return hud.hud_height / 100.0f * b; }

// The screen width over the aspect taken at start: the screen height. A start that never took the
// aspect (no screen) leaves the height itself.
float HudHeight() {
  // Example: a 1920-wide screen and an aspect of 16/9 give 1920 / 1.777… = 1080.
  const float aspect = startup.screen_aspect;
  // The negated test also sends a NaN aspect to the fallback.
  if (!(aspect > 0.0f)) return static_cast<float>(ScreenH());
  return static_cast<float>(RoundHalfEven(static_cast<float>(ScreenW()) / aspect));
}

// Out-of-range values are pinned, e.g. 300 becomes 255 and -20 becomes 0.
int Alpha(int64_t alpha) { return static_cast<int>(std::clamp<int64_t>(alpha, 0, 255)); }

void Draw(int64_t sprite, float x, float y, int64_t alpha) {
  sprite_draw(sprite, RoundToInt(x), RoundToInt(y), Alpha(alpha));
}

// Icons whose numbers come from the data: 0 is no icon (sprite 0 is the menu logo).
void DrawIcon(int64_t sprite, float x, float y, int64_t alpha) {
  // Negative numbers are skipped as well as 0.
  if (sprite > 0) Draw(sprite, x, y, alpha);
}

void DrawDigits(int64_t value, float x, float y, int64_t alpha) {
  // Rounds half-even here, while Draw goes through RoundToInt.
  DrawDigitSprites(value, RoundHalfEven(x), RoundHalfEven(y), alpha, kDigitColour);
}

// A pulse: the transparency rises by 4 and wraps from above 220 to 20, the size rises by 0.4 and
// wraps from above 40 to 30; at rest both stand at 200 and 40.
void Pulse(bool pulsing, int64_t& alpha, float& size) {
  if (!pulsing) {
    alpha = 200;
    size = 40.0f;
    return;
  }
  // Leaving rest, the first pulsing frame gives alpha 204 and size 40.4 > 40, so the size starts
  // at 30 and climbs back by 0.4 a frame.
  alpha += 4;
  if (alpha > 220) alpha = 20;
  size += 0.4f;
  if (size > 40.0f) size = 30.0f;
}

// The prompts and the town cross-hair stand where the use ray is seen, the weapon cross-hair where
// the aim ray is: pixels below the screen's centre.
float RayDrop(const Actor& hero, float distance) {
  // The hero's actor type supplies the pick angle coefficient; the result is a pixel offset from
  // the screen's centre.
  const ActorType& type = actor_types.ActorTypes.Read(hero.actor_type);
  return ViewRayScreenDrop(hero.rot_x, distance, type.pick_ang_kf,
                           static_cast<float>(engine_config.actor_camera_fov), ScreenH());
}
float UseRayDrop(const Actor& hero) {
  return RayDrop(hero, actor_types.ActorTypes.Read(hero.actor_type).pick_distance);
}
float AimRayDrop(const Actor& hero) { return RayDrop(hero, kAimRayDistance); }

int64_t ShownAmmo(int64_t slot) {
  const FixedArray<HeroWeapon>& weapons = hero_values.HeroWeapons;
  if (slot < 0 || slot >= weapons.Size()) return 0;
  const int64_t count = weapons[slot].ammo_count;
  // A slot past the array's end shows 0, and unlimited ammo (-1) shows 999.
  return count == -1 ? kUnlimitedAmmoShown : count;
}

int64_t GrenadeCount(const Actor& hero) {
  // Grenade slots are keyed by the slot number as text, e.g. slot 2 reads key "2".
  return hero.grenades.Read(std::to_string(hero.grenade_slot)).count;
}

int64_t SlotIcon(int64_t slot) {
  switch (slot) {
    case 1:
      return Assets().sprite_wep_pan_ico_1;
    case 2:
      return Assets().sprite_wep_pan_ico_2;
    case 3:
      return Assets().sprite_wep_pan_ico_3;
    case 4:
      return Assets().sprite_wep_pan_ico_4;
    default:
      // Slots outside 1 to 4 give -1.
      return -1;
  }
}

// --- steps 4 to 16: the panels ---

void DrawScreenCorners() {
  const int64_t frame = Assets().sprite_int_frame;
  // One frame picture serves all four corners, rotated 0, 90, 180 and 270 degrees; the positions
  // are percentages.
  const struct {
    float angle, x, y;
  } corners[] = {
      {0.0f, 0.4f, 0.55f}, {90.0f, 89.8f, 0.55f}, {180.0f, 89.8f, 86.5f}, {270.0f, 0.4f, 86.5f}};
  for (const auto& c : corners) {
    // The angle is set again before each draw because the same sprite is reused for every corner.
    sprite_set_angle(frame, c.angle, 1);
    Draw(frame, AcrossPercent(c.x), DownPercent(c.y), 200);
  }
}

void DrawLifePanel(const Actor& hero, const ActorType& type) {
  const InterfaceAssetsState& a = Assets();
  const float left = AcrossPercent(3.4f), top = DownPercent(4.5f);
  Draw(a.sprite_int_life_base, left, top, 200);
  // Maxima are whole numbers: the percentages divide as floats, and a maximum of 0 or less (a
  // missing actor type) shows an empty bar and no pulse.
  const float max_life = static_cast<float>(type.life_max) + EnhancementBonus("max_health");
  // Example: life_max 100 plus a bonus of 20 gives 120; life 60 is 60 / 1.2 = 50 %, so the bar is
  // 82 pixels wide.
  const float percent = max_life > 0.0f ? hero.life / (max_life / 100.0f) : 0.0f;
  // A full bar is 164 pixels; life above the maximum cannot widen it.
  const float width = std::clamp(percent * 1.64f, 0.0f, 164.0f);
  // A bar of 1 pixel or less draws nothing and leaves the flash timer untouched.
  if (width > 1.0f) {
    int64_t& flash = hud.repair_flash_timer;
    if (flash > 0) {
      --flash;
      // The bar steps 200, 180, … 20, then reaches 0 and resets to 200, blinking once every 10
      // frames while the timer runs.
      hud.life_bar_alpha -= 20;
      if (hud.life_bar_alpha <= 0) hud.life_bar_alpha = 200;
    } else {
      hud.life_bar_alpha = 200;
    }
    // Clipping to the first width columns shows the bar's left part.
    sprite_set_clip(a.sprite_int_life_bar, 0, 0, RoundToInt(width), 14);
    Draw(a.sprite_int_life_bar, left + 58.0f, top + 23.0f, hud.life_bar_alpha);
  }
  // The heart reads the type's maximum alone, without the bonus.
  const bool low =
      type.life_max > 0 && hero.life / (static_cast<float>(type.life_max) / 100.0f) < 20.0f;
  Pulse(low, hud.heart_alpha, hud.heart_size);
  const float size = hud.heart_size;
  // Subtracting half the size keeps the heart's centre at left + 33, top + 23 as it pulses.
  sprite_set_display_size(a.sprite_int_life_heart, RoundToInt(size), RoundToInt(size));
  Draw(a.sprite_int_life_heart, left - size / 2.0f + 33.0f, top - size / 2.0f + 23.0f,
       hud.heart_alpha);
}

void DrawGunPanel(const Actor& hero) {
  const InterfaceAssetsState& a = Assets();
  // fullscreen_mode 1 places the panel further right.
  const float g = AcrossPercent(settings.fullscreen_mode == 1 ? 75.0f : 72.5f);
  const float k = DownPercent(88.5f);
  Draw(a.sprite_int_gun_temp_base, g, k, 200);
  const float heat = hero.weapons[0].heat;
  // Heat is scaled as a percentage of a 164-pixel bar.
  const float width = std::clamp(heat * 1.64f, 0.0f, 164.0f);
  if (width > 1.0f) {
    // The bar grows leftwards from a fixed right end: the picture's columns 164 - w ... 164.
    const int left = RoundToInt(164.0f - width);
    // Example: width 82 gives left 82, so columns 82 to 164 are shown and drawn at g + 97; the
    // bar's right end stays at g + 179.
    sprite_set_clip(a.sprite_int_gun_temp_bar, left, 0, 164 - left, 14);
    Draw(a.sprite_int_gun_temp_bar, g - width + 179.0f, k + 23.0f, 200);
  }
  // Heat above 80 pulses the symbol.
  Pulse(heat > 80.0f, hud.heat_symbol_alpha, hud.heat_symbol_size);
  const int size = RoundToInt(hud.heat_symbol_size);
  sprite_set_display_size(a.sprite_int_gun_temp_sym, size, size);
  // The half size is rounded half-even before offsetting, unlike the heart's float half.
  const float half = static_cast<float>(RoundHalfEven(hud.heat_symbol_size / 2.0f));
  Draw(a.sprite_int_gun_temp_sym, g - half + 214.0f, k - half + 23.0f, hud.heat_symbol_alpha);

  DrawIcon(actors.weapon_icon_sprite, g + 90.0f, k - 24.0f, 200);
  const int64_t slot_icon = SlotIcon(hero_values.hero_weapon_slot);
  // The slot icon is shrunk to 52 × 28 for this panel and set back to 72 × 48 after it;
  // DrawWeaponPanel draws the same sprite without setting a size.
  sprite_set_display_size(slot_icon, 52, 28);
  Draw(slot_icon, g + 35.0f, k - 17.0f, 220);
  sprite_set_display_size(slot_icon, 72, 48);
  DrawDigits(ShownAmmo(hero_values.hero_weapon_slot), g + 45.0f, k + 1.0f, 220);

  // The grenade sprite is shared with the weapon panel, so each sets its own size (48 here, 64
  // there) before drawing.
  sprite_set_display_size(a.sprite_ico_grenade_1, 48, 48);
  Draw(a.sprite_ico_grenade_1, g - 56.0f, k + 22.0f, 200);
  DrawDigits(GrenadeCount(hero), g - 46.0f, k + 52.0f, 220);
}

void DrawCompass(const Actor& hero) {
  const InterfaceAssetsState& a = Assets();
  const float x = AcrossPercent(90.0f), y = DownPercent(4.0f);
  Draw(a.sprite_int_compas_base, x, y, 200);
  // The arrow turns with the hero's yaw.
  sprite_set_angle(a.sprite_int_compas_arrow, hero.rot_y, 1);
  Draw(a.sprite_int_compas_arrow, x, y, 200);
}

void DrawLampIndicator() {
  const InterfaceAssetsState& a = Assets();
  const float x = AcrossPercent(3.5f), y = DownPercent(88.5f);
  // The "spot" mode selects the second base picture.
  const bool spot = hero_actions.hero_light_mode == "spot";
  Draw(spot ? a.sprite_int_light_base_2 : a.sprite_int_light_base, x, y, 200);
  if (hero_actions.lamp_on == 1) Draw(a.sprite_int_light_rays, x, y, 200);
}

void DrawEnergyPanel(const Actor& hero, const ActorType& type) {
  const InterfaceAssetsState& a = Assets();
  const float e = AcrossPercent(9.5f), f = DownPercent(88.5f);
  const int64_t max_energy =
      RoundHalfEven(static_cast<float>(type.energy_max) + EnhancementBonus("max_energy"));
  const int64_t percent =
      max_energy > 0 ? RoundHalfEven(hero.energy / (static_cast<float>(max_energy) / 100.0f)) : 0;
  const float height = std::clamp(static_cast<float>(percent) * 0.23f, 0.0f, 23.0f);
  Draw(a.sprite_int_energy_base, e, f, 200);
  // The column grows upwards: the picture's rows 22 - h ... 23.
  const int top = RoundToInt(22.0f - height);
  // For 9.2 the clip starts at row 13, and the sprite is drawn 9.2 pixels higher so its bottom
  // edge stays put.
  sprite_set_clip(a.sprite_int_energy_middle, 0, top, 18, 23 - top);
  Draw(a.sprite_int_energy_middle, e + 18.0f, f - height + 41.0f, 200);
}

void DrawArtefacts(const Actor& hero) {
  const float x = AcrossPercent(15.3f), y = DownPercent(88.5f);
  Draw(Assets().sprite_int_artefact_base, x, y, 200);
  // Tint -1 instead of the digit colour.
  DrawDigitSprites(hero.artefacts, RoundHalfEven(x + 38.0f), RoundHalfEven(y + 40.0f), 255, -1);
}

void DrawWeaponPanel(const Actor& hero) {
  HudState& h = hud;
  // The timer starts at 120 from ShowWeaponPanel; at 0 the panel is not drawn.
  if (h.weapon_panel_timer <= 0) return;
  --h.weapon_panel_timer;
  // Once under 30 the alpha falls by 5 each frame: 30 frames take 200 down to 50, and the next
  // frame hides the panel.
  if (h.weapon_panel_timer < 30)
    h.weapon_panel_alpha = std::max<int64_t>(0, h.weapon_panel_alpha - 5);
  const int64_t alpha = h.weapon_panel_alpha;
  const InterfaceAssetsState& a = Assets();
  const float p = AcrossPercent(10.0f), q = DownPercent(78.5f);
  Draw(a.sprite_weapon_panel, p, q, alpha);
  for (int64_t slot = 1; slot <= 4; ++slot) {
    // Slot 0 is never shown, and slots without a gun or past the array's end leave a gap.
    if (slot >= hero_values.HeroWeapons.Size() || hero_values.HeroWeapons[slot].gun.empty())
      continue;
    // Slot 1 sits at p, and each following slot 74 pixels further right.
    const float x = p + static_cast<float>(slot - 1) * 74.0f;
    Draw(SlotIcon(slot), x, q, alpha);
    DrawDigits(ShownAmmo(slot), x + 4.0f, q + 32.0f, alpha);
  }
  sprite_set_display_size(a.sprite_ico_grenade_1, 64, 64);
  Draw(a.sprite_ico_grenade_1, p + 385.0f, q - 10.0f, alpha);
  DrawDigits(GrenadeCount(hero), p + 399.0f, q + 34.0f, alpha);
}

// Only counted down while drawn here: a hidden HUD, a clip or another scene type freeze them.
void DrawDangerIcons() {
  const float x = AcrossPercent(5.0f), y = DownPercent(12.0f);
  // The list is aged before it is walked and drawn.
  AgeDangerIcons();
  int64_t n = 0;
  List<DangerIcon>& icons = actors.DangerIcons;
  // n counts every icon, so one with sprite 0 leaves a 50-pixel gap.
  for (icons.Reset(); const DangerIcon* icon = icons.Next(); ++n)
    DrawIcon(icon->sprite, x + static_cast<float>(n) * 50.0f, y, RoundHalfEven(icon->alpha));
}

void DrawQuickItems() {
  const InterfaceAssetsState& a = Assets();
  const HeroActionsState& h = hero_actions;
  const float r = AcrossPercent(94.0f), s = DownPercent(25.0f);
  const struct {
    int64_t sprite, count;
  } rows[] = {{InDungeon() ? a.sprite_int_item_repair_1 : a.sprite_int_item_heal_1,
               InDungeon() ? h.repair_box_count : h.medkit_count},
              {a.sprite_int_item_shield_1, h.shield_count},
              {a.sprite_int_item_battery_1, h.battery_count}};
  float y = s;
  for (const auto& row : rows) {
    Draw(row.sprite, r, y, 220);
    DrawDigits(row.count, r + 8.0f, y + 32.0f, 220);
    y += 50.0f;
  }
}

bool PromptsAllowed() {
  return arrival.teleport_state == kTeleportNone &&
         enhancement_screen.enchant_menu_state == kEnchantClosed && pause_menu.pause_menu_open == 0;
}

// The item's name shown: the trade catalogue's title where the inventory name is an item of the
// catalogue (a code such as "pump_part"), else the inventory name itself.
const std::string& ShownItemName(const std::string& inventory_name) {
  const TradeItem* item = trade_items.TradeItems.Find(inventory_name);
  // A catalogue item with an empty title falls back to the inventory name.
  return item && !item->title.empty() ? item->title : inventory_name;
}

// The name of the item under the pick ray, centred over the prompt.
void DrawPromptTitle(float drop) {
  const std::string& title =
      ShownItemName(object_types.ObjectTypes.Read(pick_rays.picked_object_type).inventory_name);
  // An object type without an inventory name draws no title.
  if (title.empty()) return;
  const int64_t w = ScreenW(), h = ScreenH();
  // About 6.7 pixels per character: a 10-character title starts 33.5 pixels left of the screen's
  // centre.
  const float x = static_cast<float>(w / 2) - static_cast<float>(title.size()) * 6.7f / 2.0f;
  // The title sits 56 pixels below the top of the action icon.
  const float y = static_cast<float>(h / 2 - Assets().act_icon_half_width) + drop + 56.0f;
  DrawGlyphText1(RoundHalfEven(x), RoundHalfEven(y), title, 180, -1);
}

// A prompt's text picture, centred on the screen and raised 38 pixels above the icon.
void DrawPromptText(int64_t sprite, float drop, float offset) {
  // Both halves use integer division before converting to float.
  const float x = static_cast<float>(ScreenW() / 2 - sprite_width(sprite) / 2);
  const float y =
      static_cast<float>(ScreenH() / 2 - sprite_height(sprite) / 2) + drop + offset - 38.0f;
  Draw(sprite, x, y, 180);
}

void DrawActivationPrompt(float drop) {
  // Needs a usable target, no teleport, enchant screen or pause menu, and no open town window.
  if (active_objects.target_object_usable != 1 || !PromptsAllowed() ||
      !town_windows.current_window.empty())
    return;
  const InterfaceAssetsState& a = Assets();
  const float bx = static_cast<float>(ScreenW() / 2 - 20);
  const float by = static_cast<float>(ScreenH() / 2 - a.act_icon_half_width) + drop;
  Draw(a.sprite_int_ico_act_base_1, bx, by, 180);
  // Dialog targets show only the talk icon, fading in by 4 a frame and restarting at 0 after 250,
  // with no text, title or spinning icon.
  if (active_objects.target_object_act == "start_dialog") {
    hud.talk_icon_alpha += 4;
    if (hud.talk_icon_alpha > 250) hud.talk_icon_alpha = 0;
    Draw(a.sprite_int_ico_act_3, bx, by, hud.talk_icon_alpha);
    return;
  }
  DrawPromptText(a.sprite_int_ico_txt_activate_1, drop, 0.0f);
  DrawPromptTitle(drop);
  // One degree per frame, 0 to 359.
  if (++hud.act_icon_angle > 359) hud.act_icon_angle = 0;
  sprite_set_angle(a.sprite_int_ico_act_1, static_cast<float>(hud.act_icon_angle), 1);
  Draw(a.sprite_int_ico_act_1, bx, by, 250);
}

void DrawPanels(const Actor& hero) {
  // The actor type is looked up once and shared by the life and energy panels.
  const ActorType& type = actor_types.ActorTypes.Read(hero.actor_type);
  if (InDungeon()) DrawScreenCorners();
  DrawLifePanel(hero, type);
  if (InDungeonOrTown()) DrawGunPanel(hero);
  DrawCompass(hero);
  DrawLampIndicator();
  if (InDungeonOrTown()) DrawEnergyPanel(hero, type);
  if (InDungeon()) DrawArtefacts(hero);
  if (InDungeonOrTown()) DrawWeaponPanel(hero);
  DrawDangerIcons();
  if (InDungeonOrTown()) DrawQuickItems();
  if (InTown())
    Draw(Assets().sprite_town_inter_jeep_menu, AcrossPercent(44.0f), DownPercent(93.0f), 220);
  // The rising icons move against the HUD height set this frame.
  UpdateRisingIcons(hud.hud_height);
  // The activation prompt is drawn last, over the panels, at the use ray's drop.
  DrawActivationPrompt(UseRayDrop(hero));
}

// --- step 17: the gravity catcher's prompt (an open town window does not hide it) ---

void DrawCarryPrompt(const Actor& hero) {
  // Set before any early return, so the offset stays current even on frames when the carry prompt
  // is not drawn; with a usable target as well, the carry prompt moves 110 pixels lower.
  hud.carry_prompt_offset = active_objects.target_object_usable == 1 ? 110 : 0;
  // No carry prompt while the hero already carries something.
  if (pick_rays.catch_target_valid != 1 || hero.carried_entity != 0 || !PromptsAllowed()) return;
  const InterfaceAssetsState& a = Assets();
  const float drop = UseRayDrop(hero);
  const float offset = static_cast<float>(hud.carry_prompt_offset);
  const float cx = static_cast<float>(ScreenW() / 2 - 20);
  const float cy = static_cast<float>(ScreenH() / 2 - a.act_icon_half_width) + drop + offset;
  DrawPromptText(a.sprite_int_ico_txt_carry_1, drop, offset);
  DrawPromptTitle(drop);
  // The two rings turn opposite ways: a counts 0 to 359 upwards, b counts 360 down to 1.
  if (++hud.carry_icon_angle_a > 359) hud.carry_icon_angle_a = 0;
  if (--hud.carry_icon_angle_b < 1) hud.carry_icon_angle_b = 360;
  sprite_set_angle(a.sprite_int_ico_act_2_1, static_cast<float>(hud.carry_icon_angle_a), 1);
  sprite_set_angle(a.sprite_int_ico_act_2_2, static_cast<float>(hud.carry_icon_angle_b), 1);
  Draw(a.sprite_int_ico_act_base_1, cx, cy, 180);
  Draw(a.sprite_int_ico_act_2_1, cx, cy, 250);
  Draw(a.sprite_int_ico_act_2_2, cx, cy, 250);
}

// --- step 18: arrows at the turrets and actors that attack the hero ---

// The point an aggressor's arrow points at; false when it no longer counts.
bool AggressorPoint(const std::string& name, const Aggressor& aggressor, float& x, float& y,
                    float& z) {
  if (aggressor.kind == kShooterTurret) {
    const Turret* turret = turrets.Turrets.Find(name);
    // A turret counts while its life is above 0 and its base entity exists.
    if (!turret || !(turret->life > 0.0f) || !IsEntity(turret->base_entity)) return false;
    x = turret->x, y = turret->y, z = turret->z;
    return true;
  }
  if (aggressor.kind == kShooterActor) {
    const Actor* actor = actors.Actors.Find(name);
    if (!actor || !(actor->life > 0.0f) || !IsEntity(actor->model_entity)) return false;
    const int64_t e = actor->model_entity;
    // An actor's point is read from its model entity rather than from its own coordinates.
    x = EntityX(e), y = EntityY(e), z = EntityZ(e);
    return true;
  }
  // Any other aggressor kind gets no arrow.
  return false;
}

void DrawAggressorArrows(const Actor& hero) {
  const float range = engine_config.show_aggress_obj_dist;
  const int64_t arrow = Assets().sprite_int_targ_arrow;
  const int64_t arrow_width = Assets().targ_arrow_width;
  const int64_t w = ScreenW(), h = ScreenH();
  Map<Aggressor>& aggressors = actors.Aggressors;
  for (aggressors.Reset(); const Aggressor* aggressor = aggressors.Next();) {
    float tx = 0, ty = 0, tz = 0;
    if (!AggressorPoint(aggressors.CurrentKey(), *aggressor, tx, ty, tz)) continue;
    // The negated test also drops a NaN distance.
    if (!(Distance3D(hero.x, hero.y, hero.z, tx, ty, tz) < range)) continue;
    const float flat = std::hypot(tx - hero.x, tz - hero.z);
    // Example: range 200 and a flat distance of 50 give 25, so on a 1280-wide screen the arrow
    // sits 320 pixels from the centre.
    const float r = flat / (range / 100.0f);
    // trunc keeps the sign: 450 becomes 90 and -450 becomes -90.
    const int64_t yaw = RoundHalfEven(hero.rot_y - 360.0f * std::trunc(hero.rot_y / 360.0f));
    // The angle is taken from rounded coordinates passed in z, x order and mirrored by subtracting
    // from 360.
    const int64_t a =
        RoundHalfEven(360.0f - CalcAngleToPoint(RoundHalfEven(hero.z), RoundHalfEven(hero.x),
                                                RoundHalfEven(tz), RoundHalfEven(tx), 1));
    float ox = 0, oy = 0;
    CalcPointOnCircle(0, RoundHalfEven(r * static_cast<float>(w) / 100.0f), yaw, a, ox, oy);
    // Clamping keeps the arrow on the screen; max with 0 handles a screen narrower than the arrow.
    const float x = std::clamp(static_cast<float>(w / 2) + ox, 0.0f,
                               static_cast<float>(std::max<int64_t>(0, w - arrow_width)));
    const float y = std::clamp(static_cast<float>(h / 2) + oy, 0.0f,
                               static_cast<float>(std::max<int64_t>(0, h - arrow_width)));
    // The arrow is turned by the yaw plus the bearing so it points along its offset.
    sprite_set_angle(arrow, static_cast<float>(yaw + a), 1);
    Draw(arrow, x, y, 150);
  }
}

// --- step 19: the damage overlay ---

void DrawDamageOverlay() {
  // underwater_alpha is used as a frame count; zero or less draws no overlay.
  if (actors.underwater_alpha <= 0) return;
  // The count runs down before it is read.
  RunDownDamageOverlay();
  const int64_t frames = actors.underwater_alpha;
  const InterfaceAssetsState& a = Assets();
  const int w = static_cast<int>(ScreenW()), h = static_cast<int>(ScreenH());
  if (actors.hero_in_substance == "water") {
    sprite_set_display_size(a.sprite_poison_noise_1, w, h);
    // Example: 100 frames give an alpha of 200, and anything from 128 frames up is pinned at 255.
    sprite_draw(a.sprite_poison_noise_1, 0, 0, Alpha(frames * 2));
    return;
  }
  // The noise picture changes every third frame.
  if (--hud.noise_frame_delay < 0) {
    hud.noise_frame_delay = 2;
    hud.noise_frame = (hud.noise_frame + 1) % 3;
  }
  const int64_t noise[] = {a.sprite_stat_noise_1, a.sprite_stat_noise_2, a.sprite_stat_noise_3};
  // The clamp keeps the index within the three pictures.
  const int64_t sprite = noise[std::clamp<int64_t>(hud.noise_frame, 0, 2)];
  sprite_set_display_size(sprite, w, h);
  sprite_draw(sprite, 0, 0, 70);
}

// --- steps 20 and 21: the cross-hairs ---

bool CrosshairsAllowed() {
  return enhancement_screen.enchant_menu_state == kEnchantClosed && hud.hud_visible == 1 &&
         clip_playback.clip_playing == 0 && pause_menu.pause_menu_open == 0;
}

// The hit chance at distance d of a gun whose spread widens by its accuracy angle: 100 at the
// muzzle, 0 at its range. A gun without spread (accuracy 0) or without range gives 0.
int64_t HitPercent(float distance, const GunType& gun) {
  // Spread grows linearly with distance, so the result is 100 − 100 · d / max_dist; e.g. max_dist
  // 200 and d 50 give 75.
  if (gun.accuracy <= 0) return 0;
  const auto spread = [&](float x) {
    return 2.0f * x * std::tan(static_cast<float>(gun.accuracy) / 2.0f * 0.01745f);
  };
  const float at_range = spread(static_cast<float>(gun.max_dist));
  // A range of 0 gives no spread at range, so the chance is 0.
  if (!(at_range > 0.0f)) return 0;
  return RoundHalfEven(std::clamp(100.0f - spread(distance) / (at_range / 100.0f), 0.0f, 100.0f));
}

void DrawRangeReadout(const Actor& hero, float drop) {
  const int64_t turret = pick_rays.aimed_turret_entity;
  // The aimed turret must still be an existing entity.
  if (turret <= 0 || !IsEntity(turret)) return;
  const float d =
      Distance3D(hero.x, hero.y, hero.z, EntityX(turret), EntityY(turret), EntityZ(turret));
  const GunType& gun = weapon_types.GunTypes.Read(hero.weapons[0].gun);
  // No readout beyond the gun's range; the negated test also drops NaN.
  if (!(static_cast<float>(gun.max_dist) >= d)) return;
  const int64_t half = Assets().crosshair_half_width;
  const int64_t y = RoundHalfEven(static_cast<float>(ScreenH() / 2) + drop + 8.0f);
  // Distance with two decimals to the right of the cross-hair, hit chance to its left.
  DrawGlyphText1(ScreenW() / 2 + half - 12, y, FixedDecimals(d, 2), 80, -1);
  DrawGlyphText1(ScreenW() / 2 - half - 12, y, std::to_string(HitPercent(d, gun)), 80, -1);
}

void DrawWeaponCrosshair(const Actor& hero) {
  int64_t& timer = hud.crosshair_timer;
  // Counted down before any check, so the timer runs out even while the cross-hair is hidden.
  timer = std::max<int64_t>(0, timer - 1);
  if (!CrosshairsAllowed() || !InDungeonOrTown() || timer <= 0) return;
  if (pick_rays.aimed_turret_entity > 0) {
    // The transparency swings between 60 and 80.
    hud.crosshair_tint = kAimedTint;
    // The step flips sign whenever the alpha leaves 60 to 80, and the flipped step is applied at
    // once, e.g. 80 + 2 = 82 turns back to 80.
    hud.crosshair_alpha += hud.crosshair_alpha_step;
    if (hud.crosshair_alpha > 80 || hud.crosshair_alpha < 60) {
      hud.crosshair_alpha_step = -hud.crosshair_alpha_step;
      hud.crosshair_alpha += hud.crosshair_alpha_step;
    }
  } else {
    // Reset to 60 so the swing restarts from the lower bound next time a turret is aimed at.
    hud.crosshair_alpha = 60;
    hud.crosshair_tint = kCrosshairTint;
  }
  const float drop = AimRayDrop(hero);
  hud.crosshair_y_shift = drop;
  const int64_t half = Assets().crosshair_half_width;
  sprite_draw_tinted(Assets().crosshair_sprite, static_cast<int>(ScreenW() / 2 - half),
                     RoundToInt(static_cast<float>(ScreenH() / 2 - half) + hud.crosshair_y_shift),
                     Alpha(hud.crosshair_alpha), hud.crosshair_tint);
  DrawRangeReadout(hero, drop);
}

void DrawTownCrosshair(const Actor& hero) {
  // Shown only in town once the weapon cross-hair has expired, and only when nothing usable or
  // catchable is targeted.
  if (!CrosshairsAllowed() || !InTown() || hud.crosshair_timer != 0 ||
      active_objects.target_object_usable != 0 || pick_rays.catch_target_valid != 0)
    return;
  const int64_t half = Assets().town_crosshair_half_width;
  Draw(Assets().sprite_cross_hair_town_1, static_cast<float>(ScreenW() / 2 - half),
       static_cast<float>(ScreenH() / 2 - half) + UseRayDrop(hero), 60);
}

}  // namespace

void DrawHud() {
  const int64_t type = SceneType();
  // The battle scene types draw no HUD at all.
  if (type != kSceneNone && type != kSceneTown && type != kSceneRace && type != kSceneDungeon)
    return;
  // Must come before any panel, since every DownPercent position reads it.
  hud.hud_height = HudHeight();
  // Scene type 0 has no hero: a lookup that never creates one reads zeros.
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  if (hud.hud_visible == 1 && clip_playback.clip_playing == 0) {
    // Scene type none gets the carry prompt but no panels.
    if (type != kSceneNone) DrawPanels(hero);
    DrawCarryPrompt(hero);
  }
  // Drawn whether or not the HUD is visible.
  DrawAggressorArrows(hero);
  // During a teleport the overlay is not run down, so its count waits.
  if (arrival.teleport_state == kTeleportNone) {
    ShowScreenMessages();
    DrawDamageOverlay();
  }
  // Called every frame so the timer keeps counting down.
  DrawWeaponCrosshair(hero);
  DrawTownCrosshair(hero);
}

void ShowHud(int64_t visible) { hud.hud_visible = visible; }

// DrawWeaponCrosshair counts this down by one a frame.
void ShowCrosshair() { hud.crosshair_timer = 150; }

void ShowWeaponPanel() {
  // Resets the fade as well as the timer.
  hud.weapon_panel_timer = 120;
  hud.weapon_panel_alpha = 200;
}

// Counted down only on frames when the life bar is wide enough to draw.
void FlashLifeBar() { hud.repair_flash_timer = 20; }
