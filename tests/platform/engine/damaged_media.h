// Damaged copies of what the engine reads from its resource locations, for the tests of both
// backends: pictures of every format it reads (whole, with headers claiming huge sizes, wrong mip
// counts, unknown pixel formats or channels wider than a byte, and cut short) and particle scripts
// with values no emitter can run (NaN, infinities, negatives, huge quotas and values, numbers with
// more after them).
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace damaged_media {

struct Picture {
  std::string name;  // file name; the extension is the format's
  std::string bytes;
  bool whole;  // the engine loads it
};

namespace detail {

inline std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KESTROV_SOURCE_DIR) + "/tests/platform/media/fixtures/" + name,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void Patch(std::string& bytes, size_t at, const std::string& with) {
  bytes.replace(at, with.size(), with);
}

inline std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// A DXT1 DDS of width x height claiming mips levels, with data for levels_written levels.
inline std::string Dds(uint32_t width, uint32_t height, uint32_t mips, uint32_t levels_written,
                       const std::string& four_cc = "DXT1") {
  std::string h = "DDS " + Le(124, 4) + Le(0x1 | 0x2 | 0x4 | 0x1000 | 0x20000, 4) + Le(height, 4) +
                  Le(width, 4) + Le(0, 4) + Le(0, 4) + Le(mips, 4) + std::string(44, '\0') +
                  Le(32, 4) + Le(0x4, 4) + four_cc + std::string(20, '\0') + Le(0x1000, 4) +
                  std::string(16, '\0');
  uint32_t w = width, hh = height;
  for (uint32_t level = 0; level < levels_written; ++level) {
    const size_t blocks = ((w + 3) / 4) * ((hh + 3) / 4);
    for (size_t b = 0; b < blocks; ++b) h += Le(0xF800, 2) + Le(0x001F, 2) + Le(0x55555555, 4);
    w = w > 1 ? w / 2 : 1;
    hh = hh > 1 ? hh / 2 : 1;
  }
  return h;
}

// A 24-bit BMP of width x height (rows padded to four bytes), all pixels orange.
inline std::string Bmp(int32_t width, int32_t height) {
  const uint32_t row = (static_cast<uint32_t>(width > 0 ? width : 0) * 24 + 31) / 32 * 4;
  const uint32_t rows = static_cast<uint32_t>(height > 0 ? height : -height);
  std::string pixels;
  if (rows <= 64 && row <= 256)
    for (uint32_t y = 0; y < rows; ++y) {
      std::string line;
      for (int32_t x = 0; x < width; ++x) line += "\x20\x80\xF0";
      line.resize(row, '\0');
      pixels += line;
    }
  return "BM" + Le(54 + static_cast<uint32_t>(pixels.size()), 4) + Le(0, 4) + Le(54, 4) +
         Le(40, 4) + Le(static_cast<uint32_t>(width), 4) + Le(static_cast<uint32_t>(height), 4) +
         Le(1, 2) + Le(24, 2) + Le(0, 4) + Le(static_cast<uint32_t>(pixels.size()), 4) +
         Le(2835, 4) + Le(2835, 4) + Le(0, 4) + Le(0, 4) + pixels;
}

// A 4 x 4 BMP of 16 or 32 bits a pixel whose channels are the bit fields masks (red, green, blue,
// and alpha when there are four): a 40-byte information header with the masks after it, or a
// larger one holding them (any masks beyond four follow it).
inline std::string BmpBitfields(uint16_t bits, const std::vector<uint32_t>& masks, uint32_t info) {
  const uint32_t row = (4u * bits / 8 + 3) / 4 * 4;
  const std::string pixels(row * 4, '\x5A');
  std::string fields;
  for (uint32_t mask : masks) fields += Le(mask, 4);
  const uint32_t offset = 14 + std::max(info, 40 + static_cast<uint32_t>(fields.size()));
  std::string header = "BM" + Le(offset + static_cast<uint32_t>(pixels.size()), 4) + Le(0, 4) +
                       Le(offset, 4) + Le(info, 4) + Le(4, 4) + Le(4, 4) + Le(1, 2) + Le(bits, 2) +
                       Le(3, 4) + Le(static_cast<uint32_t>(pixels.size()), 4) + Le(2835, 4) +
                       Le(2835, 4) + Le(0, 4) + Le(0, 4) + fields;
  header.resize(offset, '\0');
  return header + pixels;
}

// An uncompressed 32-bit TGA of width x height, all pixels green.
inline std::string Tga(uint32_t width, uint32_t height, uint8_t type = 2) {
  std::string h = std::string("\0\0", 2) + static_cast<char>(type) + std::string(9, '\0') +
                  Le(width, 2) + Le(height, 2) + "\x20\x28";
  if (width * height <= 4096)
    for (uint32_t i = 0; i < width * height; ++i) h += std::string("\x20\xD0\x40\xFF", 4);
  return h;
}

}  // namespace detail

