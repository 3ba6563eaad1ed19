// The body groups: moving bodies of one group pass through one another (EntityBodyGroup), so that
// many bodies made at one place do not push one another about. Each group has its own number.
#pragma once

#include <cstdint>

// Casings: a heap of them thrown out at one point would otherwise be one tower of touching pairs,
// each solved every sub-step.
inline constexpr int64_t kCasingBodies = 1;
// The combat droids of a battle and what their destruction leaves (wrecks, the parts that fall
// off, debris and loose pieces). What a droid leaves is made where it stood, all inside its wreck,
// where another droid may die after it; and the droids, moved from cell to cell as static bodies,
// drive into what lies there. Each body would be pushed out of the others, down through the ground
// as often as not.
inline constexpr int64_t kDroidBodies = 2;
