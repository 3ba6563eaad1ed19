// What the town windows share: the window corner by the screen size, the mouse tests of their
// boxes, the click delay, the mouse pointer over them, and closing a window.
#pragma once

#include <cstdint>

// Colours of the windows' numbers.
inline constexpr int64_t kTownYellow = 255 + 255 * 256;
inline constexpr int64_t kTownRed = 255;
inline constexpr int64_t kTownGreen = 255 * 256;

// The corner factors of the dialogue window, which the diary shares.
inline constexpr double kDialogCornerX = 25.88;
inline constexpr double kDialogCornerY = 28.65;

// A corner coordinate: the screen size in whole hundreds times the factor, rounded. The factors
// are the windows' own (25.88 and 28.65 for the dialogue and the diary, for instance).
int64_t WindowCornerX(double factor);
int64_t WindowCornerY(double factor);

// 1 when the mouse lies in the box, its edges included.
bool IsMouseIn(int64_t x, int64_t y, int64_t width, int64_t height);
// The wheel's rule of the lists: a movement down scrolls one row on, up one row back, whatever its
// size; the result held within 0 and the limit.
int64_t ScrollByWheelStep(int64_t scroll, int64_t limit);
// The scroll limit of a list that shows five rows (the inventory and the trade columns): rows - 4
// once there are 5 rows or more, else 0.
int64_t ColumnScrollLimit(int64_t rows);

// The shared click delay of the dialogue, diary and trade windows: lowered once per frame, held at
// 0. A click counts while the left button is pressed and the delay is 0.
void LowerClickDelay();
bool IsClickReady();
bool IsLeftButtonDown();

// The mouse pointer over an open window, fading in; its fade starts again once no window is open.
void DrawTownWindowPointer();

// Closes the open window; the fire button waits, so the closing click fires no weapon.
void CloseTownWindow();
// Closes the open window by a key (its own function key, Escape): no click to hold back.
void CloseTownWindowByKey();

// Pictures at a window's pixel position.
void DrawPicture(int64_t sprite, int64_t x, int64_t y);
void DrawPictureOpaque(int64_t sprite, int64_t x, int64_t y);
// The part of the picture from (0, top), width x height, at the position.
void DrawPicturePart(int64_t sprite, int64_t top, int64_t width, int64_t height, int64_t x,
                     int64_t y);
