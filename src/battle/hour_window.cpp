/*
 * Tests an hour against a window that may cross midnight.
 */
#include "battle/hour_window.h"

int64_t IsHourInRange(int64_t from, int64_t to, int64_t hour) {
  if (to < from) return hour >= from || hour < to ? 1 : 0;
  return from <= hour && hour <= to ? 1 : 0;
}
