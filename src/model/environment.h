// Day and night: the time of day of the scene's world.
#pragma once

struct EnvironmentState {
  float world_time = 0.0f;  // seconds of the day
};
inline EnvironmentState environment;
