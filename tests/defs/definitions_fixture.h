// The fixture of the definition-loader tests: the program's start values and a working folder of
// the test's own, where data files are written and the log lands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers.h"
#include "model/game_state.h"
#include "support/lines.h"
#include "support/temp_dir.h"

class DefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // Writes a file under the working folder; the name uses "/".
  void WriteFile(const std::string& name, const std::string& text) const { dir_.Write(name, text); }

  std::vector<std::string> LogLines() const { return SplitCrLf(dir_.Read("kestrov.log")); }

  // The log lines that begin with "!".
  std::vector<std::string> ErrorLines() const { return ErrorLinesOf(LogLines()); }

  template <class T>
  static std::vector<T> Items(List<T>& list) {
    std::vector<T> items;
    for (list.Reset(); T* item = list.Next();) items.push_back(*item);
    return items;
  }

  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
};

using Texts = std::vector<std::string>;
