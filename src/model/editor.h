// The in-game object editor: copies of picked objects and new objects from the menu of every
// object type, moved, turned and scaled with keys.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct EditorState {
  List<std::string> EditorTypeNames;  // every object type, sorted without regard to case
  int64_t editor_menu_first = 0;      // first and last name the object menu lists
  int64_t editor_menu_last = 0;
};
inline EditorState editor;
