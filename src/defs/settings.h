// The user's settings in data\config.cfg: display mode and size, brightness, bloom, the two
// volumes, the next screenshot number and two display switches. Read once at start; written back
// whenever the game is saved and when the options menu closes.
#pragma once

#include <cstdint>

#include "model/settings.h"

constexpr int64_t kDefaultScreenWidth = 1024;
constexpr int64_t kDefaultScreenHeight = 768;
constexpr int64_t kLargestScreenSide = 16384;

// The start-up step: the desktop figures, then the file; a missing or empty file is replaced by
// the defaults while this run keeps its built-in values.
void LoadSettings();
// Writes the nine settings in use. The file is written beside the old one and renamed over it,
// so a failed write keeps the old file; the failure is logged.
void SaveSettings();
// Writes the default file: a window of the desktop's size, average brightness, volumes 70.
void SaveDefaultSettings();
