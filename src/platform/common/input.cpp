/*
 * Keeps keyboard, mouse and wheel state that event calls change at any moment, from a window
 * backend or from a loaded script, and turns it into one sample per pass. input_read first applies
 * every script event due by the current pass, then copies held keys and buttons into the sample
 * and moves the summed wheel and motion into it, zeroing the sums. Releases are kept apart from
 * the sample as edges, each consumed by the first key_released for its key. mouse_wheel and
 * mouse_delta hand their sampled values out once and zero them. input_reset returns everything,
 * script included, to its start.
 */
#include "platform/input.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/common/regular_file.h"
#include "platform/common/whole_number.h"
#include "platform/platform.h"

namespace {

// Scan codes 1 to 255 are accepted (ValidKey); index 0 is never set.
constexpr int kKeys = 256;

// One parsed script line: it is applied at the first input_read whose pass is at least pass; a
// holds the key code, button or wheel steps, and a and b hold the x and y of a mouse event.
struct ScriptEvent {
  int64_t pass = 0;
  int kind = 0;  // see EventKind
  int a = 0, b = 0;
};
enum EventKind { kKeyDown, kKeyUp, kMouseMove, kMouseAt, kMouseDown, kMouseUp, kWheel };

struct InputState {
  // Raw device state, updated as events arrive.
  bool key_down[kKeys] = {};
  // Indexed by button number 1 to 3; index 0 stays unused.
  bool button_down[4] = {};
  int pending_wheel = 0, pending_dx = 0, pending_dy = 0;
  int x = 0, y = 0;
  bool pointer_moved = false;  // by an event, not only by the game's mouse_set_position
  // Released edges: set when a key goes up, cleared by the next test of that key.
  bool released_edge[kKeys] = {};
  // This pass's sample.
  bool sample_key[kKeys] = {};
  bool sample_button[4] = {};
  int wheel = 0, dx = 0, dy = 0;
  std::vector<ScriptEvent> script;
  // Index of the first script event not yet applied; every event before it has been applied once.
  size_t script_next = 0;
};

InputState& State() {
  static InputState state;
  return state;
}

struct KeyName {
  int code;
  const char* name;
};

// The scan codes the game knows, by the names of the key table.
constexpr KeyName kKeyNames[] = {
    {0x01, "Esc"},
    {0x02, "1"},
    {0x03, "2"},
    {0x04, "3"},
    {0x05, "4"},
    {0x06, "5"},
    {0x07, "6"},
    {0x08, "7"},
    {0x09, "8"},
    {0x0A, "9"},
    {0x0B, "0"},
    {0x0C, "-"},
    {0x0D, "="},
    {0x0E, "Backspace"},
    {0x0F, "Tab"},
    {0x10, "Q"},
    {0x11, "W"},
    {0x12, "E"},
    {0x13, "R"},
    {0x14, "T"},
    {0x15, "Y"},
    {0x16, "U"},
    {0x17, "I"},
    {0x18, "O"},
    {0x19, "P"},
    {0x1A, "["},
    {0x1B, "]"},
    {0x1C, "Return"},
    {0x1D, "Left Ctrl"},
    {0x1E, "A"},
    {0x1F, "S"},
    {0x20, "D"},
    {0x21, "F"},
    {0x22, "G"},
    {0x23, "H"},
    {0x24, "J"},
    {0x25, "K"},
    {0x26, "L"},
    {0x27, ";"},
    {0x28, "'"},
    {0x29, "`"},
    {0x2A, "Left Shift"},
    {0x2B, "\\"},
    {0x2C, "Z"},
    {0x2D, "X"},
    {0x2E, "C"},
    {0x2F, "V"},
    {0x30, "B"},
    {0x31, "N"},
    {0x32, "M"},
    {0x33, ","},
    {0x34, "."},
    {0x35, "/"},
    {0x36, "Right Shift"},
    {0x37, "Keypad *"},
    {0x38, "Left Alt"},
    {0x39, "Space"},
    {0x3A, "Caps Lock"},
    {0x3B, "F1"},
    {0x3C, "F2"},
    {0x3D, "F3"},
    {0x3E, "F4"},
    {0x3F, "F5"},
    {0x40, "F6"},
    {0x41, "F7"},
    {0x42, "F8"},
    {0x43, "F9"},
    {0x44, "F10"},
    {0x57, "F11"},
    {0x58, "F12"},
    {0x9C, "Keypad Enter"},
    {0x9D, "Right Ctrl"},
    {0xB8, "Right Alt"},
    {0xC7, "Home"},
    {0xC8, "Up"},
    {0xC9, "Page Up"},
    {0xCB, "Left"},
    {0xCD, "Right"},
    {0xCF, "End"},
    {0xD0, "Down"},
    {0xD1, "Page Down"},
    {0xD2, "Insert"},
    {0xD3, "Delete"},
};

// ASCII-only case folding; equal only when both strings end together, so "left shift" matches
// "Left Shift" but "Left" does not.
bool EqualNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

// A script value that fits the int the input calls take.
bool ParseInt(const std::string& text, int& value) {
  int64_t parsed = 0;
  if (!parse_whole_number(text, INT_MIN, INT_MAX, parsed)) return false;
  value = static_cast<int>(parsed);
  return true;
}

// Movements add up within a pass; they stop at the int range instead of wrapping.
int SaturatingAdd(int a, int b) {
  // Summed in 64 bits, then clamped: INT_MAX plus 1 gives INT_MAX.
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

// Script events go through the same calls as live ones, so edges, sums and pointer_moved behave
// alike.
void Apply(const ScriptEvent& e) {
  switch (e.kind) {
    case kKeyDown:
      input_key_event(e.a, true);
      break;
    case kKeyUp:
      input_key_event(e.a, false);
      break;
    case kMouseMove:
      input_mouse_move_event(e.a, e.b);
      break;
    case kMouseAt:
      input_mouse_at_event(e.a, e.b);
      break;
    case kMouseDown:
      input_mouse_button_event(e.a, true);
      break;
    case kMouseUp:
      input_mouse_button_event(e.a, false);
      break;
    case kWheel:
      input_wheel_event(e.a);
      break;
  }
}

bool ValidKey(int code) { return code > 0 && code < kKeys; }
bool ValidButton(int button) { return button >= 1 && button <= 3; }

}  // namespace

int keyboard_start() { return 1; }
int mouse_start() { return 1; }
void cursor_hide() {}

void input_key_event(int scan_code, bool down) {
  InputState& s = State();
  if (!ValidKey(scan_code)) return;
  // An edge only on a change from down to up: an up for a key that was not down sets nothing.
  if (s.key_down[scan_code] && !down) s.released_edge[scan_code] = true;
  s.key_down[scan_code] = down;
}

void input_mouse_button_event(int button, bool down) {
  if (ValidButton(button)) State().button_down[button] = down;
}

void input_mouse_move_event(int dx, int dy) {
  InputState& s = State();
  // Relative motion both adds to the pass's delta and moves the absolute position.
  s.pending_dx = SaturatingAdd(s.pending_dx, dx);
  s.pending_dy = SaturatingAdd(s.pending_dy, dy);
  s.x = SaturatingAdd(s.x, dx);
  s.y = SaturatingAdd(s.y, dy);
  s.pointer_moved = true;
}

// An absolute position adds nothing to the delta.
void input_mouse_at_event(int x, int y) {
  InputState& s = State();
  s.x = x;
  s.y = y;
  s.pointer_moved = true;
}

void input_wheel_event(int steps) {
  State().pending_wheel = SaturatingAdd(State().pending_wheel, steps);
}

void input_read() {
  InputState& s = State();
  int64_t pass = platform_pass();
  // Each load sorts only its own events and appends them, so an event of a later load with an
  // earlier pass waits here behind the earlier load's events that are not yet due.
  while (s.script_next < s.script.size() && s.script[s.script_next].pass <= pass)
    Apply(s.script[s.script_next++]);
  for (int k = 0; k < kKeys; ++k) s.sample_key[k] = s.key_down[k];
  for (int b = 0; b < 4; ++b) s.sample_button[b] = s.button_down[b];
  s.wheel = s.pending_wheel;
  s.dx = s.pending_dx;
  s.dy = s.pending_dy;
  // Zeroed so that each movement is counted in one pass only.
  s.pending_wheel = s.pending_dx = s.pending_dy = 0;
}

int key_held(int scan_code) { return ValidKey(scan_code) && State().sample_key[scan_code] ? 1 : 0; }

// Independent of the sample: a key pressed and released between two reads is never held but still
// reports one release, and a second call returns 0 until the next release.
int key_released(int scan_code) {
  InputState& s = State();
  if (!ValidKey(scan_code) || !s.released_edge[scan_code]) return 0;
  s.released_edge[scan_code] = false;
  return 1;
}

int mouse_button(int button) {
  return ValidButton(button) && State().sample_button[button] ? 1 : 0;
}

int mouse_wheel() {
  int w = State().wheel;
  State().wheel = 0;
  return w;
}

void mouse_delta(int& dx, int& dy) {
  dx = State().dx;
  dy = State().dy;
  State().dx = State().dy = 0;
}

void mouse_position(int& x, int& y) {
  x = State().x;
  y = State().y;
}

// Leaves pointer_moved alone, so moves the game makes itself do not count for mouse_in_hand.
void mouse_set_position(int x, int y) {
  State().x = x;
  State().y = y;
}

// With a window the pointer always counts as present; headless only once an event (for example a
// scripted mouse_at) has moved it.
int mouse_in_hand() { return !backend().IsHeadless() || State().pointer_moved ? 1 : 0; }

// The first table entry whose name matches; -1 when none does.
int scan_code_by_name(const std::string& name) {
  for (const KeyName& k : kKeyNames)
    if (EqualNoCase(name, k.name)) return k.code;
  return -1;
}

const char* scan_code_name(int scan_code) {
  for (const KeyName& k : kKeyNames)
    if (k.code == scan_code) return k.name;
  return "";
}

// Reads one event a line (FRAME EVENT arguments, # to the end of the line ignored). The events go
// after any already loaded; on the first bad line the events read before it are still kept, error
// names the file and line, and 0 is returned.
int input_load_script(const std::string& path, std::string& error) {
  InputState& s = State();
  std::FILE* in = open_regular_file_for_reading(path);
  if (!in) {
    error = "cannot open input script " + path + " (missing, unreadable or not a regular file)";
    return 0;
  }
  std::vector<ScriptEvent> events;
  // Events of one pass keep their file order.
  auto commit = [&] {
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& x, const ScriptEvent& y) { return x.pass < y.pass; });
    s.script.insert(s.script.end(), events.begin(), events.end());
    std::fclose(in);
  };
  std::string line;
  bool cut = false;
  int number = 0;
  while (read_bounded_line(in, line, cut)) {
    ++number;
    auto fail = [&](const char* why) {
      error = path + ":" + std::to_string(number) + ": " + why;
      commit();
      return 0;
    };
    if (cut) return fail("line too long");
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    ScriptEvent e;
    int64_t frame = 0;
    int a = 0, b = 0;
    // For "12 key_down Left Shift" the words are 12, key_down, Left and Shift: frame 12, and the
    // rest below rejoins as "Left Shift", scan code 0x2A.
    if (w.size() < 2 || !parse_whole_number(w[0], 1, INT64_MAX, frame))
      return fail("expected FRAME (a whole number from 1) and EVENT");
    e.pass = frame;
    const std::string& kind = w[1];
    // Key names may hold blanks ("Left Shift"): the rest of the line is the key.
    std::string rest;
    for (size_t i = 2; i < w.size(); ++i) rest += (i > 2 ? " " : "") + w[i];
    if (kind == "key_down" || kind == "key_up") {
      // A rest that reads as a number is taken as a scan code first, so "key_down 2" gives scan
      // code 2, not the key named "2" (0x03).
      int code = ParseInt(rest, a) ? a : scan_code_by_name(rest);
      if (!ValidKey(code)) return fail("unknown key (a scan code from 1 to 255 or a key name)");
      e.kind = kind == "key_down" ? kKeyDown : kKeyUp;
      e.a = code;
    } else if (kind == "mouse_move" || kind == "mouse_at") {
      // Exactly two values; extra words are refused, not ignored.
      if (w.size() != 4 || !ParseInt(w[2], a) || !ParseInt(w[3], b))
        return fail("expected X Y (whole numbers within the int range)");
      e.kind = kind == "mouse_move" ? kMouseMove : kMouseAt;
      e.a = a;
      e.b = b;
    } else if (kind == "mouse_down" || kind == "mouse_up") {
      if (w.size() != 3 || !ParseInt(w[2], a) || !ValidButton(a))
        return fail("expected BUTTON 1, 2 or 3");
      e.kind = kind == "mouse_down" ? kMouseDown : kMouseUp;
      e.a = a;
    } else if (kind == "wheel") {
      if (w.size() != 3 || !ParseInt(w[2], a))
        return fail("expected STEPS (a whole number within the int range)");
      e.kind = kWheel;
      e.a = a;
    } else {
      return fail("unknown event");
    }
    events.push_back(e);
  }
  commit();
  return 1;
}

// Clears the loaded script and its position as well as the device state.
void input_reset() { State() = InputState(); }
