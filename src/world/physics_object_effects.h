// The particle emitters and the light that follow a physics body: placed at the body every frame,
// and freed with the body when its lifetime ends or the body is gone.
#pragma once

#include "model/physics_object_effects.h"

void UpdatePhysicsObjectEffects();