// Every copy, the whole ones first. The whole PNG and JPEG are the media fixtures.
inline std::vector<Picture> Pictures() {
  using namespace detail;
  const std::string png = ReadFixture("alpha.png");
  const std::string jpg = ReadFixture("blocks.jpg");
  std::string png_huge = png;
  Patch(png_huge, 16, Be32(65536) + Be32(65536));
  std::string png_depth = png;
  Patch(png_depth, 24, "\x07");
  std::string bmp_palette = Bmp(4, 4);
  Patch(bmp_palette, 28, Le(8, 2));
  Patch(bmp_palette, 46, Le(40000, 4));
  std::string jpg_huge = jpg;
  for (size_t i = 2; i + 9 < jpg_huge.size(); ++i)  // the frame header's height and width
    if (static_cast<uint8_t>(jpg_huge[i]) == 0xFF &&
        static_cast<uint8_t>(jpg_huge[i + 1]) == 0xC0) {
      Patch(jpg_huge, i + 5, std::string("\0\0\0\0", 4));
      break;
    }
  return {
      {"whole.png", png, true},
      {"whole.jpg", jpg, true},
      {"whole.dds", Dds(8, 8, 4, 4), true},
      {"whole.bmp", Bmp(4, 4), true},
      {"whole.tga", Tga(4, 4), true},
      {"bmp_565.bmp", BmpBitfields(16, {0xF800, 0x07E0, 0x001F}, 40), true},
      {"bmp_8888.bmp", BmpBitfields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 108), true},
      {"png_huge.png", png_huge, false},
      {"png_bit_depth.png", png_depth, false},
      {"png_cut_header.png", png.substr(0, 20), false},
      {"png_cut_data.png", png.substr(0, png.size() / 2), false},
      {"png_no_end.png", png.substr(0, png.size() - 12), false},
      {"jpg_no_size.jpg", jpg_huge, false},
      {"jpg_cut.jpg", jpg.substr(0, 60), false},
      {"dds_huge.dds", Dds(65536, 65536, 1, 0) + std::string(64, '\x55'), false},
      {"dds_mips.dds", Dds(8, 8, 20, 4), false},
      {"dds_cut.dds", Dds(8, 8, 4, 1), false},
      {"dds_format.dds", Dds(8, 8, 1, 1, "ZZZZ"), false},
      {"dds_header.dds", Dds(8, 8, 4, 4).substr(0, 100), false},
      {"bmp_huge.bmp", Bmp(65536, 65536), false},
      {"bmp_negative.bmp", Bmp(-4, 4), false},
      {"bmp_palette.bmp", bmp_palette, false},
      {"bmp_cut.bmp", Bmp(4, 4).substr(0, 60), false},
      // A valid 10:10:10:2 picture, and a 16-bit one whose red mask is 12 bits wide.
      {"bmp_1010102.bmp", BmpBitfields(32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, 108), false},
      {"bmp_red_12.bmp", BmpBitfields(16, {0xFFF0, 0x000F, 0x0000}, 40), false},
      // Masks of a byte in a 56-byte header, a 12-bit one in the dwords after it.
      {"bmp_after_56.bmp",
       BmpBitfields(32, {0xFF0000, 0xFF00, 0xFF, 0, 0xFFF00000, 0xFF00, 0xFF}, 56), false},
      {"tga_huge.tga", Tga(65535, 65535), false},
      {"tga_type.tga", Tga(4, 4, 7), false},
      {"tga_cut.tga", Tga(4, 4).substr(0, 40), false},
      {"gif_format.gif", std::string("GIF89a") + Le(4, 2) + Le(4, 2) + std::string(20, '\0'),
       false},
  };
}

