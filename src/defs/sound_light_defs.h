// The readers of the sound definitions, data\snd_cfg.dat, and the light types,
// data\light_types.dat.
#pragma once

#include "model/defs/sound_light_defs.h"

inline constexpr const char* kSoundDefsFile = "data\\snd_cfg.dat";
inline constexpr const char* kLightTypesFile = "data\\light_types.dat";

void LoadSoundDefs();
void LoadLightTypes();
