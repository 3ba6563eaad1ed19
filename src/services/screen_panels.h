// Two small screen operations: keeping a panel inside the screen margins, and copying the
// program's window (or the whole screen) into an image for a screenshot.
#pragma once

#include <cstdint>
#include <string>

// Moves the panel's top-left corner inside the margins (14 pixels left, top and right, 72 at the
// bottom); for a panel larger than the screen the top-left margin wins.
void ClampPanelPosition(int64_t& x, int64_t& y, int64_t width, int64_t height);
// A new image of the screen size from the client area of the window with exactly this title, or
// from the whole screen when no window has it, starting at source pixel (1, 1).
void CaptureWindowImage(int64_t image, const std::string& title);
