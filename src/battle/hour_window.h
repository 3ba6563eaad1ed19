// The hours of the day during which the combat droids' spot lights are on.
#pragma once

#include <cstdint>

// 1 when the hour lies in the window from ... to; a window with to < from runs over midnight
// (from included, to excluded), any other includes both ends.
int64_t IsHourInRange(int64_t from, int64_t to, int64_t hour);
