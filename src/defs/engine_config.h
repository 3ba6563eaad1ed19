// The reader of the engine configuration data\torvex3d.cfg, read once at start. The keys, their
// kinds and ranges are one table in engine_config.cpp; the built-in values are the fields' own
// (model/engine_config.h). The key save_game_log keeps its value with the log (LogState).
#pragma once

#include "model/engine_config.h"

// The start-up step: reads the file over the built-in values. A missing or empty file leaves them
// all; nothing writes the file.
void LoadEngineConfig();
