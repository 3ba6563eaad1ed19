/*
 * Keeps a queue of item pictures in rising_icons.RisingIcons: AddRisingIcon appends one at full
 * alpha, and each frame UpdateRisingIcons advances only the first.
 */
#include "services/rising_icons.h"

#include "core/data_file.h"
#include "model/settings.h"
#include "platform/screen.h"

namespace {

constexpr int64_t kStartAlpha = 255;
constexpr int64_t kStartDelay = 100;
constexpr int64_t kFadeStep = 7;
constexpr float kSinkStep = 1.8f;

}  // namespace

void AddRisingIcon(int64_t sprite) {
  List<RisingIcon>& icons = rising_icons.RisingIcons;
  icons.Append() = {sprite, kStartAlpha, kStartDelay, 0.0f};
}

void UpdateRisingIcons(float hud_height) {
  List<RisingIcon>& icons = rising_icons.RisingIcons;
  RisingIcon* icon = icons.First();
  if (!icon) return;
  // After 100 frames at full alpha, each frame takes 7 alpha and sinks 1.8 pixels. The 37th fading
  // frame reaches -4 and removes the icon.
  --icon->delay;
  // 82% of the screen width, 67% of the HUD's vertical unit.
  float x = static_cast<float>(settings.screen_width) / 100.0f * 82.0f;
  float y = hud_height / 100.0f * 67.0f;
  if (icon->delay < 0) {
    icon->alpha -= kFadeStep;
    icon->offset += kSinkStep;
  }
  if (icon->alpha > 0)
    sprite_draw(icon->sprite, RoundToInt(x), RoundToInt(y + icon->offset),
                static_cast<int>(icon->alpha));
  else
    icons.DeleteCurrent();
}
