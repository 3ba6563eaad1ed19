// A picture that 2D drawing writes into: sprites, images and engine textures each own one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A rectangle of pixels: columns x0 ... x1 - 1, rows y0 ... y1 - 1; empty when x0 >= x1 or y0 >=
// y1.
struct PixelArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The smallest rectangle holding both.
inline PixelArea Union(const PixelArea& a, const PixelArea& b) {
  if (a.x0 >= a.x1 || a.y0 >= a.y1) return b;
  if (b.x0 >= b.x1 || b.y0 >= b.y1) return a;
  return {a.x0 < b.x0 ? a.x0 : b.x0, a.y0 < b.y0 ? a.y0 : b.y0, a.x1 > b.x1 ? a.x1 : b.x1,
          a.y1 > b.y1 ? a.y1 : b.y1};
}

// Pixels are RGBA, 4 bytes each, rows top to bottom. Drawing sets dirty; whoever uploads the
// pixels to a device clears it.

struct PixelTarget {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool dirty = false;
};

// A loaded picture's file, kept until its pixels are first asked for and decoded.
struct PictureBytes {
  std::string path;   // as loaded, for the log
  std::string bytes;  // empty once decoded
};

inline void MakeOpaque(PixelTarget& target) {
  for (size_t i = 3; i < target.rgba.size(); i += 4) target.rgba[i] = 255;
}

// Makes the target's pixels those of a new picture of its size: opaque black. The pattern is
// doubled by block copies, where a store to every fourth byte would take the longest part of
// making a screen-sized picture.
inline void FillOpaqueBlack(PixelTarget& target) {
  std::vector<uint8_t>& rgba = target.rgba;
  const size_t size = size_t(target.width) * size_t(target.height) * 4;
  rgba.resize(size);
  if (size == 0) return;
  const uint8_t black[4] = {0, 0, 0, 255};
  std::memcpy(rgba.data(), black, 4);
  for (size_t done = 4; done < size; done *= 2)
    std::memcpy(rgba.data() + done, rgba.data(), done < size - done ? done : size - done);
}