struct ParticleSystem {
  std::string name;
  std::string refused;  // the value the refusal names; "" when the engine builds emitters of it
};

// The systems of ParticleScript(), the whole ones first.
inline std::vector<ParticleSystem> ParticleSystems() {
  return {{"Damaged/Whole", ""},
          {"Damaged/WholeRanges", ""},
          {"Damaged/HugeQuota", "100000000"},
          {"Damaged/NanWidth", "nan"},
          {"Damaged/NegativeHeight", "-5"},
          {"Damaged/InfiniteRate", "inf"},
          {"Damaged/NegativeLife", "-2"},
          {"Damaged/NanVelocity", "nan"},
          {"Damaged/NegativeDuration", "-4"},
          {"Damaged/InfiniteSpeed", "-inf"},
          {"Damaged/NanWithTail", "nanx"},
          {"Damaged/NegativeWithTail", "-1x"},
          {"Damaged/AngleNanComma", "nan,"},
          {"Damaged/HugeVelocity", "3e38"},
          {"Damaged/HugeForce", "-1e30"},
          {"Damaged/HugeSize", "1e20"}};
}

// A particle script of the systems above: each damaged one differs from a whole one in one value
// (of the system, its emitter or its affector).
inline std::string ParticleScript() {
  auto system = [](const std::string& name, const std::string& quota, const std::string& width,
                   const std::string& height, const std::string& rate, const std::string& life,
                   const std::string& velocity, const std::string& duration,
                   const std::string& speed) {
    return "particle_system " + name + "\n{\n    material BaseWhite\n    quota " + quota +
           "\n    particle_width " + width + "\n    particle_height " + height +
           "\n    billboard_type point\n    emitter Point\n    {\n        emission_rate " + rate +
           "\n        time_to_live " + life + "\n        velocity " + velocity +
           "\n        duration " + duration + "\n        direction 0 1 0\n    }\n" +
           "    affector LinearForce\n    {\n        force_vector 0 " + speed + " 0\n    }\n}\n\n";
  };
  // Ranges of speed and life, and the angle of the cone the particles leave in.
  auto ranged = [](const std::string& name, const std::string& velocity_min,
                   const std::string& velocity_max, const std::string& life,
                   const std::string& angle) {
    return "particle_system " + name +
           "\n{\n    material BaseWhite\n    quota 50\n    particle_width 1\n"
           "    particle_height 1\n    emitter Point\n    {\n        angle " +
           angle + "\n        emission_rate 20\n        time_to_live " + life +
           "\n        velocity_min " + velocity_min + "\n        velocity_max " + velocity_max +
           "\n        direction 0 1 0\n    }\n}\n\n";
  };
  return system("Damaged/Whole", "50", "1", "1", "20", "2", "3", "0", "-1") +
         ranged("Damaged/WholeRanges", "2", "30.5", "4", "45") +
         system("Damaged/HugeQuota", "100000000", "1", "1", "20", "2", "3", "0", "-1") +
         system("Damaged/NanWidth", "50", "nan", "1", "20", "2", "3", "0", "-1") +
         system("Damaged/NegativeHeight", "50", "1", "-5", "20", "2", "3", "0", "-1") +
         system("Damaged/InfiniteRate", "50", "1", "1", "inf", "2", "3", "0", "-1") +
         system("Damaged/NegativeLife", "50", "1", "1", "20", "-2", "3", "0", "-1") +
         system("Damaged/NanVelocity", "50", "1", "1", "20", "2", "nan", "0", "-1") +
         system("Damaged/NegativeDuration", "50", "1", "1", "20", "2", "3", "-4", "-1") +
         system("Damaged/InfiniteSpeed", "50", "1", "1", "20", "2", "3", "0", "-inf") +
         ranged("Damaged/NanWithTail", "nanx", "30.5", "4", "45") +
         ranged("Damaged/NegativeWithTail", "2", "30.5", "-1x", "45") +
         ranged("Damaged/AngleNanComma", "2", "30.5", "4", "nan,") +
         ranged("Damaged/HugeVelocity", "2", "3e38", "4", "45") +
         system("Damaged/HugeForce", "50", "1", "1", "20", "2", "3", "0", "-1e30") +
         system("Damaged/HugeSize", "50", "1e20", "1", "20", "2", "3", "0", "-1");
}

}  // namespace damaged_media
