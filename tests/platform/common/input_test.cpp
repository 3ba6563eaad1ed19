#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace {
void StartWithScript(const TempDir& dir, const std::string& script) {
  dir.Write("input.txt", script);
  RunOptions options;
  options.headless = true;
  options.input_file = dir / "input.txt";
  platform_start(options);
}

void Pass() {
  platform_begin_pass();
  input_read();
}
}  // namespace

TEST(Input, ReleasedEdgeIsSeenOncePerKeyAcrossFrames) {
  TempDir dir;
  StartWithScript(dir,
                  "# Escape tapped, Space held over two passes\n"
                  "1 key_down Esc\n"
                  "2 key_up 1\n"
                  "2 key_down Space\n"
                  "4 key_up space   # names ignore case\n"
                  "5 key_down Left Shift\n");
  Pass();  // 1
  EXPECT_EQ(key_held(1), 1);
  EXPECT_EQ(key_released(1), 0);
  Pass();  // 2
  EXPECT_EQ(key_held(1), 0);
  EXPECT_EQ(key_held(57), 1);
  Pass();  // 3: nobody tested Escape in pass 2, so its release is still waiting
  EXPECT_EQ(key_released(1), 1);
  EXPECT_EQ(key_released(1), 0);  // a second test answers 0
  EXPECT_EQ(key_held(57), 1);
  Pass();  // 4
  EXPECT_EQ(key_held(57), 0);
  EXPECT_EQ(key_released(57), 1);
  Pass();  // 5
  EXPECT_EQ(key_released(57), 0);
  EXPECT_EQ(key_held(0x2A), 1);
}

TEST(Input, MouseButtonsWheelMovementAndPosition) {
  TempDir dir;
  StartWithScript(dir,
                  "1 mouse_at 100 200\n"
                  "1 mouse_move 5 -3\n"
                  "1 mouse_move 1 1\n"
                  "1 wheel -2\n"
                  "1 mouse_down 2\n"
                  "3 mouse_up 2\n");
  Pass();
  int dx, dy, x, y;
  mouse_delta(dx, dy);
  EXPECT_EQ(dx, 6);
  EXPECT_EQ(dy, -2);
  mouse_delta(dx, dy);  // read once
  EXPECT_EQ(dx, 0);
  mouse_position(x, y);
  EXPECT_EQ(x, 106);
  EXPECT_EQ(y, 198);
  EXPECT_EQ(mouse_wheel(), -2);
  EXPECT_EQ(mouse_wheel(), 0);
  EXPECT_EQ(mouse_button(2), 1);
  EXPECT_EQ(mouse_button(1), 0);
  Pass();
  EXPECT_EQ(mouse_button(2), 1);
  Pass();
  EXPECT_EQ(mouse_button(2), 0);
  mouse_set_position(10, 20);
  mouse_position(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

TEST(Input, BadScriptLinesAreReportedWithTheirNumber) {
  TempDir dir;
  dir.Write("bad.txt", "1 key_down Esc\n2 key_down Nokey\n3 key_down Space\n");
  input_reset();
  std::string error;
  EXPECT_EQ(input_load_script(dir / "bad.txt", error), 0);
  EXPECT_NE(error.find(":2:"), std::string::npos);
  EXPECT_EQ(input_load_script(dir / "none.txt", error), 0);
  EXPECT_EQ(scan_code_by_name("F12"), 0x58);
  EXPECT_EQ(scan_code_by_name("Page Down"), 0xD1);
  EXPECT_EQ(scan_code_by_name("nothing"), -1);
}
