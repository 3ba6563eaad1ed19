// The fixture of the loader tests: a data file written in the test's folder and read by one
// loader, from the program's start values.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/game_test.h"

class LoadersTest : public GameTest {
 protected:
  // Back to the start values, then the text as the file (a "/" path under the folder) read by load.
  void Load(const std::string& file, const std::string& text, void (*load)()) {
    ResetGameState();
    WriteFile(file, text);
    load();
  }

  // The "!" lines of the log without the scene-line suffix the log adds to them.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors = ErrorLines();
    for (std::string& line : errors) line = line.substr(0, line.find(" (string num "));
    return errors;
  }

  // The record of the key; a missing one fails the test (and an empty record is read instead).
  template <class T>
  static T& Get(Map<T>& map, const std::string& key) {
    if (!map.Find(key)) ADD_FAILURE() << "no record '" << key << "'";
    return map.FindOrAdd(key);
  }
};

// One row of a table over whole files: the text and what it must leave in the containers.
struct FileCase {
  std::string text;
  std::function<void()> check;
};

// One row of a table over key lines: the lines of a block and what they must leave in the record.
template <class Record>
struct KeyCase {
  std::string lines;
  std::function<void(Record&)> check;
};
