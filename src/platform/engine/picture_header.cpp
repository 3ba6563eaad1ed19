/*
 * Checks a picture file's header, and where needed its palette indices and runs, against the
 * file's real length before any decoder reads it. PictureFormatOf picks the format from leading
 * bytes, or for TGA from the name's extension. CheckPictureHeader clears fault and hands a Reader
 * over the bytes to the checker for that format. Every checker bounds the claimed sides with
 * SizeOk and compares each byte count it derives with the file's size through CutShort. Width and
 * height are written only when the check passes.
 */
#include "platform/engine/picture_header.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kengine {

namespace {

// Each byte is read as unsigned, and any byte past the end reads as 0, so multi-byte reads near
// the end stay in range; callers still test the length themselves. It holds a reference, so the
// string must outlive the Reader, as it does for the locals built in the public functions below.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  size_t size() const { return bytes_.size(); }
  uint32_t U8(size_t i) const { return i < bytes_.size() ? static_cast<uint8_t>(bytes_[i]) : 0; }
  uint32_t Le16(size_t i) const { return U8(i) | U8(i + 1) << 8; }
  // Composed from two 16-bit halves: bytes 01 02 03 04 give 0x04030201 here and 0x01020304 from
  // Be32.
  uint32_t Le32(size_t i) const { return Le16(i) | Le16(i + 2) << 16; }
  uint32_t Be16(size_t i) const { return U8(i) << 8 | U8(i + 1); }
  uint32_t Be32(size_t i) const { return Be16(i) << 16 | Be16(i + 2); }
  // True only when the whole text lies inside the bytes; strlen stops at the first NUL, so only
  // the text before it is compared.
  bool Has(size_t offset, const char* text) const {
    size_t n = std::strlen(text);
    return offset + n <= bytes_.size() && bytes_.compare(offset, n, text) == 0;
  }

 private:
  const std::string& bytes_;
};

std::string Num(uint64_t n) { return std::to_string(n); }

// Both sides are tested before the product, which catches pictures with legal sides but too many
// pixels: 8192 x 4096 = 33,554,432 is refused, while 4096 x 4096 passes. Sides arrive from 16- or
// 32-bit fields, so the 64-bit product cannot wrap.
bool SizeOk(uint64_t width, uint64_t height, std::string& fault) {
  if (width < 1 || height < 1) {
    fault = "it claims " + Num(width) + " x " + Num(height) + " pixels";
    return false;
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > static_cast<uint64_t>(kMaxPicturePixels)) {
    fault = "it claims " + Num(width) + " x " + Num(height) + " pixels, more than " +
            Num(kMaxPictureSide) + " a side or " + Num(kMaxPicturePixels) + " in all";
    return false;
  }
  return true;
}

// True, with fault set, when the file is shorter than needed. When it returns false, fault is left
// untouched, and CheckJpeg and CheckBmp rely on that to tell which test failed.
bool CutShort(uint64_t needed, size_t size, std::string& fault) {
  if (needed <= size) return false;
  fault = "it is cut short: " + Num(size) + " bytes of " + Num(needed);
  return true;
}

// Chunks from the signature to IEND, each within the file; IHDR first.
bool CheckPng(const Reader& r, int& width, int& height, std::string& fault) {
  // 33 is the 8-byte signature, the 12 bytes of chunk length, type and CRC, and the 13 bytes of
  // header data; IHDR being first is checked only by its type at byte 12.
  if (r.size() < 33 || !r.Has(12, "IHDR") || r.Be32(8) != 13) {
    fault = "its header chunk is missing";
    return false;
  }
  if (!SizeOk(r.Be32(16), r.Be32(20), fault)) return false;
  const uint32_t depth = r.U8(24), colour = r.U8(25);
  const bool depth_ok = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  // Accepted colour types are 0, 2, 3, 4 and 6; the depth is not checked against the colour type.
  if (!depth_ok || colour == 1 || colour == 5 || colour > 6) {
    fault =
        "its pixel format (depth " + Num(depth) + ", colour type " + Num(colour) + ") is unknown";
    return false;
  }
  // Each chunk takes 12 bytes plus its length, so IHDR at 8 with length 13 puts the next chunk at
  // 33. The walk stops at IEND, and any chunk whose frame or data runs past the end is refused.
  size_t at = 8;
  while (true) {
    if (CutShort(at + 12, r.size(), fault)) return false;
    const uint64_t length = r.Be32(at);
    if (CutShort(at + 12 + length, r.size(), fault)) return false;
    if (r.Has(at + 4, "IEND")) break;
    at += 12 + length;
  }
  width = static_cast<int>(r.Be32(16));
  height = static_cast<int>(r.Be32(20));
  return true;
}

