// The input of the frame: the mouse and the keys that several steps test, read once at the start
// of the pass so that every later test of the frame sees the same state.
#pragma once

#include "model/frame_loop.h"

// The platform's input of this frame: the pointer, the wheel and the buttons.
void ReadFrameInput();
// The pointer again, after something moved it within the frame.
void ReadMousePosition();
// Escape's release of this frame, taken once for every later test of it. True when it went up.
bool TakeEscapeRelease();
// Whether an Alt key is held, for the battle's keys.
void ReadBattleAltKeys();
// A screen took the left click: nothing later in the frame sees the button down.
void TakeLeftClick();
