// The jeep panel: the jeep's condition, its battery charge and how full its cargo space is, as
// bars of one pixel per percent, with a warning picture when any of them is critical.
#pragma once

#include <cstdint>

// Each frame while the window "jeep_info" is open.
void UpdateJeepInfoWindow();
// The width of the cargo bar in pixels: the load in percent of the capacity, 100 when the load is
// over it, 0 for no load.
int64_t CargoBarWidth(int64_t load, int64_t capacity);
