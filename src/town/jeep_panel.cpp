/*
 * Draws the jeep panel each frame: the background, then the condition and battery bars, whose
 * pixel width is the value itself, and a cargo bar scaled to percent of capacity. The cargo bar
 * switches to the overload picture when the load exceeds the capacity. A warning picture appears
 * for a condition or battery below 5 or an overload, and a click on the close box closes the
 * window.
 */
#include "town/jeep_panel.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "model/data_model.h"
#include "model/interface_assets.h"
#include "services/glyph_text.h"
#include "town/inventory.h"
#include "town/window_frame.h"

namespace {

constexpr double kCornerX = 33.7;
constexpr double kCornerY = 44;
constexpr int64_t kBarHeight = 5;
constexpr int64_t kCriticalLevel = 5;

// Clipped to the value's width in pixels; nothing at all for 0 or less.
void DrawBar(int64_t picture, int64_t width, int64_t x, int64_t y) {
  if (width > 0) DrawPicturePart(picture, 0, width, kBarHeight, x, y);
}

}  // namespace

// With 37 of 50 the result is 74, and a load equal to the capacity gives 100. Ties go to the even
// number: 1 of 8 is 12.5 and gives 12. A capacity of 0 with any load returns 100 before the
// division.
int64_t CargoBarWidth(int64_t load, int64_t capacity) {
  if (load <= 0) return 0;
  if (load > capacity) return 100;
  return RoundHalfEven(static_cast<double>(load) * 100.0 / static_cast<double>(capacity));
}

void UpdateJeepInfoWindow() {
  const TownValues& town = town_values;
  const InterfaceAssetsState& a = interface_assets;
  const int64_t x = WindowCornerX(kCornerX);
  const int64_t y = WindowCornerY(kCornerY);
  const int64_t load = UpdateCargoLoad();
  const bool overload = load > town.jeep_capacity;

  DrawPicture(a.sprite_jeep_info_win, x, y);
  // A condition of 75 draws 75 pixels of the bar.
  DrawBar(a.sprite_jeep_condition, town.jeep_condition, x + 85, y + 35);
  DrawBar(a.sprite_jeep_energy, town.jeep_battery, x + 85, y + 57);
  if (load > 0)
    DrawBar(overload ? a.sprite_jeep_capacity_over : a.sprite_jeep_capacity,
            CargoBarWidth(load, town.jeep_capacity), x + 85, y + 78);
  // The panel always shows the number 1 here.
  DrawDigitSprites(1, x + 100, y + 109, 255, PackColour(0, 150, 250));
  // The limit is strict, so a level of exactly 5 shows no warning.
  if (town.jeep_condition < kCriticalLevel || town.jeep_battery < kCriticalLevel || overload)
    DrawPicture(a.sprite_jeep_txt_warning, x + 42, y + 94);

  // No click delay.
  if (IsLeftButtonDown() && IsMouseIn(x + 227, y + 108, 60, 16)) CloseTownWindow();
}
