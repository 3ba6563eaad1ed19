#include <zlib.h>

#include <climits>
#include <cstdlib>

#include "media_fixture.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "support/damaged_pictures.h"
#include "support/temp_dir.h"

namespace {

void AddChunk(std::string& png, const char* type, const std::string& data) {
  auto be32 = [&](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(v >> shift));
  };
  be32(static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  be32(static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A PNG that declares width x height RGBA pixels, all of them transparent black.
std::string DeclaredPng(uint32_t width, uint32_t height, bool with_pixels) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(v >> shift));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
  AddChunk(png, "IHDR", header);
  std::string raw;
  if (with_pixels) raw.assign(size_t{height} * (size_t{width} * 4 + 1), '\0');
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
           reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);
  AddChunk(png, "IDAT", packed);
  AddChunk(png, "IEND", "");
  return png;
}

// The fixture JPEG with the size its frame header declares replaced.
std::string DeclaredJpeg(const std::string& jpeg, uint16_t width, uint16_t height) {
  std::string out = jpeg;
  size_t frame = out.find("\xFF\xC0");
  if (frame == std::string::npos) return "";
  out[frame + 5] = static_cast<char>(height >> 8);
  out[frame + 6] = static_cast<char>(height);
  out[frame + 7] = static_cast<char>(width >> 8);
  out[frame + 8] = static_cast<char>(width);
  return out;
}

