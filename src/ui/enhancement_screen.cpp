/*
 * Runs the enhancement station's screen as a state machine in the shared screen state. While
 * opening, it counts 100 updates down before the window shows. The open window draws a frame
 * centred on the screen with the hero's artefacts and a scrolling page of property rows, and a
 * click on a row buys that property's next level. A purchase starts the 140-update closing
 * countdown and a 30-update cooldown on clicks. When closing ends, the window shuts and the
 * station stored at opening is switched off.
 */
#include "ui/enhancement_screen.h"

#include <algorithm>

#include "actors/enhancements.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/enhancement_properties.h"
#include "model/enhancement_list.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/particles.h"
#include "model/player_control.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "services/glyph_text.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"
#include "world/switching.h"

namespace {

constexpr int64_t kIconTint = PackColour(40, 167, 214);
constexpr int64_t kPriceColour = PackColour(0, 190, 220);
constexpr int64_t kValueColour = PackColour(0, 160, 255);
constexpr int64_t kTooDear = PackColour(100, 100, 100);
constexpr int64_t kComplete = PackColour(0, 70, 200);
// Rows are 35 pixels apart, the first 46 below the frame's top; the hover row and the selection
// bar use the same step.
constexpr int64_t kRowHeight = 35;
constexpr int64_t kFirstRowOffset = 46;
// Counted in updates of the screen, one per frame.
constexpr int64_t kPurchaseCooldown = 30;
constexpr int64_t kOpeningFrames = 100;
constexpr int64_t kClosingFrames = 140;

// The property of a row; nullptr for an index past the file's properties (rows without a
// property show nothing and sell nothing).
const EnhancementProperty* PropertyAt(int64_t index) {
  const FixedArray<EnhancementProperty>& all = enhancement_properties.EnhancementProperties;
  // Rows are numbered from 1, so index 0 is never a row.
  if (index < 1 || index >= all.Size()) return nullptr;
  const EnhancementProperty& property = all[index];
  return property.name.empty() ? nullptr : &property;
}

const EnhancementPropertyLevel& LevelOf(const EnhancementProperty& property, int64_t level) {
  // The level is clamped into the levels array, so any bought count reads a stored level.
  return property.levels[static_cast<size_t>(std::clamp<int64_t>(level, 0, kEnhancementLevelMax))];
}

// A row: the property's icon, the value and the price of the next level, grey when the hero
// cannot pay it, blue with price 0 when every level is bought.
void DrawRow(const EnhancementProperty& property, int64_t x, int64_t y, int64_t artefacts) {
  // Example: with 3 levels all bought, next is 4, so the row is complete and shows level 3's value
  // with price 0.
  int64_t next = BoughtEnhancementLevel(property) + 1;
  const bool complete = next > property.level_count;
  if (complete) next = property.level_count;
  int64_t icon = kIconTint, price_colour = kPriceColour, value_colour = kValueColour;
  const EnhancementPropertyLevel& level = LevelOf(property, next);
  const int64_t value = RoundHalfEven(level.value);
  int64_t price = level.price;
  // A price equal to the artefacts can still be paid; a complete row overrides the grey.
  if (price > artefacts) icon = price_colour = value_colour = kTooDear;
  if (complete) {
    price = 0;
    icon = price_colour = value_colour = kComplete;
  }
  if (property.sprite > 0)
    sprite_draw_tinted(property.sprite, static_cast<int>(x + 40), static_cast<int>(y), 255, icon);
  DrawDigitSprites(value, x + 200, y + 12, 255, value_colour);
  DrawDigitSprites(price, x + 240, y + 12, 255, price_colour);
}

void DrawRows(int64_t x, int64_t y, int64_t artefacts) {
  EnhancementListState& t = enhancement_list;
  // The wheel moves the page one row per unit, upward for a positive delta.
  t.enhancement_first_row -= frame_loop.mouse_wheel_delta;
  t.enhancement_first_row = std::max<int64_t>(t.enhancement_first_row, 1);
  // Cut so that the page ends at the last property: with 10 properties and 3 extra rows, the first
  // row stays within 1 to 7, and from 7 rows 7 to 10 are shown.
  t.enhancement_first_row =
      std::min(t.enhancement_first_row, t.enhancement_property_count - t.enhancement_extra_rows);
  int64_t offset = kFirstRowOffset;
  // Draws the extra rows plus one, from the first row on.
  for (int64_t i = t.enhancement_first_row; i <= t.enhancement_first_row + t.enhancement_extra_rows;
       ++i, offset += kRowHeight) {
    if (const EnhancementProperty* property = PropertyAt(i))
      DrawRow(*property, x, y + offset, artefacts);
  }
}

void Buy(const Actor& hero, const EnhancementProperty& property) {
  // A failed purchase changes nothing here, not even the cooldown.
  if (!BuyEnhancementLevel(property)) return;
  EnhancementScreenState& fx = enhancement_screen;
  fx.enhancement_click_cooldown = kPurchaseCooldown;
  SpawnParticleEffect("any", "enchance_flash_1", hero.x, hero.y, hero.z, 170, 0);
  SpawnParticleEffect("any", "electro_sparks_3", hero.x, hero.y, hero.z, 100, 0);
  const HeroMotionState& m = hero_motion;
  PlayNamedSound3D("ench_work_1", m.hero_anchor_x, m.hero_anchor_y, m.hero_anchor_z, 0);
  // One purchase per visit: the screen then closes by itself.
  fx.enchant_menu_state = kEnchantClosing;
  fx.enchant_open_countdown = kClosingFrames;
}

// The row under the mouse; a click there buys the property's next level.
void HandlePurchase(int64_t x, int64_t y, int64_t width, int64_t height) {
  EnhancementScreenState& fx = enhancement_screen;
  const float mx = frame_loop.mouse_pos_x, my = frame_loop.mouse_pos_y;
  // Once closing, neither the hover row nor a purchase changes; the hit rectangle leaves 30 pixels
  // at the frame's top and 40 at its bottom.
  if (fx.enchant_menu_state >= kEnchantClosing ||
      IsPointInRect(static_cast<float>(x), static_cast<float>(y + 30), static_cast<float>(width),
                    static_cast<float>(height - 70), mx, my) != 1)
    return;
  // Relative to the page: the mouse 120 pixels below the frame's top gives (120 - 47) / 35, about
  // 2.09, so row 2, which is the property at the first row + 2.
  fx.enhancement_hover_row =
      RoundHalfEven((my - static_cast<float>(y + 47)) / static_cast<float>(kRowHeight));
  // The hover row is updated even without a click or during the cooldown.
  if (frame_loop.mouse_left_button != 1 || fx.enhancement_click_cooldown != 0) return;
  const EnhancementProperty* property =
      PropertyAt(fx.enhancement_hover_row + enhancement_list.enhancement_first_row);
  // Found rather than read, so without a hero the click does nothing.
  const Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (property && hero) Buy(*hero, *property);
}

// The station goes off: its state, its switching-off sound, its linked objects and its emitter.
void SwitchStationOff() {
  const EnhancementScreenState& fx = enhancement_screen;
  const ActiveObject* station = active_objects.ActiveObjects.Find(fx.enchant_station_name);
  if (station) {
    MarkActiveObjectState(fx.enchant_station_name, 0);
    const std::string& sound = act_types.ActTypes.Read(station->act_type).sound_off;
    const PlacedObject* placed = FindPlacedObject(fx.enchant_station_entity);
    // The off-sound plays at the station's stored position, only when it has a placed record and
    // its sound is neither empty nor "none".
    if (placed && !sound.empty() && sound != "none")
      PlayNamedSound3D(sound, placed->position[0], placed->position[1], placed->position[2], 0);
  }
  // Linked objects are switched off even when the station is not among the active objects.
  SetLinkedObjectsState(fx.enchant_station_name, 0);
  if (!station || station->linked_emitter.empty()) return;
  const ParticleEffect* effect = particles.ParticleEffects.Find(station->linked_emitter);
  // The emitter is hidden only when the named effect exists and its emitter is still valid.
  if (effect && IsParticleEmitter(effect->emitter)) HideParticleEmitter(effect->emitter, 1);
}

}  // namespace

