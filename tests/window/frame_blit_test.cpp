// The frame shown in the window: in a window of the frame's size each pixel of the window is the
// frame's pixel under it (nearest sampling, no blur, no shift), as the screenshots read it.
#include <Ogre.h>

#include <vector>

#include "platform/draw2d.h"
#include "window_test.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;

Ogre::RenderWindow* GameWindow() {
  return static_cast<Ogre::RenderWindow*>(
      Ogre::Root::getSingleton().getRenderSystem()->getRenderTarget("kestrov"));
}

}  // namespace

using FrameBlitTest = WindowTest;

// One-pixel stripes and dots are where a half-texel shift or filtering would show.
TEST_F(FrameBlitTest, TheWindowShowsTheFramePixelForPixel) {
  OpenWindow(kWidth, kHeight);
  ASSERT_EQ(sprite_create(1, kWidth, kHeight), 1);
  ASSERT_EQ(draw_begin_sprite(1), 1);
  for (int x = 0; x < kWidth; x += 2) draw_box(x, 0, 1, kHeight, 0xFF00FF);
  for (int y = 1; y < kHeight; y += 4) draw_box(0, y, kWidth, 1, 0x00FF00);
  draw_box(kWidth - 1, kHeight - 1, 1, 1, 0xFFFFFF);
  draw_end();
  sprite_draw_opaque(1, 0, 0);
  screen_flip();

  const PixelTarget frame = Screenshot(kWidth, kHeight);
  Ogre::RenderWindow* window = GameWindow();
  ASSERT_NE(window, nullptr);
  std::vector<uint8_t> shown(static_cast<size_t>(kWidth) * kHeight * 4);
  window->copyContentsToMemory(Ogre::Box(0, 0, kWidth, kHeight),
                               Ogre::PixelBox(kWidth, kHeight, 1, Ogre::PF_BYTE_RGBA, shown.data()),
                               Ogre::RenderTarget::FB_BACK);
  ASSERT_EQ(frame.rgba.size(), shown.size());
  int differing = 0;
  for (size_t i = 0; i < shown.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) differing += frame.rgba[i + c] != shown[i + c] ? 1 : 0;
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(PixelAt(frame, 0, 0).r, 255);
  EXPECT_EQ(PixelAt(frame, 1, 0).r, 0);
  EXPECT_EQ(PixelAt(frame, kWidth - 1, kHeight - 1).g, 255);
}
