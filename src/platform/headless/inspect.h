// What the headless backend keeps of what it was asked to show, for tests to read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/model.h"
#include "platform/media/media_inspect.h"

constexpr int64_t kHeadlessVideoMemory = int64_t{256} * 1024 * 1024;

struct HeadlessWindow {
  bool open = false;
  bool shown = false;
  int width = 0, height = 0;
  std::string title;
};

struct HeadlessRecords {
  int64_t pass = 0;
  std::string clipboard;
  std::vector<std::string> message_boxes;
  HeadlessWindow main_window;
  std::map<int64_t, HeadlessWindow> windows;
  std::map<int64_t, int64_t> window_backgrounds;
};

HeadlessRecords& headless_records();
