// The frame shown in the window, drawn in the window itself or (antialiased) off-screen and copied
// onto it: each pixel of the window is the frame's pixel under it (nearest sampling, no blur, no
// shift), as the screenshots read it; a screenshot shows the last frame shown and leaves the next
// one alone.
#include <Ogre.h>

#include <cstdlib>
#include <vector>

#include "platform/draw2d.h"
#include "window_test.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;
constexpr int64_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

Ogre::RenderWindow* GameWindow() {
  return static_cast<Ogre::RenderWindow*>(
      Ogre::Root::getSingleton().getRenderSystem()->getRenderTarget("kestrov"));
}

// What the window's back buffer holds: the frame last shown, on this display's swap.
PixelTarget WindowPixels(int width, int height) {
  PixelTarget shown;
  shown.width = width;
  shown.height = height;
  shown.rgba.resize(static_cast<size_t>(width) * height * 4);
  GameWindow()->copyContentsToMemory(
      Ogre::Box(0, 0, static_cast<Ogre::uint32>(width), static_cast<Ogre::uint32>(height)),
      Ogre::PixelBox(static_cast<Ogre::uint32>(width), static_cast<Ogre::uint32>(height), 1,
                     Ogre::PF_BYTE_RGBA, shown.rgba.data()),
      Ogre::RenderTarget::FB_BACK);
  return shown;
}

void FilledSprite(int64_t n, int width, int height, int64_t colour) {
  ASSERT_EQ(sprite_create(n, width, height), 1);
  ASSERT_EQ(draw_begin_sprite(n), 1);
  draw_box(0, 0, width, height, colour);
  draw_end();
}

bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

const Rgb kRedPixel{255, 0, 0}, kGreenPixel{0, 255, 0}, kBluePixel{0, 0, 255}, kBlack{0, 0, 0};

}  // namespace

// The frame drawn in the window's back buffer, or off-screen: antialiasing asks for the latter.
class FrameBlitTest : public WindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void OpenFrame() {
    EngineAntialiasing(GetParam());
    OpenWindow(kWidth, kHeight);
  }
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameBlitTest, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param ? "off_screen" : "in_the_window";
                         });

// One-pixel stripes and dots are where a half-texel shift or filtering would show.
TEST_P(FrameBlitTest, TheWindowShowsTheFramePixelForPixel) {
  OpenFrame();
  ASSERT_EQ(sprite_create(1, kWidth, kHeight), 1);
  ASSERT_EQ(draw_begin_sprite(1), 1);
  for (int x = 0; x < kWidth; x += 2) draw_box(x, 0, 1, kHeight, 0xFF00FF);
  for (int y = 1; y < kHeight; y += 4) draw_box(0, y, kWidth, 1, 0x00FF00);
  draw_box(kWidth - 1, kHeight - 1, 1, 1, 0xFFFFFF);
  draw_end();
  sprite_draw_opaque(1, 0, 0);
  screen_flip();

  const PixelTarget frame = Screenshot(kWidth, kHeight);
  const PixelTarget shown = WindowPixels(kWidth, kHeight);
  ASSERT_EQ(frame.rgba.size(), shown.rgba.size());
  int differing = 0;
  for (size_t i = 0; i < shown.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) differing += frame.rgba[i + c] != shown.rgba[i + c] ? 1 : 0;
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(PixelAt(frame, 0, 0).r, 255);
  EXPECT_EQ(PixelAt(frame, 1, 0).r, 0);
  EXPECT_EQ(PixelAt(frame, kWidth - 1, kHeight - 1).g, 255);
}

// A screenshot taken while the next frame is under way shows the frame last shown; the frame shown
// next holds nothing of it.
TEST_P(FrameBlitTest, AScreenshotShowsTheLastFrameShownAndLeavesTheNextAlone) {
  OpenFrame();
  CreateCamera(1, 0, 0, 100, 100);
  CameraBackColor(1, kBlue);
  FilledSprite(1, 8, 8, kRed);
  FilledSprite(2, 8, 8, kGreen);
  RenderWorld();
  sprite_draw_opaque(1, 0, 0);
  screen_flip();

  RenderWorld();
  sprite_draw_opaque(2, 16, 0);
  const PixelTarget before = Screenshot(kWidth, kHeight);
  EXPECT_TRUE(Near(PixelAt(before, 2, 2), kRedPixel));
  EXPECT_TRUE(Near(PixelAt(before, 18, 2), kBluePixel));
  screen_flip();

  for (const PixelTarget& after : {WindowPixels(kWidth, kHeight), Screenshot(kWidth, kHeight)}) {
    EXPECT_TRUE(Near(PixelAt(after, 2, 2), kBluePixel));
    EXPECT_TRUE(Near(PixelAt(after, 18, 2), kGreenPixel));
    EXPECT_TRUE(Near(PixelAt(after, 40, 30), kBluePixel));
  }
}

// Where the camera's viewport leaves the screen uncovered, the frame is black, not what an earlier
// frame drew there.
TEST_P(FrameBlitTest, WhatNoViewportCoversIsBlack) {
  OpenFrame();
  FilledSprite(1, kWidth, kHeight, kRed);
  sprite_draw_opaque(1, 0, 0);
  screen_flip();
  CreateCamera(1, 0, 0, 50, 100);
  CameraBackColor(1, kBlue);
  RenderWorld();
  screen_flip();
  for (const PixelTarget& shot : {WindowPixels(kWidth, kHeight), Screenshot(kWidth, kHeight)}) {
    EXPECT_TRUE(Near(PixelAt(shot, 10, 20), kBluePixel));
    EXPECT_TRUE(Near(PixelAt(shot, 50, 20), kBlack));
  }
}
