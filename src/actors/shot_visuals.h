// What is seen and heard of a shot: its projectile model, the particle trails that follow it, the
// launch effects at the muzzle, the launch sound, a ribbon trail and the casing it throws out; and
// the ageing of the casings, which are bodies of their own.
#pragma once

#include "model/shots.h"

// Gives the current element of shots (a shot its firing routine has just filled, start and pos at
// the launch point) its projectile, trails, launch effects, sound, ribbon and casing, chosen by
// its ammunition.
void CreateShotVisual(Map<Shot>& shots);
// Frees the projectile, trails and ribbon of a shot that ends. Its launch effects end on their own.
void FreeShotVisual(Shot& shot);
// Once a frame after the shots: a casing's speed is bounded by its type, and a casing whose
// lifetime has run out is freed.
void AgeShells();
// The teardown's part: every casing is freed and forgotten.
void ClearShells();
