// Material effects as the frame runs them: a glow pulsing between two colours, a transparency that
// pulses or follows the time of day, texture layers or whole materials stepping through frames, a
// scrolling texture and a texture rocking back and forth.
#pragma once

#include "model/object_entities.h"

// Every active effect advances once; inactive ones keep their state.
void UpdateMaterialEffects();
