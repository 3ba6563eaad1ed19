#include "platform/media/decoders.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs size_t and FILE declared before it
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
// clang-format on
#include <libdeflate.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/sound_header.h"

namespace {

// Bigger pictures are refused: decoding costs width x height x 4 bytes whatever the size of the
// file, and a small file may declare a huge picture.
constexpr uint64_t kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = 4096 * 4096;

bool PictureSizeOk(uint64_t width, uint64_t height) {
  return width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

std::string TooLarge(uint64_t width, uint64_t height) {
  return "picture " + std::to_string(width) + " x " + std::to_string(height) +
         " is larger than the limit of " + std::to_string(kMaxPictureSide) + " per side and " +
         std::to_string(kMaxPicturePixels) + " pixels";
}

bool StartsWith(const std::string& bytes, const char* magic, size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// --- PNG ----------------------------------------------------------------------------------------

// The plain PNG (8-bit RGB or RGBA, not interlaced, no chunk that changes the colours) is decoded
// here: libdeflate inflates the whole picture at once, several times faster than zlib's stream,
// and the rows are unfiltered where they lie. Any other file, and any fault (a checksum, a size, a
// filter), is left to libpng, which decodes it or tells what is wrong.

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Chunks that leave the simplified reader's 8-bit output as the pixels are.
bool ChunkKeepsColours(const uint8_t* type) {
  for (const char* kept : {"sRGB", "pHYs", "tEXt", "zTXt", "iTXt", "tIME"})
    if (std::memcmp(type, kept, 4) == 0) return true;
  return false;
}

// Paeth over a row with a row above. Each pixel depends on the one left of it, so the speed-up
// comes from doing a pixel's three or four channels at once, in 16-bit lanes, without branches.
template <size_t bpp>
void PaethRow(uint8_t* row, const uint8_t* prior, size_t length) {
  for (size_t i = 0; i < bpp && i < length; ++i) row[i] = uint8_t(row[i] + prior[i]);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const auto load = [&](const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, bpp);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), zero);
  };
  const auto abs16 = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
  __m128i a = load(row), c = load(prior);
  for (size_t i = bpp; i + bpp <= length; i += bpp) {
    const __m128i b = load(prior + i);
    const __m128i pa = abs16(_mm_sub_epi16(b, c)), pb = abs16(_mm_sub_epi16(a, c));
    const __m128i pc = abs16(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
    const __m128i take_c = _mm_cmpgt_epi16(pb, pc);
    const __m128i b_or_c = _mm_or_si128(_mm_and_si128(take_c, c), _mm_andnot_si128(take_c, b));
    const __m128i not_a = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i predicted =
        _mm_or_si128(_mm_and_si128(not_a, b_or_c), _mm_andnot_si128(not_a, a));
    uint32_t raw = 0;
    std::memcpy(&raw, row + i, bpp);
    const __m128i sum =
        _mm_add_epi8(_mm_cvtsi32_si128(int(raw)), _mm_packus_epi16(predicted, predicted));
    const uint32_t out = uint32_t(_mm_cvtsi128_si32(sum));
    std::memcpy(row + i, &out, bpp);
    a = _mm_unpacklo_epi8(sum, zero);
    c = b;
  }
#else
  for (size_t i = bpp; i < length; ++i) {
    const int a = row[i - bpp], b = prior[i], c = prior[i - bpp];
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    row[i] = uint8_t(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
  }
#endif
}

// Adds the bytes of prior to those of row, each modulo 256, eight at a time: the seven low bits of
// each byte add without a carry into the next byte, the top bit is the top bits' sum.
void AddBytes(uint8_t* row, const uint8_t* prior, size_t length) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, row + i, 8);
    std::memcpy(&b, prior + i, 8);
    const uint64_t sum = ((a & ~kHigh) + (b & ~kHigh)) ^ ((a ^ b) & kHigh);
    std::memcpy(row + i, &sum, 8);
  }
  for (; i < length; ++i) row[i] = uint8_t(row[i] + prior[i]);
}

