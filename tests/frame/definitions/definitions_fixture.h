// The fixture of the definition-loader tests: the program's start values and a working folder of
// the test's own, where data files are written and the log lands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/containers.h"
#include "frame/game_state.h"
#include "support/temp_dir.h"

class DefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // Writes a file under the working folder; the name uses "/".
  void WriteFile(const std::string& name, const std::string& text) const { dir_.Write(name, text); }

  std::vector<std::string> LogLines() const {
    std::string text = dir_.Read("kestrov.log");
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  // The log lines that begin with "!".
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> errors;
    for (const std::string& line : LogLines())
      if (!line.empty() && line[0] == '!') errors.push_back(line);
    return errors;
  }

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
