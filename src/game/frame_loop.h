// The frame loop: one pass per displayed frame until exit_flag is kExitLeave, then the shutdown
// follows. Every pass runs the same steps in a fixed order; several steps publish values that later
// steps of the same frame read, and the world keeps running while menus and windows are open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/exit_request.h"
#include "model/frame_loop.h"

// Frames of the countdown a game start gives the first automatic save.
inline constexpr int64_t kAutoSaveDelay = 250;

// Runs passes until exit_flag is kExitLeave at the end of one. A close request of the main window
// and the last pass of --frames set it.
void RunFrameLoop();
// One pass of the loop, without the pass counting of the platform.
void RunFramePass();
// The lowest frame rate since the warm-up for the shutdown's line. A run that ended within the
// warm-up took no minimum: its average stands for it rather than the start value 99999.
int64_t FrameRateMinimum();

// Test hook: while set, every step of a pass appends its name here. Normal runs leave it null.
inline std::vector<std::string>* frame_step_recorder = nullptr;