// Undoes the filter of one row of bpp-byte pixels: from the filtered bytes to row, with prior the
// row above (null for the first). from may lie after row in the same buffer. The bytes are moved
// to the row first, so that each filter adds to them in place, without a test per byte.
bool Unfilter(uint8_t filter, const uint8_t* from, uint8_t* row, const uint8_t* prior,
              size_t length, size_t bpp) {
  if (filter > 4) return false;
  std::memmove(row, from, length);
  switch (filter) {
    case 2:
      if (prior) AddBytes(row, prior, length);
      break;
    case 3:
      if (!prior) {
        for (size_t i = bpp; i < length; ++i) row[i] = uint8_t(row[i] + (row[i - bpp] >> 1));
        break;
      }
      for (size_t i = 0; i < bpp && i < length; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
      for (size_t i = bpp; i < length; ++i)
        row[i] = uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
      break;
    case 4:
      if (prior) {
        if (bpp == 4)
          PaethRow<4>(row, prior, length);
        else
          PaethRow<3>(row, prior, length);
        break;
      }
      // Without a row above, Paeth predicts from the left alone, as Sub does.
      [[fallthrough]];
    case 1:
      for (size_t i = bpp; i < length; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
      break;
    default:
      break;
  }
  return true;
}

// The layout of a plain PNG, every chunk's checksum checked.
struct PlainPng {
  uint32_t width = 0, height = 0;
  size_t bpp = 0;
  std::vector<std::pair<const uint8_t*, size_t>> parts;  // the IDAT chunks' data, in order
};

// Walks the chunks from the signature to IEND, each within the file and its checksum right, and
// hands each to take (the chunk's type, its data and their length); false at the first fault or
// when take refuses a chunk.
template <class Take>
bool WalkPngChunks(const std::string& bytes, Take&& take) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t size = bytes.size();
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  for (size_t at = 8;;) {
    if (size - at < 12) return false;
    const uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) return false;
    const uint8_t* type = data + at + 4;
    const uint8_t* body = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != BigEndian32(body + length)) return false;
    at += 12 + size_t(length);
    if (!take(type, body, length)) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
}

bool ReadPlainPngChunks(const std::string& bytes, PlainPng& png) {
  bool header = false, idat_ended = false;
  const bool whole =
      WalkPngChunks(bytes, [&](const uint8_t* type, const uint8_t* body, uint32_t length) {
        if (!header) {
          // IHDR first: 8-bit truecolour with or without alpha, the only compression and filter
          // methods, not interlaced.
          if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
          png.width = BigEndian32(body);
          png.height = BigEndian32(body + 4);
          if (body[8] != 8 || (body[9] != 6 && body[9] != 2) || body[10] || body[11] || body[12])
            return false;
          if (png.width == 0 || png.height == 0 || !PictureSizeOk(png.width, png.height))
            return false;
          png.bpp = body[9] == 6 ? 4 : 3;
          header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
          if (idat_ended) return false;
          png.parts.emplace_back(body, length);
        } else if (std::memcmp(type, "IEND", 4) != 0) {
          if (!png.parts.empty()) idat_ended = true;
          if (!ChunkKeepsColours(type)) return false;
        }
        return true;
      });
  return whole && !png.parts.empty();
}

// The picture's filtered rows, inflated whole into target (which the caller sizes, at least the
// rows' bytes): false when the stream does not inflate to exactly those bytes.
bool InflatePlainPng(const PlainPng& png, uint8_t* target, size_t filtered) {
  const auto& parts = png.parts;
  std::string joined;
  const uint8_t* stream = parts.front().first;
  size_t stream_size = parts.front().second;
  if (parts.size() > 1) {
    for (const auto& [part, length] : parts)
      joined.append(reinterpret_cast<const char*>(part), length);
    stream = reinterpret_cast<const uint8_t*>(joined.data());
    stream_size = joined.size();
  }
  struct Decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(d); }
  } decompressor;
  size_t actual = 0;
  return decompressor.d &&
         libdeflate_zlib_decompress(decompressor.d, stream, stream_size, target, filtered,
                                    &actual) == LIBDEFLATE_SUCCESS &&
         actual == filtered;
}

size_t FilteredBytes(const PlainPng& png) {
  return size_t(png.height) * (size_t(png.width) * png.bpp + 1);
}

