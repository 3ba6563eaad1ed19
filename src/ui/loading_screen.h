// The loading screen of a scene load: the scene's loading picture and a progress bar that grows
// with every statement read. In a window it is a loading window over the program window; in full
// screen only the picture is loaded, for the start-up screen to show.
#pragma once

#include <cstdint>

#include "model/loading_screen.h"

inline constexpr int64_t kLoadingWindow = 1;
inline constexpr int64_t kLoadingBarControl = 9;
inline constexpr int64_t kLoadingFillControl = 10;
inline constexpr float kLoadingBarWidth = 236.0f;

// The start-up's first step: the pictures the screen opening shows are decoded ahead, those of
// either mode, as the settings are not read yet.
void DecodeLoadingPicturesAhead();
// The start-up's step once the screen is open. In a window: the pictures the loading window shows
// (the bar, its empty fill, the default loading picture and the dark backdrop the picture is
// centred on). In full screen: the default loading picture, shown at once, which stays on the
// screen while the data loads.
void PrepareLoadingImages(int width, int height);
void ShowStartPicture(int width, int height);
// Opens the loading window with the picture and the empty bar (windowed), or loads the picture as
// a sprite (full screen).
void ShowLoadingScreen();
// Once the loading window has closed: its backdrop and picture give their pixels back (the next
// load paints both afresh), four megabytes at the screen's size.
void ReleaseLoadingPictures();
// The step per line for a scene file of that many bytes: the bar is full after about 15 lines a
// KiB; a file too small for that fills it at once.
void SetLoadingStep(int64_t file_bytes);
// One statement line read: the bar grows; in a window, every sixth line one window event is
// handled and the fill redrawn.
void AdvanceLoadingBar();
