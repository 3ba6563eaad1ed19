// The start of a game in the current scene, and the first game start of a run, which turns the
// loaded definitions into the running game.
#pragma once

#include <cstdint>

struct GameStartState {
  int64_t game_start_mode = 0;  // 0 while a game start is due, 2 once it is done
};
extern GameStartState game_start;

// The start of a game in scene_name: at the first start and after a teleport to another scene.
void StartGame();
// Run once by the start-up, right before the frame loop.
void StartFirstGame();
