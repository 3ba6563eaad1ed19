// A value that pulses between two bounds: it moves by its step each frame and turns back at a
// bound, where it is held for that frame (the upper bound is tested first).
#pragma once

inline void PulseBetween(float& value, float& step, float lower, float upper) {
  value += step;
  if (value >= upper) {
    step = -step;
    value = upper;
  }
  if (value <= lower) {
    step = -step;
    value = lower;
  }
}
