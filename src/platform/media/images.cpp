/*
 * Keeps the game's numbered images as RGBA pixel targets, along with the image controls that show
 * them. Images are created blank, loaded from files, captured from a window or resized. Pixels are
 * made lazily: a blank image gets its black pixels, and a loaded one its decoded pixels, only in
 * image_find, while width and height are known from the start. Replacing or freeing a number goes
 * through Forget, so the drawing forgets a target before its pixels go. Large blank images fill
 * their pixels on a thread started at creation.
 */
#include "platform/media/images.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/media/decode_ahead.h"
#include "platform/media/decoders.h"
#include "platform/media/media.h"
#include "platform/media/pixel_records.h"
#include "platform/pixels.h"
#include "platform/platform.h"

namespace {

ImageState g_images;

// The largest width or height that create, resize and capture accept.
constexpr int kMaxImageSide = 16384;
// From about a screen's size on (a window's backdrop), a blank image's pixels are made aside.
constexpr size_t kBlankAsidePixels = size_t{1} << 18;

// A lookup that makes no pixels, for callers that need only the sizes or whether the record
// exists.
ImageRecord* Find(int64_t n) { return FindPixelRecord(g_images.images, n); }
void Forget(int64_t n) { ForgetPixelRecord(g_images.images, n); }

// A black image of that size whose pixels wait for their first user, as a created sprite's.
ImageRecord& MakeBlank(int64_t n, int width, int height) {
  // operator[] makes the record, and callers have forgotten any old one first, so its fields start
  // at their defaults. No rgba is allocated here; image_find makes it.
  ImageRecord& image = g_images.images[n];
  image.pixels.width = width;
  image.pixels.height = height;
  image.blank = true;
  image.pixels.dirty = true;
  return image;
}

bool SizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Bilinear resampling, pixel centres mapped onto pixel centres.
std::vector<uint8_t> Resample(const PixelTarget& from, int width, int height) {
  std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
  // Scale from output to source pixels. Shrinking 4 to 2 gives sx 2, so output x 0 samples at 0.5,
  // halfway between source pixels 0 and 1.
  const float sx = float(from.width) / float(width), sy = float(from.height) / float(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      SampleBilinear(from, (x + 0.5f) * sx - 0.5f, (y + 0.5f) * sy - 0.5f,
                     out.data() + (size_t(y) * size_t(width) + size_t(x)) * 4);
  return out;
}

}  // namespace

ImageState& image_state() { return g_images; }

void SampleBilinear(const PixelTarget& from, float fx, float fy, uint8_t* out) {
  // Clamping makes points outside take the nearest edge pixel. At the right or bottom edge, x1 or
  // y1 equals x0 or y0, so only one pixel is used.
  fx = std::clamp(fx, 0.0f, float(from.width - 1));
  fy = std::clamp(fy, 0.0f, float(from.height - 1));
  const int x0 = int(fx), x1 = std::min(x0 + 1, from.width - 1);
  const int y0 = int(fy), y1 = std::min(y0 + 1, from.height - 1);
  const float tx = fx - float(x0), ty = fy - float(y0);
  auto at = [&](int px, int py, int c) {
    return float(from.rgba[(size_t(py) * size_t(from.width) + size_t(px)) * 4 + size_t(c)]);
  };
  for (int c = 0; c < 4; ++c) {
    float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
    float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
    // Blends horizontally on both rows, then vertically, and rounds to the nearest byte.
    out[c] = static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
  }
}

ImageRecord* image_find(int64_t n) {
  ImageRecord* image = Find(n);
  // A blank image gets its pixels on first use: from the fill made aside if one was started, where
  // get waits for it, or from a fill done now.
  if (image && image->blank) {
    if (image->blank_pixels.valid())
      image->pixels.rgba = image->blank_pixels.get();
    else
      FillOpaqueBlack(image->pixels);
    image->blank = false;
  }
  // A picture still held as file bytes is decoded here, on first need rather than at load, and
  // then made opaque.
  if (image && !image->file.bytes.empty()) {
    DecodePictureLate(image->file, image->pixels, "image");
    MakeOpaque(image->pixels);
  }
  return image;
}

void images_release() {
  // The drawing must drop any pointer into these pixels before the records go. Replacing the state
  // destroys the records, and the destructor of a future from std::async waits for its thread, so
  // a pending blank fill finishes first.
  for (auto& entry : g_images.images) draw_forget_target(&entry.second.pixels);
  g_images = ImageState();
}

void image_decoders_register() {
  // Also points the engine's texture decoding and drawing at the media code.
  media_connect_engine();
  g_images.decoders_registered = true;
}

int image_load(int64_t n, const std::string& path) {
  // The old record goes even when the load then fails, so a failed load leaves the number empty.
  Forget(n);
  if (n < 0) return 0;
  PictureFile file;
  std::string error;
  const FileDecoding decoding = ReadPictureFile(path, file, error);
  // kNotRead fails quietly; only a picture that was read but is broken gets logged.
  if (decoding == FileDecoding::kNotRead) return 0;
  if (decoding == FileDecoding::kBroken) {
    platform_log("image " + path + ": " + error);
    return 0;
  }
  ImageRecord& image = g_images.images[n];
  image.pixels.width = file.picture.width;
  image.pixels.height = file.picture.height;
  image.pixels.dirty = true;
  // Bytes left in file mean decoding was put off: the sizes are known now and image_find decodes
  // later.
  if (!file.bytes.empty()) {
    image.file = {path, std::move(file.bytes)};
    return 1;
  }
  image.pixels.rgba = std::move(file.picture.rgba);
  MakeOpaque(image.pixels);
  return 1;
}

// The last argument is not used. From kBlankAsidePixels up, a thread starts making the black
// pixels now.
int image_create(int64_t n, int width, int height, int) {
  Forget(n);
  if (n < 0 || !SizeOk(width, height)) return 0;
  ImageRecord& image = MakeBlank(n, width, height);
  if (static_cast<size_t>(width) * static_cast<size_t>(height) >= kBlankAsidePixels) {
    try {
      image.blank_pixels = std::async(std::launch::async, [width, height] {
        PixelTarget blank;
        blank.width = width;
        blank.height = height;
        FillOpaqueBlack(blank);
        return std::move(blank.rgba);
      });
    } catch (const std::system_error&) {
      // No thread: the pixels are made when first asked for.
    }
  }
  return 1;
}

int image_width(int64_t n) {
  const ImageRecord* image = Find(n);
  return image ? image->pixels.width : 0;
}

int image_height(int64_t n) {
  const ImageRecord* image = Find(n);
  return image ? image->pixels.height : 0;
}

void image_resize(int64_t n, int width, int height) {
  ImageRecord* image = image_find(n);
  // image_find runs first, so a blank or undecoded image has pixels to resample. A bad size or the
  // same size changes nothing.
  if (!image || !SizeOk(width, height)) return;
  if (width == image->pixels.width && height == image->pixels.height) return;
  image->pixels.rgba = Resample(image->pixels, width, height);
  image->pixels.width = width;
  image->pixels.height = height;
  image->pixels.dirty = true;
}

int image_capture(int64_t n, int64_t window, int x, int y, int width, int height) {
  Forget(n);
  // Failure at any step leaves the number empty, because the old image is already forgotten.
  if (n < 0 || !SizeOk(width, height)) return 0;
  PixelTarget captured;
  // A capture that fails, or returns other sizes or a buffer of another length, is refused, so
  // stored pixels always fit their width and height.
  if (!backend().CaptureScreen(window, x, y, width, height, captured) || captured.width != width ||
      captured.height != height || captured.rgba.size() != size_t(width) * size_t(height) * 4)
    return 0;
  captured.dirty = true;
  g_images.images[n].pixels = std::move(captured);
  return 1;
}

int image_save_bmp(int64_t n, const std::string& path) {
  const ImageRecord* image = image_find(n);
  if (!image) return 0;
  // image_find makes sure the pixels exist before encoding.
  std::string bytes = EncodeBmp24(image->pixels.width, image->pixels.height, image->pixels.rgba);
  std::ofstream out(MapPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream state after close catches an open, write or close that failed.
  return out ? 1 : 0;
}

void image_free(int64_t n) { Forget(n); }

void image_release_pixels(int64_t n) {
  const ImageRecord* image = Find(n);
  if (!image) return;
  // The sizes are read before Forget erases the record the pointer refers to. The number then
  // holds a blank image of the same size.
  const int width = image->pixels.width, height = image->pixels.height;
  Forget(n);
  MakeBlank(n, width, height);
}

void image_control_create(int64_t control, int x, int y, int width, int height, int64_t image) {
  // Creating over an existing control replaces it.
  g_images.controls[control] = {x, y, width, height, image};
}

void control_resize(int64_t control, int x, int y, int width, int height) {
  auto it = g_images.controls.find(control);
  // Unknown controls are ignored here and in image_control_set.
  if (it == g_images.controls.end()) return;
  it->second.x = x;
  it->second.y = y;
  it->second.width = width;
  it->second.height = height;
}

void image_control_set(int64_t control, int64_t image) {
  auto it = g_images.controls.find(control);
  if (it != g_images.controls.end()) it->second.image = image;
}
