// What the hero's steering steps share beyond the movement conventions: the actions that live on
// movement keys (gun cooling, sprint, jump, the gravity catcher taking an object) and the camera
// roll while strafing or turning.
#pragma once

#include <cstdint>

#include "model/actors.h"

// The start of the droid's and the walker's steering: the pitch within the limit, this frame's
// movement cleared, the camera's whole-degree yaw taken within 0 ... 359.
void BeginGroundSteering(int64_t pitch_limit);

// R held with energy left cools the guns this frame at the cost of energy.
void CoolGunsOnKey(const Actor& hero);
// Shift held with energy left raises the speed limit (from the next frame) and the climb.
void SprintOnKey(const Actor& hero);
// Caps Lock starts a jump unless one runs; the town walker's jump makes a sound.
void JumpOnKey(const Actor& hero, bool with_sound);
// F takes the object the catch ray found, showing it translucent while it is carried.
void TakeObjectOnKey(const Actor& hero);

// The camera roll while strafing or turning, up to its largest shift either way.
void BankLeft();
void BankRight();
