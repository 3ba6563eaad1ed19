// The scene reader's own values: the comment and random blocks it is in, and when the load began.
#pragma once

#include <cstdint>

struct SceneLoaderState {
  int8_t in_comment_block = 0;     // between comment_start and comment_end
  int64_t comment_start_line = 0;  // the line of the comment_start that opened the block
  int64_t random_block_state = 0;  // 0 outside an if block, -1 failed, 1 passed
  int64_t load_start_time = 0;     // clock_ms() when the load began
};
// Owner: game/scene_loader
inline SceneLoaderState scene_loader;
