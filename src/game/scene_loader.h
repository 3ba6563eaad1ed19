// The scene load: reads data\scene\ + scene_name statement by statement, tearing the previous
// scene down first, showing the loading screen meanwhile, and building everything the statements
// name; then logs the load's figures and starts the scene's music.
#pragma once

#include <cstdint>

struct SceneLoaderState {
  int8_t in_comment_block = 0;     // between comment_start and comment_end
  int64_t random_block_state = 0;  // 0 outside an if block, -1 failed, 1 passed
  int64_t load_start_time = 0;     // clock_ms() when the load began
};
extern SceneLoaderState scene_loader;

// Builds the scene of scene_name. A scene file that is missing, empty or named with a path ends
// the program after one log line.
void LoadSceneFile();