void OpenEnhancementScreen(int64_t station_entity, const std::string& station_name) {
  EnhancementScreenState& fx = enhancement_screen;
  fx.enchant_menu_state = kEnchantOpening;
  fx.enchant_open_countdown = kOpeningFrames;
  fx.enchant_station_entity = station_entity;
  fx.enchant_station_name = station_name;
}

// With the opening countdown at 0, the next update takes it to -1, which is under 1, and the
// screen shuts in that same update.
void CloseEnhancementScreen() { enhancement_screen.enchant_menu_state = kEnchantClosing; }

void UpdateEnhancementScreen() {
  EnhancementScreenState& fx = enhancement_screen;
  // The cooldown runs down whether or not the window is open.
  if (fx.enhancement_click_cooldown >= 1) --fx.enhancement_click_cooldown;
  // Example: from 100 the window opens on the hundredth update, when the count reaches 0.
  if (fx.enchant_menu_state == kEnchantOpening && --fx.enchant_open_countdown <= 0) {
    fx.enchant_menu_state = kEnchantOpen;
    fx.enhancement_window_open = 1;
  }
  // Nothing is drawn while opening or closed.
  if (fx.enhancement_window_open != 1) return;

  const int64_t frame = interface_assets.sprite_gui_droid_enchance_frame;
  const int64_t width = sprite_width(frame), height = sprite_height(frame);
  // Centred: on a 1920-pixel-wide screen a 400-pixel-wide frame starts at x 760.
  const int64_t x = settings.screen_width / 2 - width / 2;
  const int64_t y = settings.screen_height / 2 - height / 2;
  sprite_draw(frame, static_cast<int>(x), static_cast<int>(y), 255);
  const int64_t artefacts = actors.Actors.Read(actors.hero_actor_name).artefacts;
  DrawDigitSprites(artefacts, x + 262, y + 11, 255, -1);
  DrawRows(x, y, artefacts);
  HandlePurchase(x, y, width, height);
  // Comes after the purchase, so a purchase's 140 already drops to 139 in the same update.
  if (fx.enchant_menu_state == kEnchantClosing && --fx.enchant_open_countdown < 1)
    fx.enhancement_close_request = 1;
  // Drawn in every open update at the last hover row, even when the mouse is elsewhere.
  sprite_draw(interface_assets.sprite_gui_droid_enchance_sel_frame, static_cast<int>(x + 43),
              static_cast<int>(y + 48 + kRowHeight * fx.enhancement_hover_row), 255);
  sprite_draw(interface_assets.sprite_ms_cursor_1, RoundToInt(frame_loop.mouse_pos_x),
              RoundToInt(frame_loop.mouse_pos_y), 220);
  // The close and the station's switch-off happen in the update that set the request.
  if (fx.enhancement_close_request >= 1) {
    fx.enhancement_close_request = 0;
    fx.enhancement_window_open = 0;
    fx.enchant_menu_state = kEnchantClosed;
    SwitchStationOff();
  }
}