bool DecodePlainPng(const std::string& bytes, DecodedImage& out) {
  PlainPng png;
  if (!ReadPlainPngChunks(bytes, png)) return false;
  const uint32_t width = png.width, height = png.height;
  const size_t bpp = png.bpp;
  const size_t in_row = size_t(width) * bpp, out_row = size_t(width) * 4;
  const size_t filtered = FilteredBytes(png);
  // RGBA rows are inflated into the picture's own buffer and unfiltered forwards, each row moving
  // down over the filter bytes before it; RGB rows need a buffer of their own.
  std::vector<uint8_t> inflated;
  std::vector<uint8_t>& target = bpp == 4 ? out.rgba : inflated;
  target.resize(filtered);
  if (!InflatePlainPng(png, target.data(), filtered)) return false;
  if (bpp == 4) {
    uint8_t* pixels = out.rgba.data();
    for (size_t y = 0; y < height; ++y) {
      const uint8_t* from = pixels + y * (in_row + 1);
      if (!Unfilter(from[0], from + 1, pixels + y * out_row,
                    y ? pixels + (y - 1) * out_row : nullptr, out_row, 4))
        return false;
    }
    out.rgba.resize(size_t(height) * out_row);  // the filter bytes' room at the end goes
  } else {
    out.rgba.resize(size_t(height) * out_row);
    std::vector<uint8_t> row(in_row), prior(in_row);
    for (size_t y = 0; y < height; ++y) {
      const uint8_t* from = inflated.data() + y * (in_row + 1);
      if (!Unfilter(from[0], from + 1, row.data(), y ? prior.data() : nullptr, in_row, 3))
        return false;
      uint8_t* pixel = out.rgba.data() + y * out_row;
      for (size_t x = 0; x < width; ++x, pixel += 4) {
        std::memcpy(pixel, row.data() + 3 * x, 3);
        pixel[3] = 255;
      }
      row.swap(prior);
    }
  }
  out.width = int(width);
  out.height = int(height);
  out.has_alpha = bpp == 4;
  return true;
}

// Whether DecodePlainPng would decode the picture, without keeping its pixels: the stream inflates
// to the rows' bytes and every row's filter is one of the five.
bool PlainPngDecodes(const PlainPng& png) {
  const size_t filtered = FilteredBytes(png), in_row = size_t(png.width) * png.bpp;
  std::unique_ptr<uint8_t[]> rows(new (std::nothrow) uint8_t[filtered]);
  if (!rows || !InflatePlainPng(png, rows.get(), filtered)) return false;
  for (size_t at = 0; at < filtered; at += in_row + 1)
    if (rows[at] > 4) return false;
  return true;
}

// libpng's header reading, the size checked: the image is left open for the caller to finish
// or free.
bool BeginLibpng(const std::string& bytes, png_image& image, std::string& error) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + image.message;
    return false;
  }
  if (!PictureSizeOk(image.width, image.height)) {
    png_image_free(&image);
    error = "PNG: " + TooLarge(image.width, image.height);
    return false;
  }
  return true;
}

// A palette picture read as its indices and the palette, then coloured: libpng shows an index
// past the palette's end as black without a word.
bool DecodePalettePng(png_image& image, DecodedImage& out, std::string& error) {
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  std::vector<uint8_t> indices(PNG_IMAGE_SIZE(image)), palette(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, indices.data(), 0, palette.data())) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  const uint32_t colours = image.colormap_entries;
  out.rgba.resize(indices.size() * 4);
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= colours) {
      error = "PNG: a pixel names palette colour " + std::to_string(indices[i]) +
              ", the palette holds " + std::to_string(colours);
      return false;
    }
    std::memcpy(&out.rgba[i * 4], &palette[size_t(indices[i]) * 4], 4);
  }
  return true;
}

bool DecodeLibpng(const std::string& bytes, DecodedImage& out, std::string& error) {
  png_image image;
  if (!BeginLibpng(bytes, image, error)) return false;
  out.has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;  // also set by a tRNS chunk
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  if (image.format & PNG_FORMAT_FLAG_COLORMAP) return DecodePalettePng(image, out, error);
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool DecodePng(const std::string& bytes, DecodedImage& out, std::string& error) {
  return DecodePlainPng(bytes, out) || DecodeLibpng(bytes, out, error);
}

// What DecodePng would decide, with the pixels dropped: a plain picture is inflated and its row
// filters read; any other file, and a plain one that does not inflate, is decoded by libpng.
bool ProbePng(const std::string& bytes, int& width, int& height, std::string& error) {
  PlainPng png;
  if (ReadPlainPngChunks(bytes, png) && PlainPngDecodes(png)) {
    width = int(png.width);
    height = int(png.height);
    return true;
  }
  DecodedImage decoded;
  if (!DecodeLibpng(bytes, decoded, error)) return false;
  width = decoded.width;
  height = decoded.height;
  return true;
}

// --- JPEG ---------------------------------------------------------------------------------------
// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// decoder. Everything that outlives the jump belongs to the caller of JpegRead.

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

// Warnings about damaged data pass: the picture still decodes. Data that ends before the picture
// does (the file cut short, or a marker where the scan goes on) leaves the rest of the picture
// made up, from a few bytes that may claim any size: that is refused.
void JpegWarning(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) JpegErrorExit(info);
}

