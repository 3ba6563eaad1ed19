// A picture that 2D drawing writes into: sprites, images and engine textures each own one.
#pragma once

#include <cstdint>
#include <vector>

// Pixels are RGBA, 4 bytes each, rows top to bottom. Drawing sets dirty; whoever uploads the
// pixels to a device clears it.
struct PixelTarget {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool dirty = false;
};
