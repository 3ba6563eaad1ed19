// Keyboard and mouse: one sample per frame, key tests by the game's scan codes (Escape 1,
// Space 57, ...), mouse buttons, wheel, movement and position. Both backends feed the same state,
// and the scripted input of --input drives either.
#pragma once

#include <cstdint>
#include <string>

int keyboard_start();
int mouse_start();

// Samples keyboard and mouse for this pass: applies the script's events for the current pass and
// whatever the backend queued since the last read.
void input_read();
int key_held(int scan_code);
// 1 once per release: the key went up since the previous test of that key.
int key_released(int scan_code);
int mouse_button(int button);        // 1 left, 2 right, 3 middle
int mouse_wheel();                   // notches since the last read
void mouse_delta(int& dx, int& dy);  // movement since the last read
void mouse_position(int& x, int& y);
void mouse_set_position(int x, int y);
// 1 while a person may point: the window's mouse, or a pointer that events moved (a script's, a
// test's); 0 in a headless run whose pointer only the game's own mouse_set_position placed.
int mouse_in_hand();
void cursor_hide();

// Scan code of a key name of the catalogue ("Esc", "Space", "F12", "A"...), or -1.
int scan_code_by_name(const std::string& name);
const char* scan_code_name(int scan_code);

// --- what the backends and the script feed in ---
void input_key_event(int scan_code, bool down);
void input_mouse_button_event(int button, bool down);
void input_mouse_move_event(int dx, int dy);
void input_mouse_at_event(int x, int y);
void input_wheel_event(int steps);

// Loads a script of "FRAME event args" lines; returns 0 and sets error (with the line number) on
// the first bad line, keeping the lines before it.
int input_load_script(const std::string& path, std::string& error);
void input_reset();