std::vector<int> Pixel(const PixelTarget& t, int x, int y) {
  const uint8_t* p = t.rgba.data() + (size_t(y) * t.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

int Alpha(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  return rgba[(size_t(y) * width + x) * 4 + 3];
}

}  // namespace

using Pictures = MediaTest;

TEST_F(Pictures, PngWithAlphaAndJpegLoadWithTheirSizesAndPixels) {
  ASSERT_EQ(sprite_load_ex(1, Fixture("alpha.png"), kSpriteKeepAlpha), 1);
  EXPECT_EQ(sprite_width(1), 4);
  EXPECT_EQ(sprite_height(1), 3);
  const SpriteRecord& kept = *sprite_find(1);
  EXPECT_EQ(Pixel(kept.pixels, 0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(kept.pixels, 1, 0), (std::vector<int>{0, 255, 0, 128}));
  EXPECT_EQ(Pixel(kept.pixels, 2, 1), (std::vector<int>{200, 100, 50, 64}));
  std::vector<uint8_t> shown;
  sprite_display_rgba(kept, shown);
  EXPECT_EQ(Alpha(shown, 4, 1, 0), 128);
  EXPECT_EQ(Alpha(shown, 4, 3, 0), 255);  // black stays visible when alpha decides

  // A plain load drops the alpha channel and makes black transparent, until the key changes.
  ASSERT_EQ(sprite_load(2, Fixture("alpha.png")), 1);
  sprite_display_rgba(*sprite_find(2), shown);
  EXPECT_EQ(Alpha(shown, 4, 3, 0), 0);
  EXPECT_EQ(Alpha(shown, 4, 1, 0), 255);
  EXPECT_EQ(Alpha(shown, 4, 0, 1), 255);
  sprite_set_color_key(2, 0xFFFFFF);
  sprite_display_rgba(*sprite_find(2), shown);
  EXPECT_EQ(Alpha(shown, 4, 3, 0), 255);
  EXPECT_EQ(Alpha(shown, 4, 0, 1), 0);

  // A game path: backslashes, and case that differs from the files on disk.
  ScopedCwd cwd(KESTROV_SOURCE_DIR);
  ASSERT_EQ(image_load(5, "Tests\\platform\\media\\FIXTURES\\Blocks.JPG"), 1);
  EXPECT_EQ(image_width(5), 16);
  EXPECT_EQ(image_height(5), 8);
  const PixelTarget& jpeg = image_find(5)->pixels;
  const int expected[2][3] = {{200, 40, 40}, {40, 40, 200}};
  for (int block = 0; block < 2; ++block) {
    std::vector<int> p = Pixel(jpeg, block * 8 + 4, 4);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[block][c], 8) << block << "/" << c;
    EXPECT_EQ(p[3], 255);
  }
}

TEST_F(Pictures, MissingOrDamagedFilesLoadNothing) {
  TempDir dir;
  dir.Write("garbage.png", "not a picture at all");
  dir.Write("empty.wav", "");
  std::string png;
  ASSERT_TRUE(ReadMediaFile(Fixture("alpha.png"), png));
  dir.Write("cut.png", png.substr(0, 60));
  std::string jpg;
  ASSERT_TRUE(ReadMediaFile(Fixture("blocks.jpg"), jpg));
  dir.Write("cut.jpg", jpg.substr(0, 200));
  std::string ogg;
  ASSERT_TRUE(ReadMediaFile(Fixture("tone.ogg"), ogg));
  dir.Write("cut.ogg", ogg.substr(0, 30));

  const std::string files[] = {"absent.png", "garbage.png", "cut.png", "cut.jpg",
                               "empty.wav",  "cut.ogg",     ""};
  for (const std::string& name : files) {
    const std::string path = name.empty() ? dir.path() : dir / name;  // "" tries the folder
    // Each number first holds a good object: a failed load still replaces it.
    ASSERT_EQ(sprite_create(1, 2, 2), 1);
    EXPECT_EQ(sprite_load(1, path), 0) << name;
    EXPECT_EQ(sprite_width(1), 0) << name;
    EXPECT_EQ(sprite_load_ex(1, path, kSpriteKeepAlpha), 0) << name;
    ASSERT_EQ(image_create(1, 2, 2, 24), 1);
    EXPECT_EQ(image_load(1, path), 0) << name;
    EXPECT_EQ(image_width(1), 0) << name;
    ASSERT_EQ(sound_load(1, Fixture("tone.wav")), 1);
    EXPECT_EQ(sound_load(1, path), 0) << name;
    EXPECT_EQ(sound_exists(1), 0) << name;
  }
  // Files that are there but cannot be decoded say why in the log; missing ones are the
  // caller's to report.
  EXPECT_EQ(Logged().size(), 4u * 5);
  EXPECT_NE(Logged().front().find("garbage.png"), std::string::npos);
  EXPECT_EQ(font_load(1, "Arial", 0, 0), 0);
  EXPECT_EQ(sprite_create(2, 0, 5), 0);
  EXPECT_EQ(sprite_load(-4, Fixture("alpha.png")), 0);  // negative numbers never hold anything
}

// A picture whose headers and chunks are whole but whose pixel data does not decode is refused at
// load, with its reason in the log; a good one keeps its bytes and is decoded when its pixels are
// first asked for.
TEST_F(Pictures, PixelDataThatDoesNotDecodeIsRefusedAtLoadAndGoodPicturesDecodeOnFirstUse) {
  TempDir dir;
  std::string jpg;
  ASSERT_TRUE(ReadMediaFile(Fixture("blocks.jpg"), jpg));
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"no_rows.png", DeclaredPng(5, 3, false), "PNG: "},
      {"cut_stream.png", damaged_pictures::CutStreamPng(), "PNG: "},
      {"unknown_filter.png", damaged_pictures::UnknownFilterPng(), "PNG: "},
      {"no_tables.jpg", damaged_pictures::JpegWithUndefinedTables(jpg), "JPEG: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.bytes);
    Logged().clear();
    ASSERT_EQ(sprite_create(1, 2, 2), 1);
    EXPECT_EQ(sprite_load(1, dir / c.name), 0);
    EXPECT_EQ(sprite_find(1), nullptr);
    EXPECT_EQ(image_load(2, dir / c.name), 0);
    ASSERT_EQ(Logged().size(), 2u);
    EXPECT_EQ(Logged()[0].rfind("sprite " + dir / c.name + ": " + c.reason, 0), 0u) << Logged()[0];
    EXPECT_EQ(Logged()[1].rfind("image " + dir / c.name + ": " + c.reason, 0), 0u) << Logged()[1];
  }

  dir.Write("whole.png", damaged_pictures::WholePng());
  Logged().clear();
  ASSERT_EQ(sprite_load(1, dir / "whole.png"), 1);
  ASSERT_EQ(image_load(2, dir / "whole.png"), 1);
  dir.Write("whole.png", "");  // too late: the loads have read the file
  EXPECT_FALSE(screen_state().sprites.at(1).file.bytes.empty());  // not decoded yet
  EXPECT_EQ(sprite_width(1), 16);
  EXPECT_EQ(image_height(2), 16);
  EXPECT_EQ(Pixel(sprite_find(1)->pixels, 5, 9), (std::vector<int>{80, 144, 64, 255}));
  EXPECT_TRUE(screen_state().sprites.at(1).file.bytes.empty());
  EXPECT_EQ(Pixel(image_find(2)->pixels, 15, 0), (std::vector<int>{240, 0, 64, 255}));
  EXPECT_TRUE(Logged().empty());
}

