// The in-game object editor: copies of picked objects and new objects from the menu of every
// object type, moved, turned and scaled with keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

struct EditorState {
  List<std::string> EditorTypeNames;  // every object type, sorted without regard to case
  int64_t editor_menu_first = 0;      // first and last name the object menu lists
  int64_t editor_menu_last = 0;
  int64_t editor_edit_mode = 0;  // 1 while an object is being edited
  int64_t editor_active = 0;     // 1 while the object menu is open
  std::string editor_object_type;
  std::array<float, 3> editor_position{};  // world units
  std::array<float, 3> editor_rotation{};  // degrees
  std::array<float, 3> editor_scale{};     // world units
};
inline EditorState editor;
