// The black fades over the whole screen: in after a game start or an arrival, out at the hero's
// death in a dungeon and at the program's exit.
#pragma once

#include <cstdint>

// The values of exit_fade_state.
inline constexpr int64_t kExitFadeNone = 0;
inline constexpr int64_t kExitFadeRunning = 1;
inline constexpr int64_t kExitFadeDone = 2;

struct ScreenEffectsState {
  int64_t screen_fade_alpha = 0;  // 0 clear ... 255 black
  int64_t exit_fade_state = kExitFadeNone;
};
// Owner: ui/screen_effects
inline ScreenEffectsState screen_effects;
