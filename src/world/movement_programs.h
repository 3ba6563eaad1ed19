// The movement programs run each frame: slides and loops with easing, swings and turns, scale
// pulses and random wanderings. Whatever follows a moving object (its emitters, its light, its
// moving sound and, on a lift, the hero) moves with it; one-way programs switch their object's
// state when they arrive.
#pragma once

// Runs every program of every active moving object once.
void UpdateMovementPrograms();
