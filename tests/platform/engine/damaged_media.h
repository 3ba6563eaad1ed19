// Damaged copies of what the engine reads from its resource locations, for the tests of both
// backends: pictures of every format it reads (whole, with headers claiming huge sizes, wrong mip
// counts, unknown pixel formats or channels wider than a byte, cut short, with scans that end
// early, runs that overrun the picture and palette indices past the palette), particle scripts
// with values no emitter can run (NaN, infinities, negatives, huge quotas and values, numbers with
// more after them, inner sizes outside (0, 1), update steps near 0, unknown emitters, affectors
// and renderers, colour pictures that are missing or damaged, blocks nested without end), and
// materials and compositors the engine refuses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/damaged_pictures.h"

namespace damaged_media {

struct Picture {
  std::string name;  // file name; the extension is the format's
  std::string bytes;
  bool whole;  // the engine loads it
  // Its fault lies in pixel data only a decoder reads: the engine model refuses it once the media
  // family's decoders are connected, as in the program (the header check alone passes it).
  bool in_pixels = false;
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

// A 4 x 4 BMP of 4 or 8 bits a pixel with a palette of two colours, every pixel colour 1 but the
// last, which is `last`.
inline std::string BmpPalette(uint16_t bits, uint8_t last) {
  const uint32_t row = (4u * bits + 31) / 32 * 4;
  std::string pixels;
  for (uint32_t y = 0; y < 4; ++y) {
    std::string line(row, '\0');
    for (uint32_t x = 0; x < 4; ++x) {
      const uint8_t index = y == 3 && x == 3 ? last : 1;
      if (bits == 8)
        line[x] = static_cast<char>(index);
      else
        line[x / 2] = static_cast<char>(line[x / 2] | index << (x % 2 ? 0 : 4));
    }
    pixels += line;
  }
  const std::string palette = std::string("\x20\x80\xF0\0\xF0\x20\x40\0", 8);
  const uint32_t offset = 54 + static_cast<uint32_t>(palette.size());
  return "BM" + Le(offset + static_cast<uint32_t>(pixels.size()), 4) + Le(0, 4) + Le(offset, 4) +
         Le(40, 4) + Le(4, 4) + Le(4, 4) + Le(1, 2) + Le(bits, 2) + Le(0, 4) +
         Le(static_cast<uint32_t>(pixels.size()), 4) + Le(2835, 4) + Le(2835, 4) + Le(2, 4) +
         Le(0, 4) + palette + pixels;
}

// A 4 x 4 TGA whose pixels index a colour map of two 24-bit colours, every pixel colour 1 but the
// last, which is `last`.
inline std::string TgaMapped(uint8_t last) {
  std::string h = std::string("\0\x01\x01", 3) + Le(0, 2) + Le(2, 2) + "\x18" + Le(0, 4) +
                  Le(4, 2) + Le(4, 2) + "\x08\x20" + "\x20\xD0\x40\x40\x20\xD0";
  for (int i = 0; i < 15; ++i) h += '\x01';
  return h + static_cast<char>(last);
}

// A run-length 4 x 4 32-bit TGA, all green, in runs of `runs` pixels (the last may be shorter).
inline std::string TgaRuns(uint32_t pixels, uint32_t runs) {
  std::string h =
      std::string("\0\0\x0A", 3) + std::string(9, '\0') + Le(4, 2) + Le(4, 2) + "\x20\x28";
  for (uint32_t done = 0; done < pixels; done += runs) {
    const uint32_t run = std::min(runs, pixels - done);
    h += static_cast<char>(0x80 | (run - 1));
    h += std::string("\x20\xD0\x40\xFF", 4);
  }
  return h;
}

// A 4 x 4 PNG of 8-bit palette indices with two colours, every pixel colour 1 but the last, which
// is `last`.
inline std::string PngPalette(uint8_t last) {
  using namespace damaged_pictures;
  std::string rows;
  for (int y = 0; y < 4; ++y) rows += std::string("\0\x01\x01\x01\x01", 5);  // filter, pixels
  rows.back() = static_cast<char>(last);
  return "\x89PNG\r\n\x1a\n" +
         Chunk("IHDR", Be32(4) + Be32(4) + std::string("\x08\x03\x00\x00\x00", 5)) +
         Chunk("PLTE", "\x20\x80\xF0\xF0\x20\x40") + Chunk("IDAT", Stored(rows)) +
         Chunk("IEND", "");
}

// The JPEG with its frame header's height and width replaced; "" when it has none.
inline std::string JpegClaiming(std::string jpeg, uint32_t width, uint32_t height) {
  for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (static_cast<uint8_t>(jpeg[i]) == 0xFF && static_cast<uint8_t>(jpeg[i + 1]) == 0xC0) {
      Patch(jpeg, i + 5, Be32(height << 16 | width));
      return jpeg;
    }
  return "";
}

// The JPEG cut half way through the data of its first scan.
inline std::string JpegCutInScan(const std::string& jpeg) {
  const size_t scan = jpeg.find("\xFF\xDA");
  if (scan == std::string::npos) return "";
  const size_t data =
      scan + 2 + (static_cast<uint8_t>(jpeg[scan + 2]) << 8 | static_cast<uint8_t>(jpeg[scan + 3]));
  return jpeg.substr(0, data + (jpeg.size() - 2 - data) / 2);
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
  return {
      {"whole.png", png, true},
      {"whole.jpg", jpg, true},
      {"whole.dds", Dds(8, 8, 4, 4), true},
      {"whole.bmp", Bmp(4, 4), true},
      {"whole.tga", Tga(4, 4), true},
      {"bmp_565.bmp", BmpBitfields(16, {0xF800, 0x07E0, 0x001F}, 40), true},
      {"bmp_8888.bmp", BmpBitfields(32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 108), true},
      {"bmp_palette_8.bmp", BmpPalette(8, 0), true},
      {"bmp_palette_4.bmp", BmpPalette(4, 0), true},
      {"tga_mapped.tga", TgaMapped(0), true},
      {"tga_runs.tga", TgaRuns(16, 5), true},
      {"png_palette.png", PngPalette(0), true},
      {"png_huge.png", png_huge, false},
      {"png_bit_depth.png", png_depth, false},
      {"png_cut_header.png", png.substr(0, 20), false},
      {"png_cut_data.png", png.substr(0, png.size() / 2), false},
      {"png_no_end.png", png.substr(0, png.size() - 12), false},
      {"jpg_no_size.jpg", JpegClaiming(jpg, 0, 0), false},
      {"jpg_cut.jpg", jpg.substr(0, 60), false},
      {"jpg_cut_scan.jpg", JpegCutInScan(jpg), false, true},
      {"jpg_claims_4096.jpg", JpegClaiming(jpg, 4096, 4096), false, true},
      {"png_palette_index.png", PngPalette(7), false, true},
      {"dds_huge.dds", Dds(65536, 65536, 1, 0) + std::string(64, '\x55'), false},
      {"dds_mips.dds", Dds(8, 8, 20, 4), false},
      {"dds_cut.dds", Dds(8, 8, 4, 1), false},
      {"dds_format.dds", Dds(8, 8, 1, 1, "ZZZZ"), false},
      {"dds_header.dds", Dds(8, 8, 4, 4).substr(0, 100), false},
      {"bmp_huge.bmp", Bmp(65536, 65536), false},
      {"bmp_negative.bmp", Bmp(-4, 4), false},
      {"bmp_palette.bmp", bmp_palette, false},
      {"bmp_cut.bmp", Bmp(4, 4).substr(0, 60), false},
      {"bmp_palette_index_8.bmp", BmpPalette(8, 200), false},
      {"bmp_palette_index_4.bmp", BmpPalette(4, 9), false},
      // A valid 10:10:10:2 picture, and a 16-bit one whose red mask is 12 bits wide.
      {"bmp_1010102.bmp", BmpBitfields(32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, 108), false},
      {"bmp_red_12.bmp", BmpBitfields(16, {0xFFF0, 0x000F, 0x0000}, 40), false},
      // Masks of a byte in a 56-byte header, a 12-bit one in the dwords after it.
      {"bmp_after_56.bmp",
       BmpBitfields(32, {0xFF0000, 0xFF00, 0xFF, 0, 0xFFF00000, 0xFF00, 0xFF}, 56), false},
      {"tga_huge.tga", Tga(65535, 65535), false},
      {"tga_type.tga", Tga(4, 4, 7), false},
      {"tga_cut.tga", Tga(4, 4).substr(0, 40), false},
      {"tga_runs_overrun.tga", TgaRuns(20, 10), false},
      {"tga_palette_index.tga", TgaMapped(5), false},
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
          {"Damaged/HugeSize", "1e20"},
          {"Damaged/WholeHollow", ""},
          {"Damaged/HollowInner", "inner_width 2"},
          {"Damaged/RingInner", "inner_width 5"},
          {"Damaged/NoSuchRenderer", "renderer no_such_renderer"},
          {"Damaged/TinyStep", "iteration_interval 0.0000001"},
          {"Damaged/TinierStep", "iteration_interval 1e-38"},
          {"Damaged/UnknownEmitter", "emitter Spiral"},
          {"Damaged/UnknownAffector", "affector Pont"},
          {"Damaged/WholeColourImage", ""},
          {"Damaged/ColourImageMissing", "image missing.png"},
          {"Damaged/ColourImageNoPicture", "image gif_format.gif"},
          {"Damaged/ColourImageOverrun", "image tga_runs_overrun.tga"},
          {"Damaged/DeepNesting", "nest deeper than"},
          {"Damaged/AfterTheDeepOne", ""}};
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
  // A system with lines of its own, an emitter and an affector, each given its type and the
  // first lines of its block.
  auto shaped = [](const std::string& name, const std::string& lines, const std::string& emitter,
                   const std::string& affector) {
    return "particle_system " + name +
           "\n{\n    material BaseWhite\n    quota 20\n    particle_width 1\n"
           "    particle_height 1\n    " +
           lines + "\n    emitter " + emitter +
           "\n        emission_rate 10\n        time_to_live 1\n    }\n    affector " + affector +
           "\n    }\n}\n\n";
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
         system("Damaged/HugeSize", "50", "1e20", "1", "20", "2", "3", "0", "-1") +
         // The hollow emitters, a fixed update step, the renderer, the kinds of emitter and
         // affector, and a colour picture: one block of values each.
         shaped("Damaged/WholeHollow", "renderer billboard\n    iteration_interval 0.05",
                "HollowEllipsoid\n    {\n        inner_width 0.5\n        inner_height 0.9",
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/HollowInner", "", "HollowEllipsoid\n    {\n        inner_width 2",
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/RingInner", "", "Ring\n    {\n        inner_width 5",
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/NoSuchRenderer", "renderer no_such_renderer", "Point\n    {",
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/TinyStep", "iteration_interval 0.0000001", "Point\n    {",
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/TinierStep", "iteration_interval 1e-38", "Point\n    {",
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/UnknownEmitter", "", "Spiral\n    {", "Scaler\n    {\n        rate 1") +
         shaped("Damaged/UnknownAffector", "", "Point\n    {", "Pont\n    {\n        rate 1") +
         shaped("Damaged/WholeColourImage", "", "Point\n    {",
                "ColourImage\n    {\n        image whole.png") +
         shaped("Damaged/ColourImageMissing", "", "Point\n    {",
                "ColourImage\n    {\n        image missing.png") +
         shaped("Damaged/ColourImageNoPicture", "", "Point\n    {",
                "ColourImage\n    {\n        image gif_format.gif") +
         shaped("Damaged/ColourImageOverrun", "", "Point\n    {",
                "ColourImage\n    {\n        image tga_runs_overrun.tga") +
         // Blocks nested forty deep inside the emitter's, all closed: the systems after it read.
         shaped("Damaged/DeepNesting", "",
                "Point\n    {\n" + std::string(40, '{') + std::string(40, '}'),
                "Scaler\n    {\n        rate 1") +
         shaped("Damaged/AfterTheDeepOne", "", "Point\n    {", "Scaler\n    {\n        rate 1");
}

// A material or compositor of MaterialScript() or CompositorScript().
struct ScriptObject {
  std::string name;
  std::string refused;  // part of the refusal's reason; "" when the engine reads it
};

inline std::vector<ScriptObject> Materials() {
  return {{"Damaged/WholeMaterial", ""},
          {"Damaged/ManyFrames", "has 1000000 frames"},
          {"Damaged/WrappedFrames", "has -5 frames"},
          {"Damaged/DeepMaterial", "nest deeper than"},
          {"Damaged/AfterTheStrayBrace", ""},
          {"Damaged/OpenQuote", "a quote on line"},
          {"Damaged/AfterTheOpenQuote", ""}};
}

// Materials of whole.png, one damaged in each way, and a "}" that closes no block.
inline std::string MaterialScript() {
  auto material = [](const std::string& name, const std::string& unit) {
    return "material " + name +
           "\n{\n    technique\n    {\n        pass\n        {\n            texture_unit\n"
           "            {\n                " +
           unit + "\n            }\n        }\n    }\n}\n\n";
  };
  return material("Damaged/WholeMaterial", "anim_texture whole.png whole.png 0.5") +
         material("Damaged/ManyFrames", "anim_texture whole.png 1000000 0.001") +
         material("Damaged/WrappedFrames", "anim_texture whole.png -5 1") +
         material("Damaged/DeepMaterial",
                  "texture whole.png\n" + std::string(30, '{') + std::string(30, '}')) +
         "}\n\n" + material("Damaged/AfterTheStrayBrace", "texture whole.png") +
         material("\"Damaged/OpenQuote", "texture whole.png") +
         material("Damaged/AfterTheOpenQuote", "texture whole.png");
}

inline std::vector<ScriptObject> Compositors() {
  return {{"Damaged/WholeCompositor", ""},
          {"Damaged/HugeScale", "1000 times the screen's width"},
          {"Damaged/HugePixels", "10000 pixels high"}};
}

inline std::string CompositorScript() {
  auto compositor = [](const std::string& name, const std::string& texture) {
    return "compositor " + name + "\n{\n    technique\n    {\n        texture scene " + texture +
           " PF_A8R8G8B8\n        target_output\n        {\n            input previous\n"
           "        }\n    }\n}\n\n";
  };
  return compositor("Damaged/WholeCompositor", "target_width_scaled 0.5 target_height") +
         compositor("Damaged/HugeScale", "target_width_scaled 1000 target_height_scaled 1000") +
         compositor("Damaged/HugePixels", "64 10000");
}

}  // namespace damaged_media
