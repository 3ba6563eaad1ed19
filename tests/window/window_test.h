// The window backend's tests run on an X display: the one in DISPLAY, else an Xvfb of their own
// (started once per test program on a free display number). OpenAL Soft writes what it plays
// to a WAV file of the test program (see WaveOutputPath).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/media/media.h"
#include "platform/media/media_inspect.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/system.h"

// Empty when a display is there; otherwise why the window tests are skipped (no Xvfb).
const std::string& DisplayMissingReason();
// Empty unless Xvfb is installed but gave no display: then the window tests fail.
const std::string& DisplayFailure();
// Where OpenAL Soft's wave writer puts the sound of this test program.
const std::string& WaveOutputPath();
// The OpenAL Soft configuration file naming that WAV file.
const std::string& SoundConfigPath();
// True when the display is the tests' own Xvfb (not someone's desktop).
bool DisplayIsOurs();

constexpr const char* kTitle = "kestrov window test";

// A fresh platform for each test; OpenWindow puts the window backend in place.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayMissingReason().empty()) GTEST_SKIP() << DisplayMissingReason();
    ASSERT_EQ(DisplayFailure(), "");
    Reset();
  }
  void TearDown() override {
    set_backend(make_headless_backend());
    Reset();
  }
  static void Reset() {
    media_release();
    kengine::engine_model_reset();
    input_reset();
  }
  // The window backend with a shown main window and a windowed screen of width x height.
  void OpenWindow(int width, int height) {
    std::string error;
    std::unique_ptr<Backend> window = make_window_backend(error);
    ASSERT_TRUE(window) << error;
    set_backend(std::move(window));
    ASSERT_EQ(sprite_system_start(), 1);
    ASSERT_EQ(window_open_main(width, height, kTitle), 1);
    ASSERT_EQ(screen_open_windowed(0, 0, 0, width, height, 0, kFlipNone), 1);
    window_show(0);
  }
};

// The screen as image_capture reads it from the test window, as RGBA rows.
inline PixelTarget Screenshot(int width, int height) {
  constexpr int64_t kShot = 1000;
  EXPECT_EQ(image_capture(kShot, window_find(kTitle), 0, 0, width, height), 1);
  const ImageRecord* image = image_find(kShot);
  return image ? image->pixels : PixelTarget();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb PixelAt(const PixelTarget& p, int x, int y) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return {-1, -1, -1};
  const uint8_t* q = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {q[0], q[1], q[2]};
}

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A 24-bit bottom-up BMP as the screenshot writes it, read back as RGBA rows.
inline PixelTarget ReadBmp(const std::string& bytes) {
  PixelTarget p;
  auto le32 = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(bytes[at]) |
                            static_cast<uint8_t>(bytes[at + 1]) << 8 |
                            static_cast<uint8_t>(bytes[at + 2]) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
  };
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return p;
  const int width = le32(18), height = le32(22), offset = le32(10);
  const size_t row = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (width <= 0 || height <= 0 || bytes.size() < offset + row * height) return p;
  p.width = width;
  p.height = height;
  p.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const char* from = &bytes[offset + (height - 1 - y) * row + x * 3];
      uint8_t* to = &p.rgba[(static_cast<size_t>(y) * width + x) * 4];
      to[0] = static_cast<uint8_t>(from[2]);
      to[1] = static_cast<uint8_t>(from[1]);
      to[2] = static_cast<uint8_t>(from[0]);
      to[3] = 255;
    }
  return p;
}

// Pixels of the screenshot inside a box that look like the colour: each channel within the
// tolerance.
inline int CountNear(const PixelTarget& shot, int x, int y, int w, int h, Rgb colour,
                     int tolerance = 60) {
  int count = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const Rgb p = PixelAt(shot, i, j);
      if (std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance &&
          std::abs(p.b - colour.b) < tolerance)
        ++count;
    }
  return count;
}
