#include "ui/loading_screen.h"

#include <algorithm>

#include "core/data_file.h"
#include "core/log.h"
#include "defs/settings.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "services/interface_assets.h"
#include "services/resource_cache.h"

LoadingScreenState loading_screen;

namespace {

const char kPictureFolder[] = "resources\\sprites\\";
const char kDefaultPicture[] = "resources\\sprites\\load_fon_new_game.jpg";

int64_t Rounded(float value) { return RoundHalfEven(value); }

// The picture centred on the dark backdrop, which becomes the window's background. A picture that
// cannot be decoded leaves the backdrop dark.
void PaintBackdrop() {
  const int width = static_cast<int>(settings.screen_width);
  const int height = static_cast<int>(settings.screen_height);
  const int64_t picture = startup.loading_background_image;
  std::string path = kPictureFolder + world_values.load_fon;
  if (world_values.load_fon.empty() || file_size(path) < 1) path = kDefaultPicture;
  bool loaded = image_load(picture, path) == 1;
  if (!loaded) WriteLog("! ! Can't load image : " + path + " !");
  if (loaded) {
    const float scale = interface_assets.ui_scale;
    image_resize(picture, static_cast<int>(Rounded(image_width(picture) * scale)),
                 static_cast<int>(Rounded(image_height(picture) * scale)));
  }
  const int64_t backdrop = startup.loading_backdrop_image;
  if (draw_begin_image(backdrop)) {
    draw_box(0, 0, width, height, PackRgb(1, 1, 1));
    if (loaded)
      draw_image(picture, width / 2 - image_width(picture) / 2,
                 height / 2 - image_height(picture) / 2);
    draw_end();
  }
  window_set_background_image(kLoadingWindow, backdrop);
}

}  // namespace

void ShowLoadingScreen() {
  loading_screen.loading_progress = 1.0f;
  if (settings.fullscreen_mode == 1) {
    if (file_size(kPictureFolder + world_values.load_fon) >= 1) {
      int64_t picture = FetchSprite(world_values.load_fon, -1);
      if (picture != -1) startup.loading_background_image = picture;
    }
    return;
  }
  window_open(kLoadingWindow, 0, 0, static_cast<int>(settings.screen_width),
              static_cast<int>(settings.screen_height), startup.window_title + " (load)", 1);
  PaintBackdrop();
  const int x = static_cast<int>(startup.loading_bar_x);
  const int y = static_cast<int>(startup.loading_bar_y);
  image_control_create(kLoadingBarControl, x, y, 256, 68, startup.loading_bar_base_image);
  image_control_create(kLoadingFillControl, x + 10, y + 39, static_cast<int>(kLoadingBarWidth), 15,
                       startup.loading_bar_blank_image);
}

void SetLoadingStep(int64_t file_bytes) {
  // 236 / (bytes / 1024 / 0.066), without dividing by zero.
  double lines_to_fill = static_cast<double>(file_bytes) / 1024.0 / 0.066;
  loading_screen.loading_progress_step = lines_to_fill >= 1.0
                                             ? static_cast<float>(kLoadingBarWidth / lines_to_fill)
                                             : kLoadingBarWidth;
}

void AdvanceLoadingBar() {
  LoadingScreenState& s = loading_screen;
  s.loading_progress = std::min(s.loading_progress + s.loading_progress_step, kLoadingBarWidth);
  if (settings.fullscreen_mode == 1) return;
  if (--s.loading_poll_countdown >= 0) return;
  s.loading_poll_countdown = 5;
  window_event_poll();
  control_resize(kLoadingFillControl, static_cast<int>(startup.loading_bar_x) + 10,
                 static_cast<int>(startup.loading_bar_y) + 39,
                 static_cast<int>(Rounded(s.loading_progress)), 15);
  image_control_set(kLoadingFillControl, startup.loading_bar_progress_image);
}
