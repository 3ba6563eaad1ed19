// Packed colours as the engine and the 2D drawing take them: red + green * 256 + blue * 65536 +
// alpha * 16777216. Channels come from data files unchecked (any int64), so the sum is taken
// exactly in 128 bits and then saturates at the int64 range: the result never depends on the
// order of the terms, and no channel value overflows.
#pragma once

#include <cstdint>
#include <limits>

constexpr int64_t PackColour(int64_t red, int64_t green, int64_t blue, int64_t alpha = 0) {
  // Each term is below 2^88 in size, so the sum of four fits easily.
  const __int128 sum = static_cast<__int128>(red) + static_cast<__int128>(green) * 256 +
                       static_cast<__int128>(blue) * 65536 +
                       static_cast<__int128>(alpha) * 16777216;
  if (sum > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (sum < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(sum);
}

// Each channel held within 0 ... 255 before packing, so a channel that ran past its range never
// carries into its neighbour.
constexpr int64_t PackClampedColour(int64_t red, int64_t green, int64_t blue, int64_t alpha = 0) {
  auto clamp = [](int64_t c) { return c < 0 ? int64_t{0} : (c > 255 ? int64_t{255} : c); };
  return PackColour(clamp(red), clamp(green), clamp(blue), clamp(alpha));
}

struct ColourChannels {
  int64_t red, green, blue;
};

// The red, green and blue bytes of a packed colour.
constexpr ColourChannels SplitColour(int64_t packed) {
  return {packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF};
}
