/*
 * Keeps a panel inside the screen margins and copies a window or the whole screen into an image,
 * both sized by the screen in settings.
 */
#include "services/screen_panels.h"

#include "model/settings.h"
#include "platform/image.h"
#include "platform/system.h"

namespace {

constexpr int64_t kMargin = 14;
constexpr int64_t kBottomMargin = 72;

}  // namespace

void ClampPanelPosition(int64_t& x, int64_t& y, int64_t width, int64_t height) {
  const int64_t w = settings.screen_width, h = settings.screen_height;
  // Right and bottom are clamped before left and top. For a 1000-wide panel on an 800 screen, x
  // becomes -214, then 14.
  if (x + width > w - kMargin) x = w - width - kMargin;
  if (y + height > h - kBottomMargin) y = h - height - kBottomMargin;
  if (x < kMargin) x = kMargin;
  if (y < kMargin) y = kMargin;
}

void CaptureWindowImage(int64_t image, const std::string& title) {
  int64_t window = window_find(title);  // 0: the whole screen
  image_capture(image, window, 1, 1, static_cast<int>(settings.screen_width),
                static_cast<int>(settings.screen_height));
}
