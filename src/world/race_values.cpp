#include "world/race_values.h"

#include "core/log.h"
#include "model/engine_config.h"

void ResetRaceValues() {
  RaceValues& r = race_values;
  r.race_countdown = 4;
  r.race_message_alpha = 250;
  r.race_countdown_step = 60;
  r.race_countdown_frames = 0;
  r.race_point_last = 0;
  r.race_point_total = 0;
  r.race_point_next = 1;
  r.race_finished = 0;
  r.race_prestart_countdown = engine_config.race_prestart_delay;
}

void AddRaceCheckpoint(float x, float y, float z) {
  RaceValues& r = race_values;
  if (r.race_point_total >= kRaceCheckpointMax) {
    WriteLog("! Too many race points, more than " + std::to_string(kRaceCheckpointMax) +
             " are ignored !");
    return;
  }
  RaceCheckpoint& point = r.RaceCheckpoints[++r.race_point_total];
  point.position = {x, y, z};
  point.passed = 0;
}
