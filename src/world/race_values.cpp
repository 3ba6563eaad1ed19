/*
 * Holds the race state of a race scene in the global race_values, set back on load and on respawn
 * through RestartCountdown. Checkpoints fill RaceCheckpoints from slot 1; slot 0 stands as the
 * last passed point before any real one. PassNextRaceCheckpoint moves the last and next pointers
 * around the ring and counts laps. The countdown and the race clock are advanced once a frame by
 * their callers.
 */
#include "world/race_values.h"

#include <algorithm>

#include "core/log.h"
#include "model/engine_config.h"

namespace {

// The countdown after the delay, and the first checkpoint ahead.
void RestartCountdown(int64_t delay) {
  RaceValues& r = race_values;
  // The countdown shows 4 down to 0, each number lasting race_countdown_step + 1 frames. Frames
  // start at 0, so the first drop comes on the frame the pre-start delay ends.
  r.race_countdown = 4;
  r.race_countdown_step = 60;
  r.race_countdown_frames = 0;
  r.race_point_last = 0;
  r.race_point_next = 1;
  r.race_finished = 0;
  r.race_prestart_countdown = delay;
}

}  // namespace

void ResetRaceValues() {
  RestartCountdown(engine_config.race_prestart_delay);
  race_values.race_point_total = 0;
}

void RestartRaceAfterRespawn() {
  RaceValues& r = race_values;
  RestartCountdown(engine_config.race_after_resurect_delay);
  r.race_laps_done = 0;
  r.race_clock = 0;
  // Slots 0 through the last placed checkpoint are cleared; min keeps the loop inside the table.
  const int64_t last = std::min(r.race_point_total, r.RaceCheckpoints.Size() - 1);
  for (int64_t i = 0; i <= last; ++i) r.RaceCheckpoints[i].passed = 0;
}

void AddRaceCheckpoint(float x, float y, float z) {
  RaceValues& r = race_values;
  if (r.race_point_total >= kRaceCheckpointMax) {
    WriteLog("! Too many race points, more than " + std::to_string(kRaceCheckpointMax) +
             " are ignored !");
    return;
  }
  // The pre-increment puts the first checkpoint in slot 1, leaving slot 0 as the starting "last"
  // point.
  RaceCheckpoint& point = r.RaceCheckpoints[++r.race_point_total];
  point.position = {x, y, z};
  point.passed = 0;
}

bool PassNextRaceCheckpoint() {
  RaceValues& r = race_values;
  RaceCheckpoint& next = r.RaceCheckpoints[r.race_point_next];
  // A next point already marked passed is not counted again.
  if (next.passed != 0) return false;
  next.passed = 1;
  // Only the most recently passed point keeps its flag.
  r.RaceCheckpoints[r.race_point_last].passed = 0;
  r.race_point_last = r.race_point_next;
  ++r.race_point_next;
  if (r.race_point_next > r.race_point_total) r.race_point_next = 1;
  // Passing point 1 with point 2 next counts a lap, including the first pass at the start. With
  // race_lap_max_def 3, the fourth pass makes 4, which is set back to 3 and finishes the race.
  if (r.race_point_last == 1 && r.race_point_next == 2) {
    ++r.race_laps_done;
    if (r.race_laps_done > engine_config.race_lap_max_def) {
      r.race_laps_done = engine_config.race_lap_max_def;
      r.race_finished = 1;
    }
  }
  return true;
}

bool AdvanceRaceCountdown() {
  RaceValues& r = race_values;
  // The countdown stays frozen until the pre-start delay reaches 0.
  if (r.race_prestart_countdown >= 1) --r.race_prestart_countdown;
  if (r.race_prestart_countdown != 0 || r.race_countdown < 1 || --r.race_countdown_frames >= 0)
    return false;
  r.race_countdown_frames = r.race_countdown_step;
  r.race_countdown = std::max<int64_t>(0, r.race_countdown - 1);
  return true;
}

void AdvanceRaceClock(int64_t now_ms) {
  RaceValues& r = race_values;
  const int64_t elapsed =
      r.race_clock_mark < 0 ? 0 : std::max<int64_t>(0, now_ms - r.race_clock_mark);
  r.race_clock_mark = now_ms;
  // The mark moves on every call, so time spent before the start or after the finish is never
  // added later.
  if (r.race_countdown == 0 && r.race_finished == 0) r.race_clock += elapsed;
}
