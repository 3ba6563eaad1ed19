// The fixture of the core tests: the program's start values, and a working folder of the test's
// own (the log is written to the working folder).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/game_state.h"
#include "support/temp_dir.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // The lines of the log file, without their CR LF ends.
  std::vector<std::string> LogLines() const {
    std::string text = dir_.Read("kestrov.log");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    if (start < text.size()) lines.push_back(text.substr(start) + "<no line end>");
    return lines;
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};
