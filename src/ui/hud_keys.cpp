/*
 * Reads the HUD keys once a frame: minus and equals hide and show the HUD through ShowHud, and F12
 * takes a screenshot. The screenshot captures the window into a fixed image number and saves it as
 * a BMP named from the settings' index. The image is freed, and only a successful save shows a
 * message and advances the index.
 */
#include "ui/hud_keys.h"

#include <cstdint>
#include <string>

#include "core/log.h"
#include "defs/settings.h"
#include "model/startup.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "services/screen_messages.h"
#include "services/screen_panels.h"
#include "ui/hud.h"

namespace {

// Image number reused by every screenshot; it is freed after each save attempt.
constexpr int64_t kScreenshotImage = 1000;

std::string ScreenshotFileName(int64_t index) {
  return "kestrov_scrsh_" + std::to_string(index) + ".bmp";
}

}  // namespace

bool TakeScreenshot() {
  const std::string name = ScreenshotFileName(settings.screen_shot_index);
  CaptureWindowImage(kScreenshotImage, startup.window_title);
  const bool saved = image_save_bmp(kScreenshotImage, name) == 1;
  // Freed whether or not the save worked.
  image_free(kScreenshotImage);
  if (!saved) {
    WriteLog("! ! Can't save screen shot : " + name + " !");
    return false;
  }
  AddScreenMessage("Screen shot saved :", name, -1, -1);
  AdvanceScreenshotIndex();
  return true;
}

void UpdateHudKeys() {
  if (key_released(kKeyMinus)) ShowHud(0);
  if (key_released(kKeyEquals)) ShowHud(1);
  if (key_released(kF12)) TakeScreenshot();
}
