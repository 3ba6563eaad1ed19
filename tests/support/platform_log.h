// The platform's log lines, kept while a test listens.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace log_lines {

inline std::vector<std::string>& Logged() {
  static std::vector<std::string> lines;
  return lines;
}

// Forgets what was kept and keeps every line logged from now on.
inline void Listen() {
  Logged().clear();
  set_platform_log_hook([](const std::string& line) { Logged().push_back(line); });
}

inline void StopListening() { set_platform_log_hook(nullptr); }

inline std::string Joined(const std::vector<std::string>& lines = Logged()) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

}  // namespace log_lines
