// The fixture of the core tests: the program's start values, and a working folder of the test's
// own (the log is written to the working folder).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/game_state.h"
#include "support/lines.h"
#include "support/temp_dir.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // The lines of the log file, without their CR LF ends.
  std::vector<std::string> LogLines() const {
    return SplitCrLf(dir_.Read("kestrov.log"), "<no line end>");
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};
