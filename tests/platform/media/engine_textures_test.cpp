// 2D drawing into engine textures, and file textures decoded by the picture decoders.
#include "media_fixture.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "platform/engine/damaged_media.h"
#include "platform/screen.h"
#include "support/temp_dir.h"

// Resets the engine model in both SetUp and TearDown, so locks and textures from one test never
// carry into the next.
class EngineTextures : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    kengine::engine_model_reset();
    sprite_system_start();
  }
  void TearDown() override {
    kengine::engine_model_reset();
    MediaTest::TearDown();
  }
  // Row-major RGBA addressing: in a 16-wide texture, (4,2) starts at byte (2*16+4)*4 = 144.
  static const uint8_t* Pixel(int64_t t, int x, int y) {
    const kengine::TextureRecord* r = kengine::texture_pixels(t);
    return r->rgba.data() + (static_cast<size_t>(y) * r->width + x) * 4;
  }
};

TEST_F(EngineTextures, LockTextureDrawsIntoItsPixelsUntilDrawEnd) {
  CreateTexture(7, 16, 8);
  LockTexture(7);
  EXPECT_EQ(kengine::engine_model().locked_texture, 7);
  // The 3x2 box at (2,1) covers x 2..4 and y 1..2, so (4,2) is red and (5,2) is untouched.
  draw_box(2, 1, 3, 2, 0x0000FF);  // red
  draw_end();
  EXPECT_EQ(kengine::engine_model().locked_texture, -1);
  EXPECT_EQ(Pixel(7, 2, 1)[0], 255);
  EXPECT_EQ(Pixel(7, 4, 2)[0], 255);
  EXPECT_EQ(Pixel(7, 5, 2)[0], 0);
  draw_box(0, 0, 16, 8, 0xFFFFFF);  // after draw_end: nowhere
  EXPECT_EQ(Pixel(7, 0, 0)[0], 0);
}

TEST_F(EngineTextures, FreeingOrReplacingALockedTextureStopsTheDrawing) {
  CreateTexture(3, 4, 4);
  LockTexture(3);
  // Freeing the locked texture must end the drawing: the draw_box below writes nowhere, and the
  // recreated texture stays black.
  FreeTexture(3);
  draw_box(0, 0, 4, 4, 0xFFFFFF);  // must not write into freed pixels
  CreateTexture(3, 4, 4);
  EXPECT_EQ(Pixel(3, 0, 0)[0], 0);
  LockTexture(3);
  // Recreating the number under the lock detaches drawing from the new pixels as well.
  CreateTexture(3, 4, 4);  // replaced under the lock
  draw_box(0, 0, 4, 4, 0xFFFFFF);
  EXPECT_EQ(Pixel(3, 1, 1)[0], 0);
  LockTexture(3);
  // Resetting the model with a lock held must leave the next draw harmless.
  kengine::engine_model_reset();
  draw_box(0, 0, 4, 4, 0xFFFFFF);
}

TEST_F(EngineTextures, FileTexturesDecodeThroughThePictureDecoders) {
  // Registers the fixtures folder as an archive so LoadTexture finds files by their bare name.
  ASSERT_EQ(Add3DArchive(std::string(KESTROV_SOURCE_DIR) + "/tests/platform/media/fixtures", 0), 1);
  ASSERT_EQ(LoadTexture(5, "blocks.jpg"), 1);
  const kengine::TextureRecord* r = kengine::texture_pixels(5);
  ASSERT_NE(r, nullptr);
  EXPECT_GT(r->width, 0);
  bool coloured = false;
  // A channel above 100 in any pixel shows decoded colour rather than an all-black buffer.
  for (size_t i = 0; i < r->rgba.size(); i += 4)
    coloured |= r->rgba[i] > 100 || r->rgba[i + 1] > 100 || r->rgba[i + 2] > 100;
  EXPECT_TRUE(coloured);
}

TEST_F(EngineTextures, OpeningTheScreenTellsCameraPicksItsSize) {
  ASSERT_EQ(screen_open_full(800, 600, 32, "", 0), 1);
  EXPECT_EQ(kengine::engine_model().screen_width, 800);
  EXPECT_EQ(kengine::engine_model().screen_height, 600);
}

// With the decoders connected, as in the program, a texture loads only when its pixel data decodes
// to its end: every damaged picture is refused at load with one line, the whole ones load.
TEST_F(EngineTextures, TexturesAreRefusedAtLoadWhenTheirPixelDataDoesNotDecode) {
  TempDir dir;
  for (const auto& p : damaged_media::Pictures()) dir.Write(p.name, p.bytes);
  ASSERT_EQ(Add3DArchive(dir.path(), 0), 1);
  int64_t n = 0;
  for (const auto& p : damaged_media::Pictures()) {
    Logged().clear();
    // Whole pictures load with no log line; damaged ones return 0 with exactly one line beginning
    // "engine: texture <name>: ".
    EXPECT_EQ(LoadTexture(++n, p.name), p.whole ? 1 : 0) << p.name;
    ASSERT_EQ(Logged().size(), p.whole ? 0u : 1u) << p.name;
    if (!p.whole) {
      EXPECT_EQ(Logged()[0].rfind("engine: texture " + p.name + ": ", 0), 0u) << Logged()[0];
    }
  }
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"jpg_cut_scan.jpg", "JPEG: Premature end of JPEG file"},
      {"jpg_claims_4096.jpg", "JPEG: Corrupt JPEG data: premature end of data segment"},
      {"png_palette_index.png", "PNG: a pixel names palette colour 7, the palette holds 2"},
  };
  // Texture number 1 is reused for each case; the log must hold exactly one line with the
  // decoder's reason.
  for (const Case& c : cases) {
    Logged().clear();
    EXPECT_EQ(LoadTexture(1, c.name), 0) << c.name;
    EXPECT_EQ(Logged(),
              std::vector<std::string>{std::string("engine: texture ") + c.name + ": " + c.reason});
  }
}
