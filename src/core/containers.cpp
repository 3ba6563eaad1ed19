/*
 * Writes the log lines for indexes outside a fixed array or grid; the containers then ignore the
 * access themselves.
 */
#include "core/containers.h"

#include <string>

#include "core/log.h"

void LogArrayIndexOutside(int64_t index, int64_t size) {
  WriteLog("! ! Array index out of range : " + std::to_string(index) + " (size " +
           std::to_string(size) + ") !");
}

// Both coordinates are logged, since either one alone may be the one outside.
void LogArrayIndexOutside2D(int64_t x, int64_t y, int64_t width, int64_t height) {
  WriteLog("! ! Array index out of range : " + std::to_string(x) + "," + std::to_string(y) +
           " (size " + std::to_string(width) + " x " + std::to_string(height) + ") !");
}
