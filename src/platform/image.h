// Images: numbered pictures for the loading screens, message backgrounds and screenshots, and
// the image controls of the loading window.
#pragma once

#include <cstdint>
#include <string>

void image_decoders_register();                          // PNG and JPEG; the decoders are built in
int image_load(int64_t image, const std::string& path);  // 1 ok, 0 on failure
int image_create(int64_t image, int width, int height, int depth);  // black
int image_width(int64_t image);                                     // 0 for a missing image
int image_height(int64_t image);
void image_resize(int64_t image, int width, int height);  // resamples the pixels
// A new image of width x height from the window's client area (window 0: the whole screen),
// from (x, y). 0 and no image when there is no screen to read (headless).
int image_capture(int64_t image, int64_t window, int x, int y, int width, int height);
int image_save_bmp(int64_t image, const std::string& path);  // 24-bit BMP; 1 ok
void image_free(int64_t image);
// Lets go of the image's pixels and keeps its size: it reads opaque black again, its pixels made
// when it is next used (an image that is drawn afresh before each use needs none between).
void image_release_pixels(int64_t image);

// Controls of the loading window that show an image.
void image_control_create(int64_t control, int x, int y, int width, int height, int64_t image);
void control_resize(int64_t control, int x, int y, int width, int height);
void image_control_set(int64_t control, int64_t image);
