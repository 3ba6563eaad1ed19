// The in-game object editor: copies of picked objects and new objects from the menu of every
// object type, moved, turned and scaled with keys.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct EditorState {
  int64_t editor_edit_mode = 0;  // 1 while an object is being edited
  int64_t editor_active = 0;     // 1 while the object menu is open
  int64_t editor_entity = 0;     // the edited object
  std::string editor_object_type;
  Vec3 editor_position{};                      // world units
  Vec3 editor_rotation{};                      // degrees
  Vec3 editor_scale{};                         // world units
  std::string editor_transform_mode = "move";  // what X, Y and Z do: "rotate" or "scale"
  float edit_fast_speed = 5.0f;                // the fast move, rotate and scale step
  // This frame's steps: slow, normal or fast.
  float editor_move_step = 0.0f;
  float editor_rotate_step = 0.0f;
  float editor_scale_step = 0.0f;

  std::string editor_hover_type;    // the menu row under the mouse
  std::string editor_preview_type;  // what the preview model shows
  int64_t editor_preview_entity = 0;
  int64_t editor_world_debug_mode = 0;  // physics debug drawing: 0 off, 1, 2

  List<std::string> EditorTypeNames;  // every object type, sorted without regard to case
  int64_t editor_menu_first = 0;      // first and last name the object menu lists
  int64_t editor_menu_last = 0;
};
// Owner: ui/
inline EditorState editor;