// What a read of a JPEG gives: the pixels; or, for a check that the picture decodes, its size
// alone. The check decodes the picture at an eighth of its size into one row, which reads all of
// the entropy-coded data as a full decode reads it, while the rest costs little.
enum class JpegPass { kCheck, kPixels };

bool JpegRead(const std::string& bytes, DecodedImage& out, char* message, JpegPass pass) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegWarning;
  error.message[0] = '\0';
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Checked before the decompressor allocates anything for the picture.
  if (!PictureSizeOk(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s",
                  TooLarge(info.image_width, info.image_height).c_str());
    return false;
  }
  // Straight into the RGBA rows, opaque.
  info.out_color_space = JCS_EXT_RGBA;
  if (pass == JpegPass::kCheck) {
    info.scale_num = 1;
    info.scale_denom = 8;
  }
  jpeg_start_decompress(&info);
  if (info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", "picture not RGB");
    return false;
  }
  out.width = static_cast<int>(info.image_width);
  out.height = static_cast<int>(info.image_height);
  out.has_alpha = false;
  const size_t width = info.output_width;
  const bool check = pass == JpegPass::kCheck;
  // A check writes every row over the first.
  out.rgba.assign(width * (check ? 1 : info.output_height) * 4, 255);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {out.rgba.data() + (check ? 0 : size_t(info.output_scanline) * width * 4)};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool ReadJpeg(const std::string& bytes, DecodedImage& out, std::string& error, JpegPass pass) {
  char message[JMSG_LENGTH_MAX] = {};
  if (JpegRead(bytes, out, message, pass)) return true;
  error = std::string("JPEG: ") + message;
  return false;
}

bool DecodeJpeg(const std::string& bytes, DecodedImage& out, std::string& error) {
  return ReadJpeg(bytes, out, error, JpegPass::kPixels);
}

bool ProbeJpeg(const std::string& bytes, int& width, int& height, std::string& error) {
  DecodedImage size;
  if (!ReadJpeg(bytes, size, error, JpegPass::kCheck)) return false;
  width = size.width;
  height = size.height;
  return true;
}

// --- WAV ----------------------------------------------------------------------------------------

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

int16_t WavSample(const uint8_t* p, int bits, bool is_float) {
  if (is_float) {
    uint32_t raw =
        uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float v;
    std::memcpy(&v, &raw, sizeof v);
    if (!(v > -1.0f)) v = -1.0f;  // also NaN
    if (v > 1.0f) v = 1.0f;
    return static_cast<int16_t>(v * 32767.0f);
  }
  switch (bits) {
    case 8:
      return static_cast<int16_t>((int(p[0]) - 128) * 256);
    case 16:
      return static_cast<int16_t>(p[0] | p[1] << 8);
    case 24:
      return static_cast<int16_t>(p[1] | p[2] << 8);
    default:
      return static_cast<int16_t>(p[2] | p[3] << 8);  // 32: the top 16 bits
  }
}

bool DecodeWav(const std::string& bytes, PcmBuffer& out, std::string& error) {
  if (bytes.size() < 12 || !StartsWith(bytes.substr(8, 4), "WAVE", 4)) {
    error = "WAV: not a RIFF WAVE file";
    return false;
  }
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    size_t size = Le32(bytes, at + 4);
    size_t body = at + 8;
    size_t available = bytes.size() - body;
    if (id == "fmt " && size >= 16 && available >= 16) {
      format = Le16(bytes, body);
      channels = Le16(bytes, body + 2);
      rate = Le32(bytes, body + 4);
      bits = Le16(bytes, body + 14);
      if (format == 0xFFFE && size >= 26 && available >= 26) format = Le16(bytes, body + 24);
      have_format = true;
    } else if (id == "data") {
      if (!have_format) break;
      bool is_float = format == 3 && bits == 32;
      if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !is_float) {
        error = "WAV: unsupported sample format " + std::to_string(format) + "/" +
                std::to_string(bits) + " bits";
        return false;
      }
      if (channels < 1 || channels > 8 || rate == 0) {
        error = "WAV: bad channel count or rate";
        return false;
      }
      // A data size past the end of the file (a cut-off download) keeps what is there.
      size_t length = size < available ? size : available;
      size_t frame_bytes = size_t(channels) * (bits / 8);
      size_t frames = length / frame_bytes;
      out.channels = channels;
      out.rate = static_cast<int>(rate);
      out.samples.resize(frames * channels);
      const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + body);
      for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = WavSample(p + i * (bits / 8), bits, is_float);
      return true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
    if (at < body) break;           // size overflow
  }
  error = have_format ? "WAV: no data chunk" : "WAV: no format chunk";
  return false;
}

