/*
 * Gives the town windows their shared geometry and input rules: corners scaled from the screen
 * size, mouse box tests, wheel scrolling for five-row lists, a click delay kept in the dialogue
 * state, the fading pointer and closing. Windows call LowerClickDelay each frame before
 * IsClickReady, so a delay set after a click counts down one per frame.
 */
#include "town/window_frame.h"

#include <algorithm>

#include "actors/hero_weapons.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/dialogue.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "model/town_windows.h"
#include "platform/screen.h"

namespace {

// The hold handed to HoldHeroFire when a window closes by click.
constexpr int64_t kFireDelayAfterClose = 24;
constexpr int64_t kPointerFadeStep = 12;
constexpr int64_t kPointerAlpha = 240;

int64_t Corner(int64_t screen_size, double factor) {
  // The size is divided by 100 in whole numbers before the factor: a width of 1366 gives 13 *
  // 25.88 = 336.44, rounded to 336.
  return RoundHalfEven(static_cast<double>(screen_size / 100) * factor);
}

}  // namespace

int64_t WindowCornerX(double factor) { return Corner(settings.screen_width, factor); }
int64_t WindowCornerY(double factor) { return Corner(settings.screen_height, factor); }

bool IsMouseIn(int64_t x, int64_t y, int64_t width, int64_t height) {
  return IsPointInRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height), frame_loop.mouse_pos_x,
                       frame_loop.mouse_pos_y) == 1;
}

int64_t ScrollByWheelStep(int64_t scroll, int64_t limit) {
  const int64_t wheel = frame_loop.mouse_wheel_delta;
  if (wheel < 0) ++scroll;
  if (wheel > 0) --scroll;
  return std::clamp<int64_t>(scroll, 0, limit);
}

// The limit lets the last row reach the bottom of five shown rows: 7 rows give 3, showing rows 3
// to 6; 4 rows give 0.
int64_t ColumnScrollLimit(int64_t rows) { return rows >= 5 ? rows - 4 : 0; }

// Held at 0 so the delay never goes negative.
void LowerClickDelay() { dialogue.click_delay = std::max<int64_t>(dialogue.click_delay - 1, 0); }

bool IsLeftButtonDown() { return frame_loop.mouse_left_button == 1; }

bool IsClickReady() { return IsLeftButtonDown() && dialogue.click_delay == 0; }

void DrawTownWindowPointer() {
  TownWindowsState& w = town_windows;
  // Resetting to 0 while no window is open makes the next window's pointer fade in from nothing.
  if (w.current_window.empty()) {
    w.window_pointer_alpha = 0;
    return;
  }
  // Rises 12 per frame to 240, full after 20 frames.
  w.window_pointer_alpha =
      std::min<int64_t>(w.window_pointer_alpha + kPointerFadeStep, kPointerAlpha);
  sprite_draw(interface_assets.sprite_mouse_1, RoundToInt(frame_loop.mouse_pos_x),
              RoundToInt(frame_loop.mouse_pos_y), static_cast<int>(w.window_pointer_alpha));
}

void CloseTownWindow() {
  town_windows.current_window.clear();
  HoldHeroFire(kFireDelayAfterClose);
}

void CloseTownWindowByKey() { town_windows.current_window.clear(); }

void DrawPicture(int64_t sprite, int64_t x, int64_t y) {
  sprite_draw(sprite, static_cast<int>(x), static_cast<int>(y));
}

void DrawPictureOpaque(int64_t sprite, int64_t x, int64_t y) {
  sprite_draw_opaque(sprite, static_cast<int>(x), static_cast<int>(y));
}

void DrawPicturePart(int64_t sprite, int64_t top, int64_t width, int64_t height, int64_t x,
                     int64_t y) {
  sprite_set_clip(sprite, 0, static_cast<int>(top), static_cast<int>(width),
                  static_cast<int>(height));
  DrawPicture(sprite, x, y);
}
