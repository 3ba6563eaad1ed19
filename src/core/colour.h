// Packed colours as the engine and the 2D drawing take them: red + green * 256 + blue * 65536 +
// alpha * 16777216. Channels come from data files unchecked, so the sum saturates at the int64
// range instead of overflowing.
#pragma once

#include <cstdint>
#include <limits>

namespace colour_detail {

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

constexpr int64_t SaturatingMultiply(int64_t a, int64_t factor) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, factor, &product)) return product;
  return a > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace colour_detail

constexpr int64_t PackColour(int64_t red, int64_t green, int64_t blue, int64_t alpha = 0) {
  using colour_detail::SaturatingAdd;
  using colour_detail::SaturatingMultiply;
  int64_t packed = red;
  packed = SaturatingAdd(packed, SaturatingMultiply(green, 256));
  packed = SaturatingAdd(packed, SaturatingMultiply(blue, 65536));
  return SaturatingAdd(packed, SaturatingMultiply(alpha, 16777216));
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
