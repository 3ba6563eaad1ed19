// The property list of the enhancement screen: the row at its top, scrolled by the wheel, and how
// many rows it shows of how many properties.
#pragma once

#include <cstdint>

struct EnhancementListState {
  int64_t enhancement_first_row = 1;   // 1-based property shown at the top
  int64_t enhancement_extra_rows = 8;  // rows shown below the first
  int64_t enhancement_property_count = 12;
};
// Owner: ui/enhancement_screen
inline EnhancementListState enhancement_list;
