// Material effects as the frame runs them: a glow pulsing between two colours, a transparency that
// pulses or follows the time of day, texture layers or whole materials stepping through frames, a
// scrolling texture and a texture rocking back and forth.
#pragma once

#include <cstdint>

#include "model/object_entities.h"

// Every active effect advances once; inactive ones keep their state.
void UpdateMaterialEffects();

// "change_self_sfx" and "set_self_sfx" on the entity's first material effect: a glow starts from
// one of its two colours (the second when from_second) and stops on its first one; a scroll starts
// and stops.
void SwitchEntityMaterialEffect(int64_t entity, bool on, bool from_second);
// The entity's first material effect works on the material the entity shows from now on.
void MoveEntityMaterialEffect(int64_t entity, int64_t material);
