// The particle emitters and the light that follow a physics body: placed at the body every frame,
// and freed with the body when its lifetime ends or the body is gone.
#pragma once

#include <cstdint>

#include "model/physics_object_effects.h"

void UpdatePhysicsObjectEffects();

// The light or one more emitter follows the body of the entity from now on, for lifetime frames
// (-1: as long as the body lives); the body's record is made when missing, and the lifetime given
// last counts.
void AttachLightToBody(int64_t entity, int64_t light, int64_t lifetime);
void AttachEmitterToBody(int64_t entity, int64_t emitter, int64_t lifetime);
// The body's emitters are freed and its record goes (the body was destroyed).
void FreeBodyEffects(int64_t entity);
// The body's record goes; its emitters and light stay where they are.
void ForgetBodyEffects(int64_t entity);
// The scene teardown's part: the bodies' entity numbers are handed out again by the next scene.
void ClearBodyEffects();
