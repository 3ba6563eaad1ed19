/*
 * Draws the hero's inventory pop-up once a frame while it is open: the panel picture, then a
 * window of the hero actor's carried items, each with its icon, name and count. The up and down
 * keys move the window's first line and restore the full timer and alpha. The timer counts down
 * every frame; near its end the panel fades, and below zero it closes. Position, item count,
 * visible lines, first line, timer and alpha all live in screen_effects.
 */
#include "ui/droid_inventory_panel.h"

#include <algorithm>

#include "model/actors.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/interface_assets.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "services/resource_cache.h"

namespace {

constexpr int64_t kFirstLineOffset = 38;
constexpr int64_t kLineHeight = 85;
// Once fewer than 26 frames are left the alpha drops by 10 a frame, so from 255 it reaches 0 in
// those 26 frames.
constexpr int64_t kFadeFrames = 26;

// The arrow keys scroll the list and keep the panel up and fully visible.
void Scroll() {
  ScreenEffectsState& fx = screen_effects;
  const bool up = key_released(kUp) == 1;
  const bool down = key_released(kDown) == 1;
  if (up) --fx.droid_inventory_first;
  if (down) ++fx.droid_inventory_first;
  if (up || down) {
    fx.droid_inventory_time = engine_config.show_inventory_maxtime;
    fx.droid_inventory_alpha = 255;
  }
  fx.droid_inventory_first =
      std::min(fx.droid_inventory_first, fx.droid_inventory_count - fx.droid_inventory_lines);
  // The lower bound of 1 is applied last, so it wins when the list is shorter than the window: a
  // count of 2 with 4 lines gives 1.
  fx.droid_inventory_first = std::max<int64_t>(fx.droid_inventory_first, 1);
}

void DrawItem(const CarriedItem& item, int64_t x, int64_t y, int64_t alpha) {
  const ObjectType& type = object_types.ObjectTypes.Read(item.item);
  const int64_t icon = ObjectTypeIcon(item.item);
  if (icon > 0)
    sprite_draw(icon, static_cast<int>(x + 41), static_cast<int>(y), static_cast<int>(alpha));
  DrawGlyphText1(x + 172, y + 18, type.inventory_name, alpha, -1);
  DrawGlyphText1(x + 180, y + 36, "num. ", alpha, -1);
  DrawDigitSprites(item.count, x + 215, y + 36, alpha, -1);
}

// Items first - 1 ... first + lines - 1 (up to four). The count was taken when the panel opened;
// the quick slots may have used items up since, so the list's own end bounds it too.
void DrawItems() {
  const ScreenEffectsState& fx = screen_effects;
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (fx.droid_inventory_count < 1 || !hero) return;
  List<CarriedItem>& items = hero->inventory;
  const int64_t end = std::min(fx.droid_inventory_count, items.Size());
  const int64_t first = fx.droid_inventory_first - 1;
  const int64_t last = fx.droid_inventory_first + fx.droid_inventory_lines - 1;
  const int64_t alpha = std::clamp<int64_t>(fx.droid_inventory_alpha, 0, 255);
  int64_t offset = kFirstLineOffset, index = 0;
  for (items.Reset(); const CarriedItem* item = items.Next(); ++index) {
    if (index > last || index >= end) break;
    if (index < first) continue;
    DrawItem(*item, fx.droid_inventory_x, fx.droid_inventory_y + offset, alpha);
    offset += kLineHeight;
  }
}

}  // namespace

void UpdateDroidInventoryPanel() {
  ScreenEffectsState& fx = screen_effects;
  if (fx.droid_inventory_open != 1) return;
  sprite_draw(interface_assets.sprite_gui_droid_inventory, static_cast<int>(fx.droid_inventory_x),
              static_cast<int>(fx.droid_inventory_y),
              static_cast<int>(std::clamp<int64_t>(fx.droid_inventory_alpha, 0, 255)));
  Scroll();
  DrawItems();
  // The timer runs down after drawing, and the panel closes once it passes below zero.
  --fx.droid_inventory_time;
  if (fx.droid_inventory_time < kFadeFrames)
    fx.droid_inventory_alpha = std::max<int64_t>(0, fx.droid_inventory_alpha - 10);
  if (fx.droid_inventory_time < 0) fx.droid_inventory_open = 0;
}
