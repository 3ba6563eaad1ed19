// The engine configuration: its reader of data\torvex3d.cfg, read once at start, and the values a
// scene, a room or the hero's type replaces later. The keys, their kinds and ranges are one table
// in engine_config.cpp; the built-in values are the fields' own (model/engine_config.h). The key
// save_game_log keeps its value with the log (LogState).
#pragma once

#include <cstdint>

#include "model/engine_config.h"

// The start-up step: reads the file over the built-in values. A missing or empty file leaves them
// all; nothing writes the file.
void LoadEngineConfig();

// Values a scene, a room or the hero's type puts in place of the file's; they stay until replaced
// again.
void ReplaceElapsedPhysicTime(int64_t time);
void ReplaceCameraRangeMin(float range);
void ReplaceCameraRangeMax(float range);
void ReplaceEntityShowRadius(int64_t radius);
void ReplaceRaceLapMax(int64_t laps);
// The world shadows of a world_shadows line; a negative mode keeps the one in use.
void ReplaceWorldShadows(int64_t mode, int64_t range, int64_t colour, int64_t texture_size);
// The shadow mode a room change switched the engine to.
void ReplaceShadowMode(int64_t mode);
void ReplaceSprintSpeedLimit(float limit);
void ReplaceCarryObjectShift(float x, float y, float z);

// The collision checks wait collide_check_start_delay_cnt frames after the start: counts one frame
// off and is true while the wait lasts (once over, it stays over).
bool CountDownCollisionStartDelay();
