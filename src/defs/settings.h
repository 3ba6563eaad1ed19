// The user's settings in data\config.cfg: display mode and size, brightness, bloom, the two
// volumes, the next screenshot number and two display switches. Read once at start; written back
// whenever the game is saved and when the options menu closes.
#pragma once

#include <cstdint>
#include <functional>

#include "model/settings.h"

constexpr int64_t kDefaultScreenWidth = 1024;
constexpr int64_t kDefaultScreenHeight = 768;
constexpr int64_t kLargestScreenSide = 16384;
// Screenshot numbers run from 1 to this and start again.
constexpr int64_t kLastScreenshotIndex = 3000;

// The start-up step: the desktop figures, then the file; a missing or empty file is replaced by
// the defaults while this run keeps its built-in values. The screen mode follows the file's.
void LoadSettings();
// The "Brightness" effect's colour from the brightness level: grey of level / 50, opaque.
void DeriveBrightnessColour();
// The next screenshot number, after the last one 1 again.
void AdvanceScreenshotIndex();
// The levels the options menu moves, each within 0 ... 100.
enum class SettingLevel { kSoundVolume, kMusicVolume, kBrightness };
int64_t ReadSettingLevel(SettingLevel level);
// Moves a level by step; a step down stops at 0, a step up at 100.
void StepSettingLevel(SettingLevel level, int64_t step);
// Writes the nine settings in use. The file is written beside the old one and renamed over it,
// so a failed write keeps the old file; the failure is logged.
void SaveSettings();
// The same lines written off the frame (core/background_writes.h); then(written) runs when the
// outcome is known, and ReportSettingsWrite logs it as SaveSettings does.
void SaveSettingsInBackground(std::function<void(bool written)> then);
void ReportSettingsWrite(bool written);
// Writes the default file: a window of the desktop's size, average brightness, volumes 70.
void SaveDefaultSettings();
