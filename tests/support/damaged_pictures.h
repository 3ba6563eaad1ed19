// Pictures whose headers and chunks are whole (every checksum right) but whose pixel data does not
// decode, for the tests of the loads that refuse them, and a whole one made the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace damaged_pictures {

inline std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

inline uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string Chunk(const char* type, const std::string& data) {
  const std::string body = std::string(type, 4) + data;
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(Crc32(body));
}

// A zlib stream holding raw in stored blocks, with its checksum.
inline std::string Stored(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    out += static_cast<char>(at + n == raw.size() ? 1 : 0);
    for (uint32_t v : {static_cast<uint32_t>(n), static_cast<uint32_t>(~n & 0xFFFF)}) {
      out += static_cast<char>(v & 0xFF);
      out += static_cast<char>(v >> 8);
    }
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  return out + Be32(b << 16 | a);
}

// An 8-bit RGBA PNG of width x height whose one IDAT chunk holds stream.
inline std::string Png(uint32_t width, uint32_t height, const std::string& stream) {
  return "\x89PNG\r\n\x1a\n" +
         Chunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
         Chunk("IDAT", stream) + Chunk("IEND", "");
}

// The rows of a 16 x 16 RGBA gradient, each led by filter.
inline std::string Rows(uint8_t filter) {
  std::string rows;
  for (int y = 0; y < 16; ++y) {
    rows += static_cast<char>(filter);
    for (int x = 0; x < 16; ++x)
      rows += {static_cast<char>(x * 16), static_cast<char>(y * 16), '\x40', '\xFF'};
  }
  return rows;
}

inline std::string WholePng() { return Png(16, 16, Stored(Rows(0))); }

// The zlib stream ends half way through the rows; the chunk around it is whole.
inline std::string CutStreamPng() {
  const std::string stream = Stored(Rows(0));
  return Png(16, 16, stream.substr(0, stream.size() / 2));
}

// Every row names a filter that does not exist.
inline std::string UnknownFilterPng() { return Png(16, 16, Stored(Rows(7))); }

// The JPEG with its scan asking for Huffman tables the file does not define: its headers read
// well, its scan data cannot be decoded.
inline std::string JpegWithUndefinedTables(std::string jpeg) {
  const size_t scan = jpeg.find("\xFF\xDA");
  if (scan == std::string::npos || scan + 5 >= jpeg.size()) return "";
  const size_t components = static_cast<uint8_t>(jpeg[scan + 4]);
  for (size_t i = 0; i < components && scan + 6 + 2 * i < jpeg.size(); ++i)
    jpeg[scan + 6 + 2 * i] = '\x33';
  return jpeg;
}

}  // namespace damaged_pictures
