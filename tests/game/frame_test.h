// The fixture of the frame tests: the program's start values and a working folder of the test's
// own, where the data files and the log live.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/game_state.h"
#include "support/lines.h"
#include "support/temp_dir.h"

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  // A fresh start in the same folder: start values, no log.
  void Restart() {
    ResetGameState();
    std::filesystem::remove(dir_ / "kestrov.log");
  }

  // The lines of a file written with CR LF line ends.
  std::vector<std::string> Lines(const std::string& name) const {
    return SplitCrLf(dir_.Read(name), "<no line end>");
  }
  std::vector<std::string> LogLines() const { return Lines("kestrov.log"); }
  bool Logged(const std::string& prefix) const {
    for (const std::string& line : LogLines())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};