// --- Ogg Vorbis ---------------------------------------------------------------------------------

struct MemoryReader {
  const std::string* bytes;
  size_t at;
};

size_t OggRead(void* into, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  size_t left = r->bytes->size() - r->at;
  size_t want = size * count;
  if (want > left) want = left;
  std::memcpy(into, r->bytes->data() + r->at, want);
  r->at += want;
  return size ? want / size : 0;
}

int OggSeek(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? ogg_int64_t(r->at)
                                          : ogg_int64_t(r->bytes->size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(r->bytes->size())) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long OggTell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

bool DecodeOgg(const std::string& bytes, PcmBuffer& out, std::string& error) {
  MemoryReader reader{&bytes, 0};
  ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
    error = "Ogg: not an Ogg Vorbis stream";
    return false;
  }
  vorbis_info* info = ov_info(&file, -1);
  if (!info || info->channels < 1 || info->rate <= 0) {
    ov_clear(&file);
    error = "Ogg: bad stream header";
    return false;
  }
  out.channels = info->channels;
  out.rate = static_cast<int>(info->rate);
  out.samples.clear();
  char buffer[16384];
  int section = 0;
  for (;;) {
    long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (n <= 0) break;
    // A chained stream that changes its layout is cut where it changes.
    vorbis_info* now = ov_info(&file, section);
    if (!now || now->channels != out.channels) break;
    size_t at = out.samples.size();
    out.samples.resize(at + size_t(n) / 2);
    std::memcpy(out.samples.data() + at, buffer, size_t(n) / 2 * 2);
  }
  ov_clear(&file);
  out.samples.resize(out.samples.size() - out.samples.size() % size_t(out.channels));
  return true;
}

void PutLe32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
void PutLe16(std::string& b, uint16_t v) {
  b.push_back(static_cast<char>(v));
  b.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool IsPictureFile(const std::string& bytes) {
  return StartsWith(bytes, "\x89PNG", 4) || StartsWith(bytes, "\xFF\xD8", 2);
}

bool DecodeImage(const std::string& bytes, DecodedImage& out, std::string& error) {
  out = DecodedImage();
  if (StartsWith(bytes, "\x89PNG", 4)) return DecodePng(bytes, out, error);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return DecodeJpeg(bytes, out, error);
  error = "not a PNG or JPEG file";
  return false;
}

bool ProbeImage(const std::string& bytes, int& width, int& height, std::string& error) {
  if (StartsWith(bytes, "\x89PNG", 4)) return ProbePng(bytes, width, height, error);
  if (StartsWith(bytes, "\xFF\xD8", 2)) return ProbeJpeg(bytes, width, height, error);
  error = "not a PNG or JPEG file";
  return false;
}

bool DecodeSound(const std::string& bytes, PcmBuffer& out, std::string& error) {
  out = PcmBuffer();
  if (!CheckSoundHeader(bytes, error)) return false;
  if (StartsWith(bytes, "RIFF", 4)) return DecodeWav(bytes, out, error);
  return DecodeOgg(bytes, out, error);
}

std::string EncodeBmp24(int width, int height, const std::vector<uint8_t>& rgba) {
  const uint32_t row = (uint32_t(width) * 3 + 3) & ~3u;  // rows are padded to 4 bytes
  const uint32_t pixels = row * uint32_t(height);
  std::string b;
  b.reserve(54 + pixels);
  b += "BM";
  PutLe32(b, 54 + pixels);
  PutLe32(b, 0);
  PutLe32(b, 54);
  PutLe32(b, 40);  // BITMAPINFOHEADER
  PutLe32(b, uint32_t(width));
  PutLe32(b, uint32_t(height));  // positive: rows bottom to top
  PutLe16(b, 1);
  PutLe16(b, 24);
  PutLe32(b, 0);  // uncompressed
  PutLe32(b, pixels);
  PutLe32(b, 2835);  // 72 dpi
  PutLe32(b, 2835);
  PutLe32(b, 0);
  PutLe32(b, 0);
  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* src = rgba.data() + size_t(y) * size_t(width) * 4;
    for (int x = 0; x < width; ++x, src += 4) {
      b.push_back(static_cast<char>(src[2]));
      b.push_back(static_cast<char>(src[1]));
      b.push_back(static_cast<char>(src[0]));
    }
    b.append(row - uint32_t(width) * 3, '\0');
  }
  return b;
}
