// The scene's particles as the frame keeps them: timed particle effects are freed when their time
// is up, and particle sources re-fire their emitter at their period.
#pragma once

#include "model/particles.h"

void UpdateParticleEffects();
void UpdateParticleSources();
