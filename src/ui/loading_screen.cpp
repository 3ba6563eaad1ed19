/*
 * Builds the loading screen and its progress bar. PrepareLoadingImages takes the image numbers,
 * loads the bar pictures and creates the blank and backdrop images. It must run before
 * ShowLoadingScreen, which reads the bar's position and those images. In fullscreen mode the
 * loading screen only swaps the background sprite; otherwise it opens a window with a painted
 * backdrop and two image controls. SetLoadingStep sets a per-call increment from the file size,
 * and AdvanceLoadingBar adds it and resizes the fill control. ReleaseLoadingPictures frees the
 * pixels of the backdrop and the background.
 */
#include "ui/loading_screen.h"

#include <algorithm>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "model/startup.h"
#include "platform/decode_ahead.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "services/resource_cache.h"

namespace {

const char kPictureFolder[] = "resources\\sprites\\";
const char kDefaultPicture[] = "resources\\sprites\\load_fon_new_game.jpg";
const char kBarProgressPicture[] = "resources\\sprites\\load_bar_progress.png";
const char kBarBasePicture[] = "resources\\sprites\\load_bar_base.png";

void LogImageNotLoaded(const std::string& path) {
  WriteLog("! ! Can't load image : " + path + " !");
}

bool LoadImageOrLog(int64_t image, const std::string& path) {
  if (image_load(image, path) == 1) return true;
  LogImageNotLoaded(path);
  return false;
}

// The picture centred on the dark backdrop, which becomes the window's background. A picture that
// cannot be decoded leaves the backdrop dark.
void PaintBackdrop() {
  const int width = static_cast<int>(settings.screen_width);
  const int height = static_cast<int>(settings.screen_height);
  const int64_t picture = loading_screen.loading_background_image;
  std::string path = kPictureFolder + world_values.load_fon;
  // The default picture is used when no picture is named or its file is missing or empty.
  if (world_values.load_fon.empty() || file_size(path) < 1) path = kDefaultPicture;
  const bool loaded = LoadImageOrLog(picture, path);
  if (loaded) {
    const float scale = interface_assets.ui_scale;
    // Scaled by ui_scale before centring, so the centring below uses the scaled size.
    image_resize(picture, RoundToInt(image_width(picture) * scale),
                 RoundToInt(image_height(picture) * scale));
  }
  const int64_t backdrop = loading_screen.loading_backdrop_image;
  // If drawing into the backdrop cannot begin, the backdrop is still set as the window background.
  if (draw_begin_image(backdrop)) {
    draw_box(0, 0, width, height, PackColour(1, 1, 1));
    if (loaded)
      draw_image(picture, width / 2 - image_width(picture) / 2,
                 height / 2 - image_height(picture) / 2);
    draw_end();
  }
  window_set_background_image(kLoadingWindow, backdrop);
}

}  // namespace

void PrepareLoadingImages(int width, int height) {
  LoadingScreenState& s = loading_screen;
  s.loading_bar_progress_image = TakeImageNumber();
  LoadImageOrLog(s.loading_bar_progress_image, kBarProgressPicture);
  s.loading_bar_base_image = TakeImageNumber();
  LoadImageOrLog(s.loading_bar_base_image, kBarBasePicture);
  // The bar is centred horizontally and sits on the bottom edge.
  s.loading_bar_x = width / 2 - image_width(s.loading_bar_base_image) / 2;
  s.loading_bar_y = height - image_height(s.loading_bar_base_image);
  s.loading_bar_blank_image = TakeImageNumber();
  // A 10 × 10, 24-bit blank image for the fill control to show until the progress picture replaces
  // it.
  image_create(s.loading_bar_blank_image, 10, 10, 24);
  // The default picture is decoding ahead since the start: the loading window loads it when it
  // first opens, so the start-up does not wait for it here. A missing file is said here all the
  // same.
  s.loading_background_image = TakeImageNumber();
  if (file_size(kDefaultPicture) < 1) LogImageNotLoaded(kDefaultPicture);
  s.loading_backdrop_image = TakeImageNumber();
  // The backdrop matches the screen size so PaintBackdrop can fill it.
  image_create(s.loading_backdrop_image, width, height, 24);
}

void DecodeLoadingPicturesAhead() {
  // The bar's two small pictures first: the window's opening loads them at once, while the default
  // picture, the longest to decode, is shown a moment later in either mode.
  pictures_decode_ahead({kBarProgressPicture, kBarBasePicture, kDefaultPicture});
}

void ShowStartPicture(int width, int height) {
  // The sprite number is stored in the same field that otherwise holds the background image
  // number.
  int64_t picture = TakeSpriteNumber();
  loading_screen.loading_background_image = picture;
  if (!sprite_load(picture, kDefaultPicture))
    WriteLog("! ! Sprite not found : " + std::string(kDefaultPicture) + " !");
  // The world is rendered first so the picture is drawn over it before the flip.
  RenderWorld();
  sprite_draw_opaque(picture, width / 2 - sprite_width(picture) / 2,
                     height / 2 - sprite_height(picture) / 2);
  screen_flip();
}

void ShowLoadingScreen() {
  loading_screen.loading_progress = 1.0f;
  if (settings.fullscreen_mode == 1) {
    // A missing file or a failed fetch keeps the previous background.
    if (file_size(kPictureFolder + world_values.load_fon) >= 1) {
      int64_t picture = FetchSprite(world_values.load_fon, -1);
      if (picture != -1) loading_screen.loading_background_image = picture;
    }
    return;
  }
  window_open(kLoadingWindow, 0, 0, static_cast<int>(settings.screen_width),
              static_cast<int>(settings.screen_height), startup.window_title + " (load)", 1);
  PaintBackdrop();
  const int x = static_cast<int>(loading_screen.loading_bar_x);
  const int y = static_cast<int>(loading_screen.loading_bar_y);
  // The base control is 256 × 68; the fill control sits 10 pixels in and 39 down from it.
  image_control_create(kLoadingBarControl, x, y, 256, 68, loading_screen.loading_bar_base_image);
  image_control_create(kLoadingFillControl, x + 10, y + 39, static_cast<int>(kLoadingBarWidth), 15,
                       loading_screen.loading_bar_blank_image);
}

void ReleaseLoadingPictures() {
  image_release_pixels(loading_screen.loading_backdrop_image);
  image_release_pixels(loading_screen.loading_background_image);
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
  // Progress starts at 1 from ShowLoadingScreen and is capped at the bar width.
  s.loading_progress = std::min(s.loading_progress + s.loading_progress_step, kLoadingBarWidth);
  if (settings.fullscreen_mode == 1) return;
  // The window part runs on the call that takes the countdown below 0, then it is reset to 5, i.e.
  // on every sixth call.
  if (--s.loading_poll_countdown >= 0) return;
  s.loading_poll_countdown = 5;
  window_event_poll();
  control_resize(kLoadingFillControl, static_cast<int>(loading_screen.loading_bar_x) + 10,
                 static_cast<int>(loading_screen.loading_bar_y) + 39,
                 RoundToInt(s.loading_progress), 15);
  // The progress picture is set after the resize, at the control's new width.
  image_control_set(kLoadingFillControl, loading_screen.loading_bar_progress_image);
}
