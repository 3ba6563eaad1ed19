/*
 * Writes a double in fixed notation through std::to_chars, which ignores the locale, after
 * clamping the decimals and replacing non-finite values with 0.
 */
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::string FixedDecimals(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  decimals = std::clamp(decimals, 0, 9);
  char buffer[400];
  std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}
