// The scene's particles as the frame keeps them: timed particle effects are freed when their time
// is up, particle sources re-fire their emitter at their period, and effect areas burst a random
// effect around their point at random intervals.
#pragma once

#include "model/effect_areas.h"
#include "model/particles.h"

void UpdateParticleEffects();
void UpdateParticleSources();
void UpdateEffectAreas();
