// Whole numbers typed by a user (command-line options, scripted input): decimal digits with an
// optional sign, nothing else, within a range. Anything else, "1e20" or a number beyond the range
// included, is refused rather than cut or wrapped.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>

inline bool parse_whole_number(const std::string& text, int64_t min, int64_t max, int64_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  int64_t parsed = 0;
  auto [end, error] = std::from_chars(first, last, parsed);
  if (first == last || error != std::errc() || end != last || parsed < min || parsed > max)
    return false;
  value = parsed;
  return true;
}