// A small file may declare a huge picture: it is refused, with a log line, before any pixel
// memory is taken.
TEST_F(Pictures, PicturesOverTheSizeLimitAreRefusedWithALogLine) {
  TempDir dir;
  std::string jpeg;
  ASSERT_TRUE(ReadMediaFile(Fixture("blocks.jpg"), jpeg));
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"wide.png", DeclaredPng(8192, 1, true), true},
      {"tall.png", DeclaredPng(1, 8192, true), true},
      {"square.png", DeclaredPng(64, 64, true), true},
      {"huge.png", DeclaredPng(16384, 16384, false), false},
      {"wider.png", DeclaredPng(8193, 1, false), false},
      {"many.png", DeclaredPng(5000, 5000, false), false},
      {"huge.jpg", DeclaredJpeg(jpeg, 16384, 16384), false},
      {"many.jpg", DeclaredJpeg(jpeg, 4097, 4096), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.bytes);
    Logged().clear();
    EXPECT_EQ(sprite_load(1, dir / c.name), c.loads ? 1 : 0);
    EXPECT_EQ(image_load(1, dir / c.name), c.loads ? 1 : 0);
    if (c.loads) {
      EXPECT_TRUE(Logged().empty());
      continue;
    }
    ASSERT_EQ(Logged().size(), 2u);
    EXPECT_NE(Logged()[0].find(c.name), std::string::npos) << Logged()[0];
    EXPECT_NE(Logged()[0].find("is larger than the limit of 8192 per side and 16777216 pixels"),
              std::string::npos)
        << Logged()[0];
  }
}

TEST_F(Pictures, ScreenOpensInRecordsAndFlipsKeepTheLastFrame) {
  EXPECT_EQ(screen_open_full(0, 768, 32, "", 1), 0);
  ASSERT_EQ(screen_open_full(1024, 768, 32, "", kFlipVerticalRetrace), 1);
  screen_set_frame_cap(0);  // ignored
  screen_set_frame_cap(60);
  const ScreenState& screen = screen_state();
  EXPECT_TRUE(screen.open && screen.full_screen);
  EXPECT_EQ(screen.width, 1024);
  EXPECT_EQ(screen.height, 768);
  EXPECT_EQ(screen.flip_mode, kFlipVerticalRetrace);
  EXPECT_EQ(screen.frame_cap, 60);

  ASSERT_EQ(sprite_create(7, 20, 10), 1);
  sprite_set_display_size(7, 40, 5);
  sprite_set_angle(7, 30.0f, 1);
  sprite_set_angle(7, 15.0f, 0);
  sprite_set_clip(7, 5, 2, 100, 100);
  EXPECT_EQ(sprite_width(7), 40);
  EXPECT_EQ(sprite_height(7), 5);
  sprite_draw(7, 1, 2);
  sprite_draw_tinted(7, 3, 4, 300, 0x7F102030);  // alpha clamped, colour's alpha byte dropped
  sprite_draw_opaque(7, 5, 6);
  sprite_draw(99, 0, 0);  // missing: draws nothing
  EXPECT_EQ(sprite_width(99), 0);

  ASSERT_EQ(screen.frame.size(), 3u);
  const SpriteDraw& plain = screen.frame[0];
  EXPECT_EQ(plain.sprite, 7);
  EXPECT_EQ(plain.x, 1);
  EXPECT_EQ(plain.y, 2);
  EXPECT_EQ(plain.alpha, 255);
  EXPECT_EQ(plain.width, 40);
  EXPECT_EQ(plain.height, 5);
  EXPECT_FLOAT_EQ(plain.angle, 45.0f);
  EXPECT_EQ(plain.clip.x, 5);
  EXPECT_EQ(plain.clip.width, 15);
  EXPECT_EQ(plain.clip.height, 8);
  EXPECT_EQ(plain.mode, SpriteDrawMode::kAlpha);
  EXPECT_EQ(screen.frame[1].mode, SpriteDrawMode::kTinted);
  EXPECT_EQ(screen.frame[1].alpha, 255);
  EXPECT_EQ(screen.frame[1].colour, 0x102030u);
  EXPECT_EQ(screen.frame[2].mode, SpriteDrawMode::kOpaque);

  screen_flip();
  EXPECT_EQ(screen.last_frame.size(), 3u);
  EXPECT_TRUE(screen.frame.empty());
  screen_flip();
  EXPECT_TRUE(screen.last_frame.empty());
}

