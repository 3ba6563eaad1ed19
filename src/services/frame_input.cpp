/*
 * Copies this frame's platform input into the frame-loop state after input_read, so later steps
 * test stored values; TakeLeftClick clears the stored left button.
 */
#include "services/frame_input.h"

#include "platform/input.h"
#include "platform/scan_codes.h"

void ReadFrameInput() {
  FrameLoopState& f = frame_loop;
  input_read();
  ReadMousePosition();
  f.mouse_wheel_delta = mouse_wheel();
  // Set on every read, so each frame starts with the battle camera free.
  f.battle_camera_free = 1;
  f.mouse_left_button = mouse_button(1);
  f.mouse_right_button = mouse_button(2);
  f.mouse_middle_button = mouse_button(3);
}

void ReadMousePosition() {
  int x = 0, y = 0;
  mouse_position(x, y);
  frame_loop.mouse_pos_x = static_cast<float>(x);
  frame_loop.mouse_pos_y = static_cast<float>(y);
}

bool TakeEscapeRelease() {
  frame_loop.escape_released = key_released(kEscape);
  return frame_loop.escape_released != 0;
}

void ReadBattleAltKeys() {
  frame_loop.battle_alt_held = key_held(kLeftAlt) || key_held(kRightAlt) ? 1 : 0;
}

void TakeLeftClick() { frame_loop.mouse_left_button = 0; }
