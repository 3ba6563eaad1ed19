// Plain PNGs (8-bit RGB or RGBA, not interlaced) take a decoding path of their own: what it gives
// must be what libpng gives, for every file of the demo location and for made pictures of every row
// filter, split data and the chunks that send a picture back to libpng.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/decoders.h"

namespace {

std::string Be32(uint32_t v) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
  return out;
}

std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return Be32(static_cast<uint32_t>(data.size())) + body +
         Be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                          static_cast<uInt>(body.size()))));
}

uint8_t Paeth(uint8_t a, uint8_t b, uint8_t c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

struct Made {
  int colour_type = 6;                                      // 6 RGBA, 2 RGB
  std::vector<uint8_t> filters;                             // row y takes filters[y % size]
  int parts = 1;                                            // IDAT chunks the data is split into
  std::vector<std::pair<std::string, std::string>> before;  // chunks between IHDR and IDAT
};

// A 37 x 23 picture of noisy and smooth rows, filtered as asked.
std::string MakePng(const Made& m) {
  const int width = 37, height = 23, bpp = m.colour_type == 6 ? 4 : 3;
  const size_t row = size_t(width) * bpp;
  std::vector<uint8_t> pixels(row * height);
  uint32_t noise = 12345;
  for (size_t i = 0; i < pixels.size(); ++i) {
    noise = noise * 1103515245u + 12345u;
    // Noisy rows meet every case of the predictors, smooth ones their runs.
    pixels[i] = (i / row) % 2 ? static_cast<uint8_t>(noise >> 16)
                              : static_cast<uint8_t>((i * 7 + (i / row) * 13) & 0xFF);
  }
  std::string raw;
  for (int y = 0; y < height; ++y) {
    const uint8_t filter = m.filters[size_t(y) % m.filters.size()];
    raw.push_back(static_cast<char>(filter));
    for (size_t i = 0; i < row; ++i) {
      const uint8_t x = pixels[y * row + i];
      const uint8_t a = i >= size_t(bpp) ? pixels[y * row + i - bpp] : 0;
      const uint8_t b = y > 0 ? pixels[(y - 1) * row + i] : 0;
      const uint8_t c = y > 0 && i >= size_t(bpp) ? pixels[(y - 1) * row + i - bpp] : 0;
      const uint8_t predicted = filter == 1   ? a
                                : filter == 2 ? b
                                : filter == 3 ? uint8_t((a + b) / 2)
                                : filter == 4 ? Paeth(a, b, c)
                                              : 0;
      raw.push_back(static_cast<char>(filter > 4 ? x : uint8_t(x - predicted)));
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
           reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);
  std::string png = "\x89PNG\r\n\x1a\n";
  png += Chunk("IHDR", Be32(width) + Be32(height) +
                           std::string{8, static_cast<char>(m.colour_type), 0, 0, 0});
  for (const auto& [type, data] : m.before) png += Chunk(type, data);
  const size_t part = packed.size() / size_t(m.parts) + 1;
  for (size_t at = 0; at < packed.size(); at += part) png += Chunk("IDAT", packed.substr(at, part));
  return png + Chunk("IEND", "");
}

// libpng's own reading of the file, as the decoder did before it had a path of its own.
bool ReadWithLibpng(const std::string& bytes, DecodedImage& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  out.has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return true;
  png_image_free(&image);
  return false;
}

void ExpectAsLibpng(const std::string& bytes) {
  DecodedImage ours, theirs;
  std::string error;
  const bool decoded = DecodeImage(bytes, ours, error);
  ASSERT_EQ(decoded, ReadWithLibpng(bytes, theirs)) << error;
  if (!decoded) return;
  // What decodes passes the probe of the loads, which find the size without decoding.
  int width = 0, height = 0;
  EXPECT_TRUE(ProbeImage(bytes, width, height, error)) << error;
  EXPECT_EQ(width, ours.width);
  EXPECT_EQ(height, ours.height);
  EXPECT_EQ(ours.width, theirs.width);
  EXPECT_EQ(ours.height, theirs.height);
  EXPECT_EQ(ours.has_alpha, theirs.has_alpha);
  EXPECT_TRUE(ours.rgba == theirs.rgba);
}

TEST(PngDecoding, MadePicturesDecodeAsLibpngDecodesThem) {
  const std::vector<uint8_t> all_filters = {0, 1, 2, 3, 4};
  const std::string gamma = Be32(45455), text = std::string("Comment") + '\0' + "made";
  const struct {
    const char* name;
    Made made;
  } cases[] = {
      {"RGBA, every filter", {6, all_filters, 1, {}}},
      {"RGB, every filter", {2, all_filters, 1, {}}},
      {"RGBA, Paeth throughout", {6, {4}, 1, {}}},
      {"RGBA, data in three chunks", {6, all_filters, 3, {}}},
      {"RGBA, colour space and text chunks",
       {6, all_filters, 1, {{"sRGB", "\x00"}, {"tEXt", text}}}},
      {"RGBA with a gamma", {6, all_filters, 1, {{"gAMA", gamma}}}},
      {"RGB with a transparent colour", {2, all_filters, 1, {{"tRNS", std::string(6, '\x07')}}}},
      {"a row filter that does not exist", {6, {0, 5}, 1, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAsLibpng(MakePng(c.made));
  }
  // Damaged files: a checksum, a cut, a chunk longer than the file.
  std::string png = MakePng({6, all_filters, 1, {}});
  const size_t idat = png.find("IDAT");
  std::string bad_crc = png;
  bad_crc[idat + 10] ^= 0x40;
  std::string long_chunk = png;
  long_chunk.replace(idat - 4, 4, Be32(1u << 30));
  for (const std::string& damaged : {bad_crc, png.substr(0, png.size() - 20), long_chunk}) {
    SCOPED_TRACE(damaged.size());
    ExpectAsLibpng(damaged);
  }
}

TEST(PngDecoding, EveryPictureOfTheDemoLocationDecodesAsLibpngDecodesIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::string(KESTROV_SOURCE_DIR) + "/game/resources")) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    ExpectAsLibpng(std::string(std::istreambuf_iterator<char>(in), {}));
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
