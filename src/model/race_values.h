// The race of a race scene: the countdown before the start, the checkpoints in the order they were
// placed, the laps and the race time.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "core/vec3.h"

struct RaceCheckpoint {
  Vec3 position;  // data units
  int8_t passed;  // passed in the current lap
};

// Checkpoints are numbered 1 ... 100 in the order they are placed.
inline constexpr int64_t kRaceCheckpointMax = 100;

struct RaceValues {
  int64_t race_countdown = 4;  // 3, 2, 1 shown in turn; 0 is the start signal
  int64_t race_countdown_step = 60;
  int64_t race_countdown_frames = 0;
  int64_t race_point_next = 1;
  int64_t race_point_last = 0;
  int64_t race_point_total = 0;
  int64_t race_laps_done = 0;
  int64_t race_finished = 0;
  int64_t race_prestart_countdown = 0;
  int64_t race_clock = 0;        // the elapsed race time, milliseconds
  int64_t race_clock_mark = -1;  // the clock at the last display; -1 before the first
  FixedArray<RaceCheckpoint> RaceCheckpoints{kRaceCheckpointMax + 1};
};
// Owner: world/race_values
inline RaceValues race_values;