// Segments from the start of the image to the frame header and on to the start of the scan.
bool CheckJpeg(const Reader& r, int& width, int& height, std::string& fault) {
  // Starts after the two bytes PictureFormatOf already matched.
  size_t at = 2;
  bool frame = false;
  while (true) {
    // Four bytes cover the marker and the two-byte length that most segments carry.
    if (CutShort(at + 4, r.size(), fault)) return false;
    if (r.U8(at) != 0xFF) {
      fault = "a segment at byte " + Num(at) + " has no marker";
      return false;
    }
    const uint32_t marker = r.U8(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers are treated as standalone, two bytes with no length field.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker: at 2 with length 16, the next
    // segment starts at 20.
    const uint64_t length = r.Be16(at + 2);
    // fault is still empty here only when length < 2, since CutShort fills it in when it fails.
    if (length < 2 || CutShort(at + 2 + length, r.size(), fault)) {
      if (fault.empty()) fault = "a segment at byte " + Num(at) + " has length " + Num(length);
      return false;
    }
    // Frame headers hold height at at+5 and width at at+7, after a precision byte; a later frame
    // header overwrites an earlier one's sizes.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 8) {
        fault = "its frame header is short";
        return false;
      }
      if (!SizeOk(r.Be16(at + 7), r.Be16(at + 5), fault)) return false;
      width = static_cast<int>(r.Be16(at + 7));
      height = static_cast<int>(r.Be16(at + 5));
      frame = true;
    }
    // Bytes after the scan's header are not checked.
    if (marker == 0xDA) {  // start of scan: the entropy-coded data follows
      if (!frame) fault = "it has no frame header before its scan";
      return frame;
    }
    if (marker == 0xD9) {
      fault = "it ends before its scan";
      return false;
    }
    at += 2 + length;
  }
}

// Bytes of one w x h level: block-compressed formats in 4 x 4 blocks, others by bits a pixel.
uint64_t LevelBytes(uint64_t w, uint64_t h, uint32_t block_bytes, uint32_t bits) {
  if (block_bytes) return ((w + 3) / 4) * ((h + 3) / 4) * block_bytes;
  return (w * bits + 7) / 8 * h;
}

// Bytes of a 4 x 4 block of a compressed DX10 format, or bits a pixel of a plain one; 0 = unknown.
void Dx10Format(uint32_t dxgi, uint32_t& block_bytes, uint32_t& bits) {
  // A format matched by no test leaves both at 0, and CheckDds then refuses it as unknown.
  block_bytes = bits = 0;
  if ((dxgi >= 70 && dxgi <= 72) || (dxgi >= 79 && dxgi <= 81)) block_bytes = 8;   // BC1, BC4
  if ((dxgi >= 73 && dxgi <= 78) || (dxgi >= 82 && dxgi <= 84)) block_bytes = 16;  // BC2, 3, 5
  if (dxgi >= 94 && dxgi <= 99) block_bytes = 16;                                  // BC6, BC7
  if (dxgi == 2) bits = 128;
  if (dxgi == 6) bits = 96;
  if (dxgi == 10 || dxgi == 11 || dxgi == 13 || dxgi == 16) bits = 64;
  if ((dxgi >= 24 && dxgi <= 31) || dxgi == 41 || dxgi == 87 || dxgi == 88 || dxgi == 91) bits = 32;
  if (dxgi == 34 || dxgi == 35 || dxgi == 54 || dxgi == 56 || dxgi == 85 || dxgi == 86) bits = 16;
  if (dxgi == 61 || dxgi == 65) bits = 8;
}