TEST_F(Pictures, ClipIsClampedToThePicture) {
  ASSERT_EQ(sprite_create(1, 20, 10), 1);
  sprite_set_display_size(1, 200, 100);  // the clip follows the picture, not the display size
  struct Case {
    int x, y, w, h;
    ClipRect expected;
  } cases[] = {
      {0, 0, 20, 10, {0, 0, 20, 10}},
      {-5, -5, 10, 10, {0, 0, 5, 5}},
      {15, 8, 10, 10, {15, 8, 5, 2}},
      {30, 0, 5, 5, {20, 0, 0, 5}},
      {0, 0, -3, 4, {0, 0, 0, 4}},
      {INT_MAX - 1, 0, INT_MAX, 1, {20, 0, 0, 1}},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    sprite_set_clip(1, c.x, c.y, c.w, c.h);
    const ClipRect& clip = sprite_find(1)->clip;
    EXPECT_EQ((std::vector<int>{clip.x, clip.y, clip.width, clip.height}),
              (std::vector<int>{c.expected.x, c.expected.y, c.expected.width, c.expected.height}))
        << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

TEST_F(Pictures, ImagesSaveAsTwentyFourBitBmp) {
  TempDir dir;
  ASSERT_EQ(image_create(3, 3, 2, 24), 1);
  ASSERT_EQ(draw_begin_image(3), 1);
  draw_box(0, 0, 1, 1, 0xFF0000FF);  // red; the alpha byte is ignored
  draw_box(2, 1, 1, 1, 1 + 2 * 256 + 3 * 65536);
  draw_end();
  ASSERT_EQ(image_save_bmp(3, dir / "shot.bmp"), 1);
  const std::string bmp = dir.Read("shot.bmp");
  auto u32 = [&](size_t at) {
    return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 |
           uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 3])) << 24;
  };
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), bmp.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(18), 3u);
  EXPECT_EQ(u32(22), 2u);
  EXPECT_EQ(uint8_t(bmp[28]), 24);
  // Rows bottom to top, blue-green-red.
  EXPECT_EQ(bmp.substr(54 + 6, 3), std::string("\x03\x02\x01", 3));
  EXPECT_EQ(bmp.substr(54 + 12, 3), std::string("\x00\x00\xFF", 3));
  EXPECT_EQ(bmp.substr(54 + 9, 3), std::string(3, '\0'));

  EXPECT_EQ(image_save_bmp(4, dir / "none.bmp"), 0);
  EXPECT_EQ(dir.Read("none.bmp"), "");

  image_resize(3, 6, 4);
  EXPECT_EQ(image_width(3), 6);
  EXPECT_EQ(image_height(3), 4);
  EXPECT_EQ(Pixel(image_find(3)->pixels, 0, 0), (std::vector<int>{255, 0, 0, 255}));

  // Headless has no screen to read: a clear failure, and nothing left under the number.
  ASSERT_EQ(image_create(1000, 4, 4, 24), 1);
  EXPECT_EQ(image_capture(1000, 0, 1, 1, 640, 480), 0);
  EXPECT_EQ(image_width(1000), 0);
}

// A new sprite or image is opaque black in every pixel, whatever its size (a screen-sized image's
// pixels are made aside) and whatever the number held before.
TEST_F(Pictures, NewPicturesAreOpaqueBlack) {
  const int sizes[][2] = {{1, 1}, {3, 5}, {7, 3}, {64, 33}, {1024, 768}, {600, 500}};
  for (const auto& size : sizes) {
    ASSERT_EQ(sprite_load(1, Fixture("alpha.png")), 1);
    ASSERT_EQ(sprite_create(1, size[0], size[1]), 1);
    ASSERT_EQ(image_create(1, size[0], size[1], 24), 1);
    for (const std::vector<uint8_t>* rgba :
         {&sprite_find(1)->pixels.rgba, &image_find(1)->pixels.rgba}) {
      ASSERT_EQ(rgba->size(), size_t(size[0]) * size_t(size[1]) * 4);
      for (size_t i = 0; i < rgba->size(); ++i)
        ASSERT_EQ((*rgba)[i], i % 4 == 3 ? 255 : 0) << size[0] << "x" << size[1] << " byte " << i;
    }
  }
  // A large image replaced, resized or freed before its pixels were first asked for.
  ASSERT_EQ(image_create(2, 1024, 768, 24), 1);
  ASSERT_EQ(image_create(2, 800, 600, 24), 1);
  image_resize(2, 4, 2);
  std::vector<uint8_t> black(4 * 2 * 4, 0);
  for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
  EXPECT_EQ(image_find(2)->pixels.rgba, black);
  ASSERT_EQ(image_create(3, 1024, 768, 24), 1);
  image_free(3);
  EXPECT_EQ(image_width(3), 0);
}
