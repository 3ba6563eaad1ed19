/*
 * Drives headless runs from input scripts. Each line names a frame, an action and its arguments,
 * and # starts a comment. Each Pass begins a platform pass and applies that frame's lines. The
 * tests check held keys and release edges, which are kept until tested, mouse deltas, position and
 * wheel, which add up and are read once, and script errors reported as path:line with the reason.
 * Numbers out of range are refused, movements saturate at the int limits, and scripts that are not
 * regular files are refused.
 */
#include "platform/input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace {
// platform_start takes the script as the input file for a headless run.
void StartWithScript(const TempDir& dir, const std::string& script) {
  dir.Write("input.txt", script);
  RunOptions options;
  options.headless = true;
  options.input_file = dir / "input.txt";
  platform_start(options);
}

// One frame: the first call after StartWithScript applies the lines marked 1, the next those
// marked 2, and so on.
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
  // Keys are named or given by number: Esc is 1 and Space is 57, as the script's "key_up 1" and
  // these checks show.
  EXPECT_EQ(key_held(1), 1);
  EXPECT_EQ(key_released(1), 0);
  Pass();  // 2
  EXPECT_EQ(key_held(1), 0);
  EXPECT_EQ(key_held(57), 1);
  Pass();  // 3: nobody tested Escape in pass 2, so its release is still waiting
  EXPECT_EQ(key_released(1), 1);
  // The release edge is handed out to the first test only.
  EXPECT_EQ(key_released(1), 0);  // a second test answers 0
  EXPECT_EQ(key_held(57), 1);
  Pass();  // 4
  EXPECT_EQ(key_held(57), 0);
  EXPECT_EQ(key_released(57), 1);
  Pass();  // 5
  EXPECT_EQ(key_released(57), 0);
  // A name with a space, "Left Shift", maps to 0x2A.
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
  // The two moves add up: 5 + 1 = 6 and -3 + 1 = -2. The position also follows them, so mouse_at
  // 100 200 ends at 106 198.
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
  // The button pressed in frame 1 stays down through frame 2 and is up after frame 3's mouse_up.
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
  // Unknown names give -1.
  EXPECT_EQ(scan_code_by_name("nothing"), -1);
}

// Values beyond what the input calls take are refused with the line, never cut or wrapped
// (4294967297 would wrap to 1, which is Esc).
TEST(Input, NumbersOutOfRangeAreRefusedWithTheirLine) {
  TempDir dir;
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"1 key_down 4294967297", "unknown key"},
      {"1 key_down 256", "unknown key"},
      {"1 key_down -1", "unknown key"},
      {"1 mouse_move 2147483648 0", "expected X Y"},
      {"1 mouse_at 0 -2147483649", "expected X Y"},
      {"1 mouse_move 1e3 0", "expected X Y"},
      {"1 wheel 99999999999", "expected STEPS"},
      {"1 mouse_down 4294967297", "expected BUTTON"},
      {"99999999999999999999 key_down Esc", "expected FRAME"},
      {"1e20 key_down Esc", "expected FRAME"},
      {"0 key_down Esc", "expected FRAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dir.Write("bad.txt", std::string("1 key_down Space\n") + c.line + "\n");
    input_reset();
    std::string error;
    EXPECT_EQ(input_load_script(dir / "bad.txt", error), 0);
    EXPECT_EQ(error.rfind(dir / "bad.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  // A 70000-character line is refused as too long rather than read in part.
  dir.Write("long.txt", "1 key_down Esc\n" + std::string(70000, ' ') + "\n");
  std::string error;
  EXPECT_EQ(input_load_script(dir / "long.txt", error), 0);
  EXPECT_EQ(error, dir / "long.txt:2: line too long");

  // Movements at the edge of the range add up to its end instead of wrapping.
  StartWithScript(dir,
                  "1 mouse_at 2147483647 -2147483648\n"
                  "1 mouse_move 2147483647 -2147483648\n"
                  "1 mouse_move 5 -5\n"
                  "1 wheel 2147483647\n"
                  "1 wheel 1\n");
  // The position starts at the limits and each move keeps it there, as INT_MAX + 5 and INT_MIN - 5
  // would wrap. The wheel's 2147483647 + 1 likewise stays INT_MAX.
  Pass();
  int dx, dy, x, y;
  mouse_delta(dx, dy);
  mouse_position(x, y);
  EXPECT_EQ(dx, INT_MAX);
  EXPECT_EQ(dy, INT_MIN);
  EXPECT_EQ(x, INT_MAX);
  EXPECT_EQ(y, INT_MIN);
  EXPECT_EQ(mouse_wheel(), INT_MAX);
}

TEST(Input, AScriptThatIsNotARegularFileIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A FIFO, /dev/zero and a folder are each refused before any read.
  for (std::string path : {dir / "fifo", std::string("/dev/zero"), dir.path()}) {
    std::string error;
    EXPECT_EQ(input_load_script(path, error), 0) << path;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}