bool CheckDds(const Reader& r, int& width, int& height, std::string& fault) {
  constexpr uint32_t kMipCountFlag = 0x20000, kFourCcFlag = 0x4, kCubeMap = 0x200,
                     kVolume = 0x200000;
  // 128 is the 4-byte "DDS " mark plus the 124-byte header whose size is checked next.
  if (CutShort(128, r.size(), fault)) return false;
  if (r.Le32(4) != 124 || r.Le32(76) != 32) {
    fault = "its header sizes are " + Num(r.Le32(4)) + " and " + Num(r.Le32(76));
    return false;
  }
  const uint64_t h = r.Le32(12), w = r.Le32(16);
  if (!SizeOk(w, h, fault)) return false;
  const uint32_t flags = r.Le32(8), caps2 = r.Le32(112);
  // Depth is read only with the volume flag in caps2; every other picture counts as one slice.
  uint64_t depth = (caps2 & kVolume) ? r.Le32(24) : 1;
  if (depth < 1 || depth > 2048 || w * h * depth > static_cast<uint64_t>(kMaxPicturePixels)) {
    fault = "it claims a depth of " + Num(depth);
    return false;
  }
  uint64_t levels = (flags & kMipCountFlag) ? r.Le32(28) : 1;
  // A mip count of 0 is read as one level.
  if (levels == 0) levels = 1;
  uint64_t most = 1;
  // Counts levels down to 1 x 1 along the longer side: 1000 halves through 500, 250, 125, 62, 31,
  // 15, 7 and 3 to 1, giving 10.
  for (uint64_t side = w > h ? w : h; side > 1; side /= 2) ++most;
  if (levels > most) {
    fault = "it claims " + Num(levels) + " mip levels, a " + Num(w) + " x " + Num(h) +
            " picture has at most " + Num(most);
    return false;
  }
  size_t data = 128;
  uint32_t block_bytes = 0, bits = 0;
  const uint32_t pixel_flags = r.Le32(80);
  if (pixel_flags & kFourCcFlag) {
    if (r.Has(84, "DXT1") || r.Has(84, "ATI1") || r.Has(84, "BC4U") || r.Has(84, "BC4S")) {
      block_bytes = 8;
    } else if (r.Has(84, "DXT2") || r.Has(84, "DXT3") || r.Has(84, "DXT4") || r.Has(84, "DXT5") ||
               r.Has(84, "ATI2") || r.Has(84, "BC5U") || r.Has(84, "BC5S")) {
      block_bytes = 16;
    } else if (r.Has(84, "DX10")) {
      // The DX10 header adds 20 bytes after the first 128; its format is at 128 and its array size
      // at 140.
      data += 20;
      if (CutShort(data, r.size(), fault)) return false;
      Dx10Format(r.Le32(128), block_bytes, bits);
      if (r.Le32(140) > 1) {
        fault = "it is an array of " + Num(r.Le32(140)) + " pictures";
        return false;
      }
    } else {
      switch (r.Le32(84)) {  // the numbered formats of the older header
        case 36:
        case 113:
          bits = 64;
          break;  // 16-bit and half RGBA
        case 114:
          bits = 32;
          break;  // float R
        case 116:
          bits = 128;
          break;  // float RGBA
        default:
          break;
      }
    }
  } else {
    // Without a FourCC, only the bit count at 88 decides the format, and only 8, 16, 24 or 32 bits
    // are kept.
    bits = r.Le32(88);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) bits = 0;
  }
  if (block_bytes == 0 && bits == 0) {
    fault = "its pixel format is unknown";
    return false;
  }
  // A cube map holds six faces, each with the whole mip chain. For example, 4 x 4 BC1 with 3
  // levels takes 8 + 8 + 8 = 24 bytes a face, so 144 in all, after the header bytes in data.
  const uint64_t faces = (caps2 & kCubeMap) ? 6 : 1;
  uint64_t needed = data;
  for (uint64_t face = 0; face < faces; ++face) {
    uint64_t lw = w, lh = h, ld = depth;
    for (uint64_t level = 0; level < levels; ++level) {
      needed += LevelBytes(lw, lh, block_bytes, bits) * ld;
      // Each dimension halves per level and stops at 1.
      lw = lw > 1 ? lw / 2 : 1;
      lh = lh > 1 ? lh / 2 : 1;
      ld = ld > 1 ? ld / 2 : 1;
    }
  }
  if (CutShort(needed, r.size(), fault)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The channel masks of a 16- or 32-bit picture with bit fields: after a 40-byte information
// header, inside the larger ones (with the alpha mask from 56 bytes on). After a 56-byte header
// the three dwords that follow it are read as masks too, as some codecs take them. A channel is
// read with 8 bits at most: a wider mask, valid or not, is refused rather than handed to a codec.
bool MasksOk(const Reader& r, uint32_t info, std::string& fault) {
  static constexpr const char* kChannels[] = {"red", "green", "blue", "alpha"};
  constexpr size_t kMasks = 14 + 40;
  // Masks start at 54, after the 14-byte file header and a 40-byte information header. With a
  // 56-byte header the list is 54 to 78, seven dwords, and the last three are named red, green and
  // blue again through i - 4.
  std::vector<size_t> at = {kMasks, kMasks + 4, kMasks + 8};
  if (info >= 56) at.push_back(kMasks + 12);
  if (info == 56)
    for (size_t i = 0; i < 3; ++i) at.push_back(14 + 56 + 4 * i);
  // Checking only the last offset covers them all, since the offsets only grow.
  if (CutShort(at.back() + 4, r.size(), fault)) return false;
  for (size_t i = 0; i < at.size(); ++i) {
    const uint32_t mask = r.Le32(at[i]);
    const int wide = std::popcount(mask);
    if (wide <= 8) continue;
    char hex[16];
    // "0x%08X" gives 10 characters plus NUL, within the 16-byte buffer.
    std::snprintf(hex, sizeof hex, "0x%08X", mask);
    fault = std::string("its ") + kChannels[i < 4 ? i : i - 4] + " mask " + hex + " is " +
            Num(wide) + " bits wide; channels of up to 8 bits are read";
    return false;
  }
  return true;
}

std::string PaletteFault(uint64_t index, uint64_t colours) {
  return "a pixel names palette colour " + Num(index) + ", the palette holds " + Num(colours);
}

// Every pixel of rows of bits (1, 4 or 8) a pixel names a colour the palette holds: a codec would
// read the colour from past the palette's end.
bool IndicesInPalette(const Reader& r, uint64_t offset, uint64_t row, uint64_t w, uint64_t h,
                      uint32_t bits, uint64_t colours, std::string& fault) {
  // Indices are packed from the high bits down. With 4 bits, x = 2 takes the high half of byte 1
  // (shift 4) and x = 3 the low half (shift 0). Rows start every row bytes from offset.
  const uint32_t mask = (1u << bits) - 1;
  for (uint64_t y = 0; y < h; ++y)
    for (uint64_t x = 0; x < w; ++x) {
      const uint64_t bit = x * bits;
      const uint32_t byte = r.U8(offset + y * row + bit / 8);
      const uint32_t index = byte >> (8 - bits - bit % 8) & mask;
      if (index >= colours) {
        fault = PaletteFault(index, colours);
        return false;
      }
    }
  return true;
}

bool CheckBmp(const Reader& r, int& width, int& height, std::string& fault) {
  // 26 covers the 14-byte file header and the 12-byte core header; longer headers are checked
  // whole at 288.
  if (CutShort(26, r.size(), fault)) return false;
  const uint32_t info = r.Le32(14);
  int64_t w = 0, h = 0;
  uint32_t planes = 0, bits = 0, compression = 0, colours = 0;
  if (info == 12) {
    w = r.Le16(18);
    h = r.Le16(20);
    planes = r.Le16(22);
    bits = r.Le16(24);
  } else if (info == 40 || info == 52 || info == 56 || info == 108 || info == 124) {
    if (CutShort(14 + info, r.size(), fault)) return false;
    w = static_cast<int32_t>(r.Le32(18));
    h = static_cast<int32_t>(r.Le32(22));
    planes = r.Le16(26);
    bits = r.Le16(28);
    compression = r.Le32(30);
    colours = r.Le32(46);
  } else {
    fault = "its information header of " + Num(info) + " bytes is unknown";
    return false;
  }
  // A negative height marks rows stored from the top; only its size is checked.
  if (h < 0) h = -h;  // rows from the top
  // fault is still empty here only for a negative width, since SizeOk is then never called.
  if (w < 0 || !SizeOk(static_cast<uint64_t>(w), static_cast<uint64_t>(h), fault)) {
    if (fault.empty()) fault = "it claims a width of " + std::to_string(w);
    return false;
  }
  const bool bits_ok =
      bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (planes != 1 || !bits_ok || (compression != 0 && compression != 3)) {
    fault = "its pixel format (" + Num(bits) + " bits, compression " + Num(compression) +
            ") is not read";
    return false;
  }
  // Masks are checked only for compression 3 at 16 or 32 bits.
  if (compression == 3 && (bits == 16 || bits == 32) && !MasksOk(r, info, fault)) return false;
  // For example, 4 bits with 20 palette colours is refused, since 4 bits name at most 16.
  if (bits <= 8 && colours > (1u << bits)) {
    fault = "it claims " + Num(colours) + " palette colours for " + Num(bits) + " bits";
    return false;
  }
  // Rows are padded to 4 bytes: 5 pixels at 24 bits take (120+31)/32*4 = 16 bytes.
  const uint64_t row = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
  const uint64_t offset = r.Le32(10);
  // The pixels must start past both headers; the palette lies in the gap between them.
  if (offset < 14 + static_cast<uint64_t>(info)) {
    fault = "its pixels begin inside its header";
    return false;
  }
  if (CutShort(offset + row * static_cast<uint64_t>(h), r.size(), fault)) return false;
  if (bits <= 8) {
    // The colours the palette holds: as many as it claims (all its bits' when it claims none),
    // and no more than lie between the header and the pixels.
    const uint64_t entry = info == 12 ? 3 : 4;
    // Cannot underflow after the test at 318. With a 40-byte header, pixels at 118 and 8 bits with
    // no count given, room is 64/4 = 16, so indices are checked against 16 colours, not 256.
    const uint64_t room = (offset - 14 - info) / entry;
    const uint64_t declared = colours ? colours : 1u << bits;
    if (!IndicesInPalette(r, offset, row, static_cast<uint64_t>(w), static_cast<uint64_t>(h), bits,
                          declared < room ? declared : room, fault))
      return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// The runs of a run-length TGA from at: they hold exactly its count pixels of size bytes, each
// within the file (and, with a colour map of colours, each an index into it). A codec writes a
// run that overruns the picture past its end.
bool RunsFit(const Reader& r, uint64_t at, uint64_t count, uint64_t size, uint64_t colours,
             std::string& fault) {
  for (uint64_t done = 0; done < count;) {
    if (CutShort(at + 1, r.size(), fault)) return false;
    // The low 7 bits plus one give the run; with the high bit set, one value repeats. So 0x83 is 4
    // pixels of one value and 0x03 is 4 values.
    const uint32_t packet = r.U8(at++);
    const uint64_t run = (packet & 0x7F) + 1, values = packet & 0x80 ? 1 : run;
    // A run crossing the picture's last pixel is refused even when the file holds its bytes.
    if (done + run > count) {
      fault = "its run of " + Num(run) + " pixels from pixel " + Num(done) + " overruns its " +
              Num(count) + " pixels";
      return false;
    }
    if (CutShort(at + values * size, r.size(), fault)) return false;
    // Colour-mapped pixels are 8 bits, so each value is one byte and is tested as an index.
    for (uint64_t v = 0; colours && v < values; ++v)
      if (r.U8(at + v) >= colours) {
        fault = PaletteFault(r.U8(at + v), colours);
        return false;
      }
    at += values * size;
    done += run;
  }
  return true;
}

bool CheckTga(const Reader& r, int& width, int& height, std::string& fault) {
  if (CutShort(18, r.size(), fault)) return false;
  const uint32_t id = r.U8(0), map_type = r.U8(1), kind = r.U8(2);
  const uint32_t map_length = r.Le16(5), map_bits = r.U8(7);
  const uint32_t w = r.Le16(12), h = r.Le16(14), bits = r.U8(16);
  // Clearing bit 8 maps the run-length kinds 9, 10 and 11 to 1, 2 and 3; kind == plain then means
  // uncompressed.
  const uint32_t plain = kind & ~8u;
  if (map_type > 1 ||
      (kind != 1 && kind != 2 && kind != 3 && kind != 9 && kind != 10 && kind != 11)) {
    fault = "its image type " + Num(kind) + " is unknown";
    return false;
  }
  if (!SizeOk(w, h, fault)) return false;
  // Colour-mapped pictures need 8-bit indices and a map of 15 to 32-bit entries.
  const bool bits_ok =
      plain == 1 ? bits == 8 : bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
  const bool map_ok =
      plain != 1 || (map_type == 1 && map_length > 0 &&
                     (map_bits == 15 || map_bits == 16 || map_bits == 24 || map_bits == 32));
  if (!bits_ok || !map_ok) {
    fault = "its pixel format (" + Num(bits) + " bits, palette " + Num(map_length) + " of " +
            Num(map_bits) + " bits) is not read";
    return false;
  }
  // Pixels follow the 18-byte header, id bytes of image id, and the map rounded to whole bytes an
  // entry: id 0 with 256 entries of 24 bits puts them at 786.
  const uint64_t pixels =
      18 + id + (map_type ? static_cast<uint64_t>(map_length) * ((map_bits + 7) / 8) : 0);
  const uint64_t count = static_cast<uint64_t>(w) * h, size = (bits + 7) / 8;
  // A colour-mapped picture's pixels are indices into its map.
  const uint64_t colours = plain == 1 ? map_length : 0;
  if (kind == plain) {
    if (CutShort(pixels + count * size, r.size(), fault)) return false;
    for (uint64_t i = 0; colours && i < count; ++i)
      if (r.U8(pixels + i) >= colours) {
        fault = PaletteFault(r.U8(pixels + i), colours);
        return false;
      }
  } else if (!RunsFit(r, pixels, count, size, colours, fault)) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::string Extension(const std::string& name) {
  size_t dot = name.rfind('.');
  // A dot followed by a slash belongs to a folder, so "a.b/c" has no extension, while "Pics/A.TGA"
  // gives "tga" after the ASCII lowering below.
  if (dot == std::string::npos || name.find_first_of("/\\", dot) != std::string::npos) return "";
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

}  // namespace

PictureFormat PictureFormatOf(const std::string& bytes, const std::string& name) {
  const Reader r(bytes);
  // Marks are tested in this order, so a file starting with "BM" is a BMP whatever its name says;
  // only files that match no mark fall back to the extension.
  if (r.Has(0, "\x89PNG\r\n\x1a\n")) return PictureFormat::kPng;
  if (r.U8(0) == 0xFF && r.U8(1) == 0xD8 && r.size() >= 2) return PictureFormat::kJpeg;
  if (r.Has(0, "DDS ")) return PictureFormat::kDds;
  if (r.Has(0, "BM")) return PictureFormat::kBmp;
  if (Extension(name) == "tga") return PictureFormat::kTga;
  return PictureFormat::kUnknown;
}

const char* PictureFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return "png";
    case PictureFormat::kJpeg:
      return "jpg";
    case PictureFormat::kDds:
      return "dds";
    case PictureFormat::kBmp:
      return "bmp";
    case PictureFormat::kTga:
      return "tga";
    case PictureFormat::kUnknown:
      break;
  }
  // kUnknown, or any value outside the enumerators, gives the empty name.
  return "";
}

bool CheckPictureHeader(const std::string& bytes, PictureFormat format, int& width, int& height,
                        std::string& fault) {
  const Reader r(bytes);
  // Cleared so the fault.empty() tests in the JPEG and BMP checks see only faults of this call.
  fault.clear();
  switch (format) {
    case PictureFormat::kPng:
      return CheckPng(r, width, height, fault);
    case PictureFormat::kJpeg:
      return CheckJpeg(r, width, height, fault);
    case PictureFormat::kDds:
      return CheckDds(r, width, height, fault);
    case PictureFormat::kBmp:
      return CheckBmp(r, width, height, fault);
    case PictureFormat::kTga:
      return CheckTga(r, width, height, fault);
    case PictureFormat::kUnknown:
      break;
  }
  fault = "it is no picture the engine reads (PNG, JPEG, DDS, BMP or TGA)";
  return false;
}

}  // namespace kengine
