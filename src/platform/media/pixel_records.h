// The numbered records of pictures that hold pixels (images, sprites): the lookup and the removal
// every such table shares.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/draw2d.h"

// The record of a number, or nullptr. A blank record's pixels are not made here: for what needs
// only its sizes.
template <typename Record>
Record* FindPixelRecord(std::unordered_map<int64_t, Record>& records, int64_t n) {
  auto it = records.find(n);
  return it == records.end() ? nullptr : &it->second;
}

// The old record of a number goes, and the drawing forgets its pixels, before anything new is made
// under the number.
template <typename Record>
void ForgetPixelRecord(std::unordered_map<int64_t, Record>& records, int64_t n) {
  auto it = records.find(n);
  if (it == records.end()) return;
  draw_forget_target(&it->second.pixels);
  records.erase(it);
}
