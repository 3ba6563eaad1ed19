// Images and the image controls of the loading window.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <unordered_map>

#include "platform/draw2d.h"

struct ImageRecord {
  PixelTarget pixels;  // opaque: images have no alpha
  bool blank = false;  // created, opaque black: the pixels are made when first asked for
  PictureBytes file;   // loaded, not decoded yet
  // A large blank image's pixels, made on a thread of their own from its creation on: the first
  // touch of megabytes of fresh memory is slow.
  std::future<std::vector<uint8_t>> blank_pixels;
};

struct ImageControl {
  int x = 0, y = 0, width = 0, height = 0;
  int64_t image = 0;
};

struct ImageState {
  bool decoders_registered = false;
  std::unordered_map<int64_t, ImageRecord> images;
  std::map<int64_t, ImageControl> controls;
};

ImageState& image_state();
// nullptr when the number holds none. The pixels are there: a blank image gets them now, a loaded
// one is decoded now.
ImageRecord* image_find(int64_t image);
void images_release();
// The picture's colour at a point in pixel coordinates (pixel centres at whole numbers), blended
// from the four nearest pixels; points outside take the nearest edge.
void SampleBilinear(const PixelTarget& from, float x, float y, uint8_t* rgba_out);
